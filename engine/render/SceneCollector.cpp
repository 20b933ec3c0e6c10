/*
 * Walks the scene's object tree once a frame and turns what the camera can see into the instance
 * lists of a RenderList. `collect` resets the per-frame state, picks the detail policy and camera,
 * then calls `visit` on each root. `visit` lets `prepare` pose, tint and scale an object before
 * `addParts` files its components and the children follow, and it adds a figure's glow and shadow
 * once the whole subtree has been seen. The members for farness, tint and figure describe the
 * branch being walked, so `visit` must put them back on the way out.
 */
#include "engine/render/SceneCollector.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Animation.hpp"
#include "engine/scene/DrawDetail.hpp"
#include "engine/scene/LookOnly.hpp"
#include "engine/scene/MeshRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace throng {

namespace {
// A particle's own random direction, the same every frame it lives.
Vec3 particleDirection(std::uint64_t seed, int index) {
    // Seed and index both enter the start value, so the direction is recomputed from them instead
    // of being stored. Each `next` call advances x, which makes the order of the draws part of the
    // result: yaw first, then height.
    std::uint64_t x =
        seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(index) * 0xBF58476D1CE4E5B9ull;
    auto next = [&x] {
        x ^= x >> 31;
        x *= 0x94D049BB133111EBull;
        x ^= x >> 29;
        return static_cast<float>(x % 10000) / 10000.0f;
    };
    const float yawAngle = next() * 6.2831853f;
    // Height stays between 0.35 and 1, so specks leave upwards. `side` completes a unit vector: up
    // 0.35 gives a side of about 0.94.
    const float up = 0.35f + 0.65f * next();
    const float side = std::sqrt(std::max(0.0f, 1.0f - up * up));
    return {side * std::cos(yawAngle), up, side * std::sin(yawAngle)};
}

// The batch of one sprite texture. Few textures per scene: a linear look-up beats hashing the
// name.
std::vector<MeshInstance>& spriteBatch(RenderList& out, const std::string& texture) {
    // The returned reference points into `out.sprites` and is good until another texture adds a
    // batch, so callers push to it at once.
    auto batch = std::find_if(out.sprites.begin(), out.sprites.end(),
                              [&](const SpriteBatch& b) { return b.texture == texture; });
    if (batch == out.sprites.end()) {
        out.sprites.push_back({texture, {}});
        return out.sprites.back().instances;
    }
    return batch->instances;
}
} // namespace

DetailPolicy DetailPolicy::light() {
    DetailPolicy p;
    // Radii in pixels, which must fall from level to level because `detailLevelOf` stops at the
    // first one that the shape still reaches.
    p.coarserBelow = {40.0f, 22.0f, 12.0f};
    p.shadowsFrom = 6.0f;
    p.partsFrom = 1.6f;
    p.crowdFrom = 2000.0f;
    p.cornerLighting = true;
    return p;
}

DetailPolicy DetailPolicy::low() {
    // Starts from the light policy, so a change there carries over to what is not overridden here.
    DetailPolicy p = light();
    p.shadowsFrom = 12.0f;
    p.particleStride = 2;
    // The cap counts specks drawn, not indices: with a stride of 2, `addParticles` reaches back
    // over 192 indices to draw 96.
    p.particleCap = 96;
    return p;
}

DetailPolicy DetailPolicy::of(DetailLevel level) {
    switch (level) {
    case DetailLevel::Light:
        return light();
    case DetailLevel::Low:
        return low();
    case DetailLevel::Full:
        break;
    }
    return normal();
}

// Finds what a component is by its dynamic type and remembers the answer, so the chain of casts
// runs once per type and not once per component per frame. A subclass gets the kind of the first
// base that matches.
SceneCollector::Kind SceneCollector::kindOf(const Component& component) {
    const std::type_info* type = &typeid(component);
    if (auto it = kinds_.find(type); it != kinds_.end()) {
        return it->second;
    }
    Kind kind = Kind::Other;
    if (dynamic_cast<const MeshRenderer*>(&component)) {
        kind = Kind::Mesh;
    } else if (dynamic_cast<const SpriteRenderer*>(&component)) {
        kind = Kind::Sprite;
    } else if (dynamic_cast<const ParticleEffect*>(&component)) {
        kind = Kind::Particles;
    } else if (dynamic_cast<const Animator*>(&component)) {
        kind = Kind::Animator;
    } else if (dynamic_cast<const Light*>(&component)) {
        kind = Kind::Light;
    } else if (dynamic_cast<const DrawScale*>(&component)) {
        kind = Kind::DrawScale;
    } else if (dynamic_cast<const Tint*>(&component)) {
        kind = Kind::Tint;
    } else if (dynamic_cast<const Beacon*>(&component)) {
        kind = Kind::Beacon;
    } else if (dynamic_cast<const FloorGlow*>(&component)) {
        kind = Kind::FloorGlow;
    }
    // `Other` is stored too; otherwise every component that draws nothing would go through all the
    // failing casts each time.
    kinds_.emplace(type, kind);
    return kind;
}

void SceneCollector::collect(Engine& engine, RenderList& out) {
    out.clear();
    lightFound_ = false;
    shadowCasters_ = 0;
    insideFigure_ = false;
    farness_ = 0.0f;
    tint_ = nullptr;
    const DrawDetail* detail = engine.system<DrawDetail>();
    policy_ = DetailPolicy::of(detail ? detail->level() : DetailLevel::Full);
    // This frame's count is known only after the walk, so crowding works from the last frame's
    // count and lags one frame behind.
    const std::size_t figuresBefore = std::exchange(figuresInView_, 0);
    const float crowd =
        policy_.crowdFrom > 0.0f ? static_cast<float>(figuresBefore) / policy_.crowdFrom : 0.0f;
    // Grows with the square root of the excess and is at least 1: 8000 figures against a
    // `crowdFrom` of 2000 give 2, which doubles the smallest sizes for parts and shadows.
    crowding_ = std::sqrt(std::max(1.0f, crowd));
    out.cornerLighting = policy_.cornerLighting;
    Camera* camera = Camera::main(engine);
    if (camera) {
        out.hasCamera = true;
        out.view = camera->view();
        out.projection = camera->projection();
        out.cameraPosition = camera->transform().position();
        const Quat r = camera->transform().rotation();
        out.cameraRight = r * Vec3{1.0f, 0.0f, 0.0f};
        out.cameraUp = r * Vec3{0.0f, 1.0f, 0.0f};
        out.clearColor = camera->clearColor;
        volume_ = ViewVolume::of(*camera);
        // Pixels covered by one unit of length at a depth of one unit; dividing by depth gives the
        // size on screen. A 1080 pixel high screen with `tanY` 0.5 gives 1080, so one unit at
        // depth 10 covers 108 pixels.
        focalPixels_ = 0.5f * engine.screenSize().y / std::max(volume_.tanY, 1e-4f);
    }
    for (SceneObject* object : engine.allObjects()) {
        // Children are reached through their parents, which hand down the world matrix; starting
        // from them here as well would draw them twice.
        if (!object->parent()) {
            visit(*object, Mat4{1.0f}, out);
        }
    }
    sortTransparent(out);
    if (++frames_ % 120 == 0) {
        poser_.forgetDestroyed();
    }
}

// Handles one object and everything below it. An inactive or dying object ends the branch, so its
// children are not drawn either.
void SceneCollector::visit(SceneObject& object, const Mat4& parentWorld, RenderList& out) {
    if (!object.activeInHierarchy() || object.destroyPending()) {
        return;
    }
    const float farBefore = farness_;
    const Tint* tintBefore = tint_;
    Mat4 world = parentWorld * object.transform().localMatrix();
    // Pose first: a figure's bones are below it and read the pose when they are visited.
    const bool figure = prepare(object, world);
    const float figureSize = figureSize_;
    // `prepare` sets `figureGlow_` only when it reports a figure; at other times it may still hold
    // an earlier figure's glow.
    const FloorGlow* glow = figure ? figureGlow_ : nullptr;
    // The count runs over the whole frame, so a figure compares before and after: if its subtree
    // added no caster in view, it gets no shadow.
    const std::size_t castersBefore = shadowCasters_;
    addParts(object, world, out);
    for (SceneObject* child : object.children()) {
        // `world` already carries any DrawScale from `prepare`, so the children are scaled with
        // their parent.
        visit(*child, world, out);
    }
    if (figure) {
        // Cleared by the object that set it, after its last child; an animator nested deeper must
        // leave it on for the siblings still to come.
        insideFigure_ = false;
        if (glow) {
            addGlow(*glow, world, figureSize, out);
        }
        if (shadowCasters_ > castersBefore) {
            addShadow(world, figureSize, out);
        }
    }
    // Without this, the next sibling would inherit this branch's tint and farness.
    farness_ = farBefore;
    tint_ = tintBefore;
}

// Reads the components that affect the whole branch before anything is drawn, whatever their order
// on the object. If several scales, glows or tints are enabled, the last one wins. Returns true
// for the outermost animated object of a figure.
bool SceneCollector::prepare(SceneObject& object, Mat4& world) {
    bool animated = false;
    const DrawScale* scale = nullptr;
    const FloorGlow* glow = nullptr;
    for (const auto& c : object.components()) {
        if (!c->enabled()) {
            continue;
        }
        switch (kindOf(*c)) {
        case Kind::Animator:
            // An inner look's own animator must not stand for the figure's size.
            if (animated || insideFigure_) {
                poser_.pose(static_cast<const Animator&>(*c));
            } else {
                figureSize_ = poser_.pose(static_cast<const Animator&>(*c));
            }
            animated = true;
            break;
        case Kind::DrawScale:
            scale = &static_cast<const DrawScale&>(*c);
            break;
        case Kind::FloorGlow:
            glow = &static_cast<const FloorGlow&>(*c);
            break;
        case Kind::Tint: {
            const auto& tint = static_cast<const Tint&>(*c);
            // An inactive tint also clears one inherited from above, for this object and those
            // below it.
            tint_ = tint.active() ? &tint : nullptr;
            break;
        }
        default:
            break;
        }
    }
    // A figure's shadow lies at its outermost animator: a look with an animator of its own
    // inside a figure casts no second one.
    const bool figure = animated && !insideFigure_;
    if (figure) {
        insideFigure_ = true;
        figureParts_ = 0;
        // Farness and the in-view count are taken before the scaling below, so enlarging a distant
        // figure does not feed back into how far away it seems.
        farness_ = farness(world);
        figureGlow_ = glow;
        figuresInView_ += volume_.overlaps(Bounds{Vec3(world[3]), glm::length(Vec3(world[1]))});
    }
    if (scale) {
        // At farness 0 only `scale` applies, at 1 it is multiplied by `farScale`; a `farScale` of
        // 1.5 at farness 0.5 gives 1.25. Outside a figure farness is 0. The position column is
        // left alone, so the object grows about its own origin.
        const Vec3 s = scale->scale * glm::mix(Vec3{1.0f}, scale->farScale, farness_);
        world[0] *= s.x;
        world[1] *= s.y;
        world[2] *= s.z;
    }
    return figure;
}

void SceneCollector::addParts(SceneObject& object, const Mat4& world, RenderList& out) {
    for (const auto& c : object.components()) {
        if (!c->enabled()) {
            continue;
        }
        switch (kindOf(*c)) {
        case Kind::Mesh: {
            const auto& mesh = static_cast<const MeshRenderer&>(*c);
            const Bounds bounds = boundsOf(world);
            if (!out.hasCamera || !volume_.overlaps(bounds)) {
                ++out.culled;
                break;
            }
            const auto kind = static_cast<std::size_t>(mesh.mesh);
            const Color color = tinted(mesh.color);
            // Tested after tinting, so a fading figure moves to the blended list. Such parts leave
            // here before the caster count and the detail choice: they cast no shadow and are
            // drawn at full detail.
            if (color.w < 0.999f) {
                out.transparent[kind].push_back({world, color});
                break;
            }
            // A part left out still casts the figure's shadow: the figure is there.
            shadowCasters_ += mesh.castShadow ? 1 : 0;
            if (insideFigure_ && partTooSmall(world, bounds)) {
                break;
            }
            // Counts the parts actually drawn, which `partTooSmall` reads to keep at least one
            // opaque part of a figure in view.
            figureParts_ += insideFigure_ ? 1 : 0;
            const auto level = static_cast<std::size_t>(detailLevelOf(bounds));
            out.opaque[level][kind].push_back({world, color});
            break;
        }
        case Kind::Sprite: {
            const auto& sprite = static_cast<const SpriteRenderer&>(*c);
            if (!out.hasCamera || !volume_.overlaps(boundsOf(world))) {
                ++out.culled;
                break;
            }
            spriteBatch(out, sprite.sprite.name).push_back({world, tinted(sprite.color)});
            break;
        }
        case Kind::Particles:
            // Only the position is passed on, so the object's rotation and scale do not change the
            // spray.
            addParticles(static_cast<const ParticleEffect&>(*c), Vec3(world[3]), out);
            break;
        case Kind::Beacon:
            addBeacon(static_cast<const Beacon&>(*c), world, out);
            break;
        case Kind::Light:
            // The first enabled light in walk order lights the frame and later ones are ignored.
            // Its local z axis is the direction, normalized because the matrix may hold scale.
            if (!lightFound_) {
                const auto& light = static_cast<const Light&>(*c);
                lightFound_ = true;
                out.lightDirection = glm::normalize(Vec3(world[2]));
                out.lightColor = Vec4(Vec3(light.color) * light.intensity, 1.0f);
            }
            break;
        default:
            break;
        }
    }
}

Color SceneCollector::tinted(Color color) const {
    if (!tint_) {
        return color;
    }
    return Color{glm::mix(Vec3{color}, Vec3{tint_->color}, tint_->amount), color.w * tint_->alpha};
}

// How far the figure has gone from near (0) to far (1), by its height in pixels. With `farFrom` 60
// and `farFull` 20, a height of 40 pixels gives 0.5. Depth is held at the near plane and the span
// above zero, so neither division can blow up.
float SceneCollector::farness(const Mat4& figureWorld) const {
    const Vec3 feet = Vec3(figureWorld[3]);
    const float depth = -(volume_.view * Vec4(feet, 1.0f)).z;
    const float height = glm::length(Vec3(figureWorld[1]));
    const float pixels = height * focalPixels_ / std::max(depth, volume_.nearPlane);
    const float span = std::max(policy_.farFrom - policy_.farFull, 1e-3f);
    return std::clamp((policy_.farFrom - pixels) / span, 0.0f, 1.0f);
}

// The object's position is the foot of the beacon, which rises `height` from there; rotation and
// scale in `world` are not used.
void SceneCollector::addBeacon(const Beacon& beacon, const Mat4& world, RenderList& out) const {
    const Vec3 base = Vec3(world[3]);
    const Bounds bounds{base + Vec3{0.0f, 0.5f * beacon.height, 0.0f},
                        0.5f * std::max(beacon.height, beacon.width)};
    if (!out.hasCamera || !volume_.overlaps(bounds)) {
        ++out.culled;
        return;
    }
    // Upright, turned about the vertical to face the camera: the picture's top (its local +z)
    // points up, its face (local y) toward the camera.
    Vec3 facing = out.cameraPosition - base;
    facing.y = 0.0f;
    // With the camera straight above or below there is no horizontal direction left to normalize,
    // so a fixed one is used.
    facing = glm::length(facing) > 1e-4f ? glm::normalize(facing) : Vec3{0.0f, 0.0f, -1.0f};
    // A quarter turn of `facing` in the ground plane, already of unit length, so the width comes
    // out exact.
    const Vec3 across{facing.z, 0.0f, -facing.x};
    Mat4 model{1.0f};
    model[0] = Vec4(across * beacon.width, 0.0f);
    model[1] = Vec4(facing, 0.0f);
    model[2] = Vec4(0.0f, beacon.height, 0.0f, 0.0f);
    model[3] = Vec4(bounds.center, 1.0f);
    spriteBatch(out, beacon.texture.name).push_back({model, tinted(beacon.color)});
}

float SceneCollector::pixelRadius(const Bounds& bounds) const {
    const float depth = -(volume_.view * Vec4(bounds.center, 1.0f)).z;
    return bounds.radius * focalPixels_ / std::max(depth, volume_.nearPlane);
}

int SceneCollector::detailLevelOf(const Bounds& bounds) const {
    const float pixels = pixelRadius(bounds);
    int level = 0;
    // With thresholds 40, 22 and 12, a radius of 15 pixels passes the first two and stops at level
    // 2. The bound on `level` keeps the index inside the thresholds and the result inside the mesh
    // levels.
    while (level < kDetailLevels - 1 &&
           pixels < policy_.coarserBelow[static_cast<std::size_t>(level)]) {
        ++level;
    }
    return level;
}

bool SceneCollector::partTooSmall(const Mat4& world, const Bounds& bounds) const {
    const float partsFrom = policy_.partsFrom * crowding_;
    // A threshold of zero turns the test off, and a figure's first part is kept however small, so
    // the figure does not vanish.
    if (partsFrom <= 0.0f || figureParts_ == 0) {
        return false;
    }
    const Vec3 sides{glm::length(Vec3(world[0])), glm::length(Vec3(world[1])),
                     glm::length(Vec3(world[2]))};
    const float thinnest = std::min({sides.x, sides.y, sides.z});
    const float longest = std::max({sides.x, sides.y, sides.z});
    // A radius of 1 makes this the number of pixels per unit at the part's depth, which then
    // converts both side lengths.
    const float perUnit = pixelRadius(Bounds{bounds.center, 1.0f});
    const bool limb = longest >= DetailPolicy::kLimbLength * thinnest;
    // A long thin part goes once its thickness is below the threshold, however long it is. A
    // stubbier one must be below it in length too: 1 pixel by 3 against 1.6 stays.
    return thinnest * perUnit < partsFrom && (limb || longest * perUnit < partsFrom);
}

void SceneCollector::addShadow(const Mat4& figureWorld, float size, RenderList& out) const {
    // Just above the ground the figure stands on, so the floor does not hide it.
    constexpr float kLift = 0.03f;
    addFloorDisc(figureWorld, size, kShadowRadius, kLift, policy_.shadowsFrom * crowding_,
                 Vec4{0.0f, 0.0f, 0.0f, kShadowDarkness}, out);
}

void SceneCollector::addGlow(const FloorGlow& glow, const Mat4& figureWorld, float size,
                             RenderList& out) const {
    // Under the shadow's lift, so the shadow lies over it.
    constexpr float kLift = 0.02f;
    // Below this a disc is lost between the pixels anyway.
    constexpr float kSmallestPixels = 1.5f;
    // The smallest size here is not raised by crowding, so a glow can outlast its figure's shadow.
    addFloorDisc(figureWorld, size, glow.radius, kLift, kSmallestPixels, glow.color, out);
}

void SceneCollector::addFloorDisc(const Mat4& figureWorld, float size, float radius, float lift,
                                  float smallestPixels, Vec4 color, RenderList& out) const {
    const Vec3 feet = Vec3(figureWorld[3]);
    // The wider of the two ground axes sets the radius, so the disc stays round under uneven
    // scaling: size 1.2, axes 1 and 2 and radius 0.5 give 1.2.
    const float scale =
        size * std::max(glm::length(Vec3(figureWorld[0])), glm::length(Vec3(figureWorld[2])));
    const Bounds disc{feet, radius * scale};
    if (!volume_.overlaps(disc) || pixelRadius(disc) < smallestPixels) {
        return;
    }
    out.shadows.push_back({feet + Vec3{0.0f, lift, 0.0f}, disc.radius, color});
}

void SceneCollector::sortTransparent(RenderList& out) const {
    // Blended shapes write no depth, so the far ones go first and the near ones over them.
    const Vec3 eye = out.cameraPosition;
    for (auto& list : out.transparent) {
        // Orders by the distance to each instance's origin, within one mesh kind; instances of
        // different kinds are not ordered against each other.
        std::sort(list.begin(), list.end(), [eye](const MeshInstance& a, const MeshInstance& b) {
            return glm::distance(Vec3(a.model[3]), eye) > glm::distance(Vec3(b.model[3]), eye);
        });
    }
}

// Keeps no particle state: particle i is born at time i / rate, and its place, size and colour
// follow from its age. The same elapsed time therefore gives the same specks.
void SceneCollector::addParticles(const ParticleEffect& effect, Vec3 origin,
                                  RenderList& out) const {
    if (!effect.playing() || effect.rate <= 0.0f || effect.particleLifetime <= 0.0f) {
        return;
    }
    const float now = effect.elapsed();
    // `end` is the time of the last birth, while ages are measured from `now`, so specks already
    // out finish their flight after the effect stops.
    float end = effect.looping ? now : std::min(now, effect.duration);
    if (effect.stoppedAt() >= 0.0f) {
        end = std::min(end, effect.stoppedAt());
    }
    const float life = effect.particleLifetime;
    // The indices that can still be alive: rate 10, lifetime 2 and now 5 give 30 to 50. Number 30
    // is exactly 2 old, and the age test below drops it.
    const int first = std::max(0, static_cast<int>(std::ceil((now - life) * effect.rate)));
    const int last = static_cast<int>(std::floor(end * effect.rate));
    // A runaway rate would flood the frame; a burst reads the same with fewer specks. Low
    // detail keeps every other speck, the same ones from frame to frame.
    const int stride = std::max(1, policy_.particleStride);
    // Moves the start forward when there are too many, so the newest specks are the ones kept.
    const int from = std::max(first, last - policy_.particleCap * stride + 1);
    const std::uint64_t seed = effect.object().serial();
    for (int i = from; i <= last; ++i) {
        // Tests the index itself and not its offset from `from`, which moves on as time passes and
        // would make the chosen specks flicker.
        if (i % stride != 0) {
            continue;
        }
        const float age = now - static_cast<float>(i) / effect.rate;
        if (age < 0.0f || age >= life) {
            continue;
        }
        const float k = age / life;
        ParticleInstance p;
        const Vec3 dir = particleDirection(seed, i);
        // The origin is the object's current position, so live specks move along with it. The fall
        // grows with the square of age: 2 units after one second, 8 after two.
        p.position = origin + dir * effect.speed * age + Vec3{0.0f, -2.0f * age * age, 0.0f};
        p.size = effect.size * (1.0f - 0.5f * k);
        p.color = effect.color;
        // Alpha reaches zero just as the lifetime ends, so a speck fades out instead of popping.
        p.color.w *= 1.0f - k;
        out.particles.push_back(p);
    }
}

} // namespace throng

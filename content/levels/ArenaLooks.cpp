/*
 * Builds the visible shapes of obstacles, trees and bridges out of simple meshes under an object
 * that the caller supplies. addObstacleLook picks a builder by the obstacle's kind; the builder
 * takes its measures from the level data and its colours from the theme, and places each piece
 * relative to the block's origin, which has to lie at floor height on the obstacle's centre.
 * Differences between neighbours come from varietyAt, a hash of the position and a salt, so no
 * state is kept and the order of calls doesn't change the result. Water alone also looks at the
 * other blocks of its kind, to find the edges where two of them join.
 */
#include "content/levels/ArenaLooks.hpp"

#include "content/levels/Shapes.hpp"
#include "engine/core/BitCast.hpp"
#include "engine/core/Engine.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace throng {

namespace {

// Linear blend over all four channels, alpha included: t = 0 gives a, t = 1 gives b. t is not
// clamped.
Color mixed(Color a, Color b, float t) {
    return a + (b - a) * t;
}

// Splits 0 to 1 into three equal bands: 0.2 gives option 0, 0.5 option 1, 0.9 option 2. The cap at
// 2 matters when v is exactly 1, which the autumn crown's 1 - v can reach. v must not be negative,
// since it is cast to an unsigned index.
template <typename T> const T& pick(const std::array<T, 3>& options, float v) {
    return options[std::min<std::size_t>(2, static_cast<std::size_t>(v * 3.0f))];
}

Quat turned(float pitch, float yaw, float roll) {
    return fromEulerDegrees(Vec3{pitch, yaw, roll});
}

// Solid blocks reach a little under the floor: a faded block is drawn from every side, and a
// bottom face lying on the floor would flicker through it.
constexpr float kSink = 0.04f;
// Centre for a box made kSink taller than its obstacle, so that only the bottom moves: at height 3
// the box is 3.04 tall and centred at 1.48, reaching from -0.04 to 3. Use it together with a
// height of h + kSink, or the top no longer meets the roof or cap.
Vec3 sunk(float height) {
    return Vec3{0.0f, (height - kSink) * 0.5f, 0.0f};
}

// Buildings up to this span get a pitched roof; wider ones a flat one with a rooftop box.
constexpr float kGableSpan = 8.5f;

// The narrower side decides the roof: a 10 by 6 building gets a ridge along x, a 10 by 9 one a
// flat roof. Salt 1 sets both the wall colour and the roof box's shift along x, so these two vary
// together.
void addBuilding(Engine& e, SceneObject& block, const ObstacleData& o, const ArenaTheme& theme) {
    const float w = o.size.x;
    const float d = o.size.y;
    const float h = o.height;
    const float v = varietyAt(o.at, 1);
    const Color front = scaled(pick(theme.walls, v), 0.96f + 0.08f * varietyAt(o.at, 2));
    addShape(e, block, "Walls", Mesh::Cube, sunk(h), Vec3{w, h + kSink, d}, front);
    if (std::min(w, d) <= kGableSpan) {
        // A cube turned 45 degrees about the ridge makes a pitched roof with two faces.
        const bool alongX = w >= d;
        // The span is the width across the ridge plus 0.25 of eaves on either side. It is the
        // diagonal of the turned cube, hence the division by the square root of 2: a depth of 6
        // gives a span of 6.5, a side of about 4.6 and a ridge 3.25 above the walls. The cube is
        // centred on the wall top, so its lower half is mostly hidden inside the building.
        const float span = (alongX ? d : w) + 0.5f;
        const float side = span / std::sqrt(2.0f);
        const float length = (alongX ? w : d) + 0.4f;
        SceneObject& roof =
            addShape(e, block, "Roof", Mesh::Cube, Vec3{0.0f, h, 0.0f},
                     alongX ? Vec3{length, side, side} : Vec3{side, side, length}, theme.roof);
        roof.transform().setLocalRotation(alongX ? turned(45.0f, 0.0f, 0.0f)
                                                 : turned(0.0f, 0.0f, 45.0f));
        // A beam along the ridge in the walls' colour parts the two slopes, which a pale
        // roof would otherwise show as one flat square from above.
        const float ridge = h + span * 0.5f;
        addShape(e, block, "Ridge", Mesh::Cube, Vec3{0.0f, ridge, 0.0f},
                 alongX ? Vec3{length + 0.1f, 0.22f, 0.22f} : Vec3{0.22f, 0.22f, length + 0.1f},
                 scaled(front, 0.75f));
    } else {
        addShape(e, block, "Roof", Mesh::Cube, Vec3{0.0f, h + 0.15f, 0.0f},
                 Vec3{w + 0.3f, 0.3f, d + 0.3f}, theme.roof);
        // Rests on the slab, whose top is at h + 0.3. The shift is at most 0.2 of the width and
        // 0.15 of the depth, which keeps the box well within the roof's edges.
        addShape(e, block, "RoofBox", Mesh::Cube,
                 Vec3{w * (0.2f - 0.4f * v), h + 0.8f, d * (0.15f - 0.3f * varietyAt(o.at, 3))},
                 Vec3{w * 0.28f, 1.0f, d * 0.22f}, scaled(front, 0.85f));
    }
    // The side facing the camera's usual heading gets a door and windows.
    const float face = -d * 0.5f - 0.04f;
    // Door and windows can't overlap at any size: the door ends at 0.45 h or lower and the windows
    // start at 0.52 h or higher. Both are 0.08 deep and centred 0.04 in front of the wall, so
    // their backs touch it and their fronts stand clear of it.
    const float doorHeight = std::min(2.2f, h * 0.45f);
    addShape(e, block, "Door", Mesh::Cube, Vec3{0.0f, doorHeight * 0.5f, face},
             Vec3{std::min(1.3f, w * 0.25f), doorHeight, 0.08f}, scaled(theme.trunk, 0.8f));
    if (w >= 3.5f && h >= 3.0f) {
        for (float side : {-1.0f, 1.0f}) {
            addShape(e, block, "Window", Mesh::Cube, Vec3{side * w * 0.3f, h * 0.62f, face},
                     Vec3{std::min(1.1f, w * 0.18f), std::min(1.1f, h * 0.2f), 0.08f},
                     theme.windows);
        }
    }
}

void addWall(Engine& e, SceneObject& block, const ObstacleData& o, const ArenaTheme& theme) {
    const float w = o.size.x;
    const float d = o.size.y;
    const float h = o.height;
    const float s = 0.94f + 0.1f * varietyAt(o.at, 4);
    addShape(e, block, "Stones", Mesh::Cube, sunk(h), Vec3{w, h + kSink, d},
             scaled(theme.stone, s));
    // The cap sits on the wall's top and juts out 0.07 on each side, so its faces never share a
    // plane with the stones.
    addShape(e, block, "Cap", Mesh::Cube, Vec3{0.0f, h + 0.08f, 0.0f},
             Vec3{w + 0.14f, 0.16f, d + 0.14f}, theme.wallCap);
}

// A rock is two turned boxes: flat faces at odd angles give it its cut look.
void addRock(Engine& e, SceneObject& block, const ObstacleData& o, const ArenaTheme& theme) {
    const float w = o.size.x;
    const float d = o.size.y;
    const float h = o.height;
    const float a = varietyAt(o.at, 5);
    const float b = varietyAt(o.at, 6);
    SceneObject& stone =
        addShape(e, block, "Stone", Mesh::Cube, Vec3{0.0f, h * 0.4f, 0.0f},
                 Vec3{w * 0.78f, h * 0.85f, d * 0.78f}, scaled(theme.rock, 0.95f + 0.1f * a));
    // The first value drives the heading and the second the tilt, so rocks of one size still
    // differ: pitch runs from 12 to 26 degrees and roll from 10 down to -10.
    stone.transform().setLocalRotation(turned(12.0f + 14.0f * b, 360.0f * a, 10.0f - 20.0f * b));
    SceneObject& chip = addShape(e, block, "Chip", Mesh::Cube,
                                 Vec3{w * (0.3f - 0.6f * b), h * 0.22f, d * (0.25f - 0.5f * a)},
                                 Vec3{w * 0.48f, h * 0.5f, d * 0.48f}, scaled(theme.rock, 0.82f));
    chip.transform().setLocalRotation(turned(-18.0f * a, 90.0f * b + 20.0f, 16.0f));
}

void addCrate(Engine& e, SceneObject& block, const ObstacleData& o, const ArenaTheme& theme) {
    const float w = o.size.x;
    const float d = o.size.y;
    const float h = o.height;
    const Color wood = scaled(theme.crate, 0.92f + 0.12f * varietyAt(o.at, 7));
    addShape(e, block, "Boxes", Mesh::Cube, sunk(h), Vec3{w, h + kSink, d}, wood);
    // The band is 0.04 wider than the crate, standing out 0.02 on each side; at equal width the
    // faces would coincide and flicker. Its colour derives from the varied wood, so it stays
    // darker than its own crate.
    addShape(e, block, "Band", Mesh::Cube, Vec3{0.0f, h * 0.55f, 0.0f},
             Vec3{w + 0.04f, h * 0.14f, d + 0.04f}, scaled(wood, 0.7f));
}

// A footprint in level coordinates, not relative to the block. The y of a level position or size
// is z here.
struct Rect {
    float left, right, near, far; // x from left to right, z from near to far
};

Rect rectOf(const ObstacleData& o) {
    return {o.at.x - o.size.x * 0.5f, o.at.x + o.size.x * 0.5f, o.at.y - o.size.y * 0.5f,
            o.at.y + o.size.y * 0.5f};
}

// Whether another water block carries on past this edge: it touches the edge line and
// overlaps along it.
bool waterBeyond(const Rect& r, int edge, const std::vector<ObstacleData>& water, Vec2 self) {
    constexpr float kTouch = 0.05f;
    for (const ObstacleData& other : water) {
        // The block is known in the list by its exact position, so a second block centred on the
        // same spot is skipped too.
        if (other.at == self) {
            continue;
        }
        const Rect o = rectOf(other);
        // The overlap must exceed kTouch, so blocks meeting only at a corner don't join: z from 0
        // to 4 against z from 4 to 8 fails, as 4 is not below 3.95.
        const bool alongZ = o.near < r.far - kTouch && o.far > r.near + kTouch;
        const bool alongX = o.left < r.right - kTouch && o.right > r.left + kTouch;
        switch (edge) {
        case 0: // left
            if (alongZ && o.left < r.left - kTouch && o.right >= r.left - kTouch) {
                return true;
            }
            break;
        case 1: // right
            // The neighbour has to reach past this edge and also begin at or before it, give or
            // take kTouch. With the edge at 10, a block from 10 to 20 counts, one from 10.2 to 20
            // leaves a gap and doesn't, and one ending at 10 doesn't carry on. One match opens the
            // whole edge, even if the neighbour covers only part of it.
            if (alongZ && o.right > r.right + kTouch && o.left <= r.right + kTouch) {
                return true;
            }
            break;
        case 2: // near
            if (alongX && o.near < r.near - kTouch && o.far >= r.near - kTouch) {
                return true;
            }
            break;
        default: // far
            if (alongX && o.far > r.far + kTouch && o.near <= r.far + kTouch) {
                return true;
            }
            break;
        }
    }
    return false;
}

// Turns a footprint in level coordinates into a plane local to the block by subtracting the
// block's centre.
void addFlat(Engine& e, SceneObject& block, std::string name, const Rect& r, Vec2 centre, float y,
             Color color) {
    addShape(e, block, std::move(name), Mesh::Plane,
             Vec3{(r.left + r.right) * 0.5f - centre.x, y, (r.near + r.far) * 0.5f - centre.y},
             Vec3{r.right - r.left, 1.0f, r.far - r.near}, color, false);
}

// Water in layers just above the floor, all below the crowds' rings, widest lowest: a sandy bank, a
// light foam line, the pale shallows and the deep middle, with a few brighter ripples on it.
// Neighbouring blocks cover each other's bank and shallows, so only the outer shore shows.
void addWater(Engine& e, SceneObject& block, const ObstacleData& o, const ArenaTheme& theme,
              const std::vector<ObstacleData>& water) {
    const Rect r = rectOf(o);
    constexpr float kBank = 0.55f;
    constexpr float kFoam = 0.14f;
    const Rect bank{r.left - kBank, r.right + kBank, r.near - kBank, r.far + kBank};
    const Rect foam{r.left - kFoam, r.right + kFoam, r.near - kFoam, r.far + kFoam};
    addFlat(e, block, "Bank", bank, o.at, 0.006f, theme.bank);
    addFlat(e, block, "Foam", foam, o.at, 0.009f, theme.foam);
    addFlat(e, block, "Shallows", r, o.at, 0.012f, mixed(theme.water, theme.foam, 0.35f));

    // At most 22% of the shorter side is taken from each edge, so the deep part keeps at least 56%
    // of either dimension and can't turn inside out. A 4 by 10 block gets 0.88; from a shorter
    // side of 5 upwards the inset is 1.1.
    const float inset = std::min(1.1f, std::min(o.size.x, o.size.y) * 0.22f);
    Rect deep = r;
    // The edge numbers are those of the switch in waterBeyond. A joined edge gets no inset, so the
    // deep water runs up to the block's border and meets the neighbour's there.
    if (!waterBeyond(r, 0, water, o.at)) {
        deep.left += inset;
    }
    if (!waterBeyond(r, 1, water, o.at)) {
        deep.right -= inset;
    }
    if (!waterBeyond(r, 2, water, o.at)) {
        deep.near += inset;
    }
    if (!waterBeyond(r, 3, water, o.at)) {
        deep.far -= inset;
    }
    addFlat(e, block, "Water", deep, o.at, 0.015f, theme.water);

    // Ripples: thin light streaks, a few per block, across the deep water.
    const float area = (deep.right - deep.left) * (deep.far - deep.near);
    // One ripple per 10 square units of deep water, cut down to a whole number: 45 gives 4, less
    // than 20 gives 1, and 60 or more gives 6.
    const int ripples = std::clamp(static_cast<int>(area / 10.0f), 1, 6);
    Color ripple = mixed(theme.water, theme.foam, 0.55f);
    ripple.w = 0.7f;
    for (int i = 0; i < ripples; ++i) {
        // Steps of 3 leave each ripple its own pair of salts, from 20 up to 36, apart from the
        // salts 1 to 8 used by the other shapes.
        const auto salt = static_cast<unsigned>(20 + i * 3);
        const float u = varietyAt(o.at, salt);
        const float t = varietyAt(o.at, salt + 1);
        const float x = deep.left + (deep.right - deep.left) * (0.2f + 0.6f * u);
        const float z = deep.near + (deep.far - deep.near) * (0.15f + 0.7f * t);
        const float length = std::min(deep.right - deep.left, 2.4f) * (0.4f + 0.3f * t);
        addShape(e, block, "Ripple", Mesh::Plane, Vec3{x - o.at.x, 0.0175f, z - o.at.y},
                 Vec3{length, 1.0f, 0.09f}, ripple, false);
    }
}

} // namespace

// Only the upper end is limited, so k must not be negative. A channel that hits 1 stops growing
// while the others go on, which shifts the hue of pale colours.
Color scaled(Color c, float k) {
    return Color{std::min(1.0f, c.x * k), std::min(1.0f, c.y * k), std::min(1.0f, c.z * k), c.w};
}

// Hashes the exact bits of both coordinates, so even a tiny move of an obstacle gives it an
// unrelated look. The unsigned multiplications are meant to wrap.
float varietyAt(Vec2 at, unsigned salt) {
    std::uint32_t x = bitCast<std::uint32_t>(at.x) * 0x9E3779B1u;
    x ^= bitCast<std::uint32_t>(at.y) * 0x85EBCA77u;
    x ^= salt * 0xC2B2AE3Du;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    // The top 24 bits fit a float exactly, so the result stays below 1; rounding all 32 bits could
    // reach it.
    return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

// `at` only seeds the variety and doesn't move the tree. Width and height scale every part, so one
// style serves any footprint.
void addTreeLook(Engine& e, SceneObject& holder, TreeStyle style, Vec2 at, float width,
                 float height, const ArenaTheme& theme) {
    const float w = width;
    const float h = height;
    const float v = varietyAt(at, 8);
    const Color crown = pick(theme.crowns, v);
    switch (style) {
    case TreeStyle::None:
        return;
    case TreeStyle::Pine:
    case TreeStyle::SnowPine: {
        addShape(e, holder, "Trunk", Mesh::Cylinder, Vec3{0.0f, h * 0.15f, 0.0f},
                 Vec3{w * 0.3f, h * 0.3f, w * 0.3f}, theme.trunk);
        // Each row holds the width as a multiple of w, then the height and the position as shares
        // of h. For w = 1 and h = 4 the lowest cone is 2.3 wide, 1.68 tall and placed at 1.52.
        const float tiers[3][3] = {
            {2.3f, 0.42f, 0.38f}, {1.75f, 0.36f, 0.6f}, {1.15f, 0.3f, 0.82f}};
        for (int i = 0; i < 3; ++i) {
            // Only the topmost cone is snowy, and it takes the theme's first prop colour, so a
            // theme with snow pines needs its snow colour in that slot. The other cones get 7%
            // lighter per tier.
            const bool snowy = style == TreeStyle::SnowPine && i == 2;
            const Color c = snowy ? theme.propColors[0] : scaled(crown, 1.0f + 0.07f * i);
            addShape(e, holder, "Crown", Mesh::Cone, Vec3{0.0f, h * tiers[i][2], 0.0f},
                     Vec3{w * tiers[i][0], h * tiers[i][1], w * tiers[i][0]}, c);
        }
        return;
    }
    case TreeStyle::Palm: {
        const float lean = 6.0f + 8.0f * v;
        SceneObject& trunk =
            addShape(e, holder, "Trunk", Mesh::Cylinder, Vec3{0.0f, h * 0.44f, 0.0f},
                     Vec3{w * 0.24f, h * 0.9f, w * 0.24f}, theme.trunk);
        trunk.transform().setLocalRotation(turned(0.0f, 0.0f, lean));
        // Where the leaning trunk ends: it turns about its centre at 0.44 h and half its length is
        // 0.45 h, so the top swings toward -x by the sine of the lean. Change the lean or the
        // trunk's length without this and the fronds come off the trunk.
        const Vec3 top{-std::sin(glm::radians(lean)) * h * 0.45f, h * 0.88f, 0.0f};
        for (int i = 0; i < 5; ++i) {
            const float yaw = 72.0f * static_cast<float>(i) + 30.0f * v;
            const float rad = glm::radians(yaw);
            // The direction a frond's long x axis takes after the same yaw, with z negated to
            // match the rotation. Five steps of 72 degrees close the circle, and the variety only
            // turns the whole crown.
            const Vec3 out{std::cos(rad), 0.0f, -std::sin(rad)};
            SceneObject& frond = addShape(
                e, holder, "Frond", Mesh::Cube, top + out * (w * 0.75f) - Vec3{0.0f, 0.15f, 0.0f},
                Vec3{w * 1.6f, 0.08f, w * 0.5f}, scaled(crown, 0.95f + 0.05f * i));
            frond.transform().setLocalRotation(turned(0.0f, yaw, -22.0f));
        }
        return;
    }
    case TreeStyle::Round:
    case TreeStyle::Autumn: {
        addShape(e, holder, "Trunk", Mesh::Cylinder, Vec3{0.0f, h * 0.27f, 0.0f},
                 Vec3{w * 0.34f, h * 0.54f, w * 0.34f}, theme.trunk);
        // A round crown with a smaller one on top, off its centre.
        addShape(e, holder, "Crown", Mesh::Sphere, Vec3{0.0f, h * 0.62f, 0.0f},
                 Vec3{w * 2.1f, h * 0.46f, w * 2.1f}, crown);
        // Autumn trees take the second colour from the opposite end of the list: v = 0.1 pairs
        // option 0 with option 2. A v in the middle third gives both crowns the same colour.
        const Color light =
            style == TreeStyle::Autumn ? pick(theme.crowns, 1.0f - v) : scaled(crown, 1.15f);
        addShape(e, holder, "Crown", Mesh::Sphere,
                 Vec3{w * (0.3f - 0.6f * v), h * 0.8f, w * (0.24f * v - 0.12f)},
                 Vec3{w * 1.35f, h * 0.34f, w * 1.35f}, light);
        return;
    }
    }
}

void addObstacleLook(Engine& e, SceneObject& block, const ObstacleData& o, const ArenaTheme& theme,
                     const std::vector<ObstacleData>& water) {
    switch (o.kind) {
    case ObstacleKind::Building:
        addBuilding(e, block, o, theme);
        break;
    case ObstacleKind::Wall:
        addWall(e, block, o, theme);
        break;
    case ObstacleKind::Water:
        addWater(e, block, o, theme, water);
        break;
    case ObstacleKind::Tree:
        // The narrower side is the width, so the trunk fits a footprint that isn't square.
        addTreeLook(e, block, theme.trees, o.at, std::min(o.size.x, o.size.y), o.height, theme);
        break;
    case ObstacleKind::Rock:
        addRock(e, block, o, theme);
        break;
    case ObstacleKind::Crate:
        addCrate(e, block, o, theme);
        break;
    }
}

void addBridgeLook(Engine& e, SceneObject& deck, const BridgeData& b) {
    const Color wood{0.58f, 0.40f, 0.24f, 1.0f};
    // The deck's top is at 0.019, just over the ripples at 0.0175, the highest water layer.
    // Raising the water or thinning the deck past that would let water show through the planks.
    addShape(e, deck, "Deck", Mesh::Cube, Vec3{0.0f, 0.0095f, 0.0f},
             Vec3{b.size.x, 0.019f, b.size.y}, wood, false);
    // The deck stays below the crowds' rings, which must show on a bridge too. Beams along
    // the crossing's length, darker, so the planks read as a bridge.
    const bool alongX = b.size.x >= b.size.y;
    for (float side : {-0.5f, 0.5f}) {
        // Moves each beam in by half its own 0.16 width, so its outer face is flush with the
        // deck's edge: a deck 4 wide has them centred at 1.92 either side. A square deck counts as
        // running along x.
        const Vec3 at = alongX ? Vec3{0.0f, 0.07f, side * (b.size.y - 0.16f)}
                               : Vec3{side * (b.size.x - 0.16f), 0.07f, 0.0f};
        const Vec3 size = alongX ? Vec3{b.size.x, 0.1f, 0.16f} : Vec3{0.16f, 0.1f, b.size.y};
        addShape(e, deck, "Beam", Mesh::Cube, at, size, Color{0.42f, 0.28f, 0.16f, 1.0f}, false);
    }
}

} // namespace throng

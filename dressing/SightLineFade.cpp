#include "dressing/SightLineFade.hpp"

#include "crowd/CrowdModel.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/scene/MeshRenderer.hpp"

#include <algorithm>
#include <array>
#include <limits>

namespace throng {

namespace {

// Whether the segment from `from` to `to` passes through the box (the slab test).
bool segmentHitsBox(Vec3 from, Vec3 to, Vec3 low, Vec3 high) {
    float enter = 0.0f;
    float leave = 1.0f;
    const Vec3 d = to - from;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-6f) {
            if (from[axis] < low[axis] || from[axis] > high[axis]) {
                return false;
            }
            continue;
        }
        float t0 = (low[axis] - from[axis]) / d[axis];
        float t1 = (high[axis] - from[axis]) / d[axis];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) {
            return false;
        }
    }
    return true;
}

// The height of the figures' chests, where the sight lines aim.
constexpr float kChest = 0.7f;
// The crowd's ring is where its outer minions stand; a crowd without one spreads this far.
constexpr float kDefaultSpread = 1.2f;
constexpr float kMaxSpread = 8.0f;

} // namespace

void SightLineFade::onStart() {
    for (const Ref<SceneObject>& root : roots) {
        if (SceneObject* holder = root.get()) {
            for (SceneObject* piece : holder->children()) {
                collect(*piece);
            }
        }
    }
}

// A piece's bounds are those of its shapes' unit boxes, placed in the world once: the arena's
// furniture never moves.
void SightLineFade::collect(SceneObject& piece) {
    Piece p;
    p.low = Vec3{std::numeric_limits<float>::max()};
    p.high = Vec3{std::numeric_limits<float>::lowest()};
    std::vector<SceneObject*> pending{&piece};
    while (!pending.empty()) {
        SceneObject* object = pending.back();
        pending.pop_back();
        for (SceneObject* child : object->children()) {
            pending.push_back(child);
        }
        MeshRenderer* renderer = object->get<MeshRenderer>();
        if (!renderer) {
            continue;
        }
        const Mat4& world = object->transform().localToWorld();
        Shape shape{refTo(renderer), renderer->color.w, Vec3{std::numeric_limits<float>::max()},
                    Vec3{std::numeric_limits<float>::lowest()}};
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 unit{(corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                            (corner & 4) ? 0.5f : -0.5f};
            const Vec3 at = Vec3(world * Vec4(unit, 1.0f));
            shape.low = glm::min(shape.low, at);
            shape.high = glm::max(shape.high, at);
        }
        p.low = glm::min(p.low, shape.low);
        p.high = glm::max(p.high, shape.high);
        p.shapes.push_back(std::move(shape));
    }
    if (!p.shapes.empty() && p.high.y >= kLowestTop) {
        pieces_.push_back(std::move(p));
    }
}

Camera* SightLineFade::camera() {
    Camera* current = camera_.get();
    if (current && current->enabled() && current->object().activeInHierarchy()) {
        return current;
    }
    camera_ = {};
    for (SceneObject* object : engine().findAllWithTag("MainCamera")) {
        if (Camera* found = object->get<Camera>(); found && found->enabled()) {
            camera_ = refTo(found);
            return found;
        }
    }
    return nullptr;
}

std::vector<Vec3> SightLineFade::sightTargets() {
    if (!crowd_) {
        // The player's crowd is found through its contact collider, tagged "Player" under the
        // crowd root; a revived crowd is found the same way.
        for (SceneObject* part : engine().findAllWithTag("Player")) {
            if (SceneObject* root = part->parent()) {
                crowd_ = root->ref();
                break;
            }
        }
    }
    SceneObject* crowd = crowd_.get();
    if (!crowd || !crowd->activeInHierarchy()) {
        return {};
    }
    float spread = kDefaultSpread;
    if (const CrowdModel* model = crowd->get<CrowdModel>(); model && model->Circle) {
        if (const auto* ring = model->Circle->get<CapsuleCollider>()) {
            spread = std::clamp(ring->radius() * model->Circle->transform().lossyScale().x,
                                kDefaultSpread, kMaxSpread);
        }
    }
    const Vec3 centre = crowd->transform().position() + Vec3{0.0f, kChest, 0.0f};
    return {centre, centre + Vec3{spread, 0.0f, 0.0f}, centre - Vec3{spread, 0.0f, 0.0f},
            centre + Vec3{0.0f, 0.0f, spread}, centre - Vec3{0.0f, 0.0f, spread}};
}

void SightLineFade::onFrame() {
    // Only the picture shows a fade: a headless run keeps the authored colours.
    if (!engine().drawn()) {
        return;
    }
    Camera* view = camera();
    const std::vector<Vec3> targets = view ? sightTargets() : std::vector<Vec3>{};
    const Vec3 eye = view ? view->transform().position() : Vec3{0.0f};
    const float step = std::min(1.0f, engine().time().deltaTime * kFadeRate);
    for (Piece& piece : pieces_) {
        // A point inside a block is where no figure can stand: a wall just behind the
        // crowd reaches into its ring but hides nothing.
        const auto hidesFrom = [&](Vec3 target, Vec3 low, Vec3 high) {
            const bool inside = glm::all(glm::greaterThanEqual(target, low)) &&
                                glm::all(glm::lessThanEqual(target, high));
            return !inside && segmentHitsBox(eye, target, low, high);
        };
        const bool hides = std::any_of(targets.begin(), targets.end(), [&](Vec3 target) {
            return segmentHitsBox(eye, target, piece.low, piece.high) &&
                   std::any_of(piece.shapes.begin(), piece.shapes.end(), [&](const Shape& shape) {
                       return hidesFrom(target, shape.low, shape.high);
                   });
        });
        const float goal = hides ? 1.0f : 0.0f;
        if (piece.fade == goal) {
            continue;
        }
        piece.fade = goal > piece.fade ? std::min(goal, piece.fade + step)
                                       : std::max(goal, piece.fade - step);
        apply(piece);
    }
}

void SightLineFade::apply(Piece& piece) const {
    const float keep = 1.0f - piece.fade * (1.0f - kFadedAlpha);
    for (Shape& shape : piece.shapes) {
        if (MeshRenderer* renderer = shape.renderer.get()) {
            renderer->color.w = shape.alpha * keep;
        }
    }
}

} // namespace throng

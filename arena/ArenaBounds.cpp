#include "arena/ArenaBounds.hpp"

#include "engine/core/Engine.hpp"
#include "engine/physics/Ground.hpp"
#include "engine/physics/Rigidbody.hpp"

#include <algorithm>

namespace throng {

namespace {
// Everything that walks the arena: crowd roots (the leaders), their minions and the food.
constexpr const char* kFigureTags[] = {"GameController", "Minion", "Food"};
} // namespace

void ArenaBounds::onPhysicsTick() {
    const Ground* floor = object().get<Ground>();
    if (!floor) {
        return;
    }
    const Vec3 centre = transform().position();
    const Vec2 half = glm::max(floor->halfExtents - Vec2{margin}, Vec2{0.0f});
    for (const char* tag : kFigureTags) {
        for (SceneObject* figure : engine().findAllWithTag(tag)) {
            holdOnFloor(*figure, centre, half);
        }
    }
}

void ArenaBounds::holdOnFloor(SceneObject& figure, Vec3 centre, Vec2 half) {
    const Vec3 at = figure.transform().position();
    const float x = std::clamp(at.x, centre.x - half.x, centre.x + half.x);
    const float z = std::clamp(at.z, centre.z - half.y, centre.z + half.y);
    if (x == at.x && z == at.z) {
        return;
    }
    figure.transform().setPosition(Vec3{x, at.y, z});
    if (Rigidbody* body = figure.get<Rigidbody>()) {
        Vec3 v = body->velocity();
        // Only the outward part goes: the figure can still slide along the edge.
        if ((x > at.x && v.x < 0.0f) || (x < at.x && v.x > 0.0f)) {
            v.x = 0.0f;
        }
        if ((z > at.z && v.z < 0.0f) || (z < at.z && v.z > 0.0f)) {
            v.z = 0.0f;
        }
        body->setVelocity(v);
    }
}

} // namespace throng

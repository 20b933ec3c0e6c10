/*
 * Moves a point onto the navigation mesh through a chain of fallbacks, each tried only when the
 * one before finds nothing. The mesh is searched around the point itself, then along the line back
 * to a reference position, then from the nearest ground rectangle's edge towards its centre. The
 * searches change only x and z, so the caller's height survives.
 */
#include "arena/WalkableFloor.hpp"

#include "engine/core/Engine.hpp"
#include "engine/navigation/NavigationWorld.hpp"
#include "engine/physics/Ground.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace throng {

namespace {

std::optional<Vec3> nearestOnMesh(const NavigationWorld& navigation, Vec3 point) {
    if (const std::optional<Vec3> nearest = navigation.nearestPoint(point)) {
        return Vec3{nearest->x, point.y, nearest->z};
    }
    return std::nullopt;
}

// Steps shorter than the mesh search reaches sideways, so no stretch of floor is skipped.
std::optional<Vec3> firstOnMeshAlong(const NavigationWorld& navigation, Vec3 from, Vec3 to) {
    const float reach =
        std::min(navigation.settings().searchExtents.x, navigation.settings().searchExtents.z);
    const float length = distance(from, to);
    // A length of 10 with a reach of 2 gives 5 steps, so 6 probes with both ends included. The
    // floor of 0.1 keeps a zero reach from dividing by zero, and at least one step keeps the
    // fraction below defined when both ends coincide.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / std::max(reach, 0.1f))));
    for (int i = 0; i <= steps; ++i) {
        const Vec3 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        if (const std::optional<Vec3> found = nearestOnMesh(navigation, at)) {
            return found;
        }
    }
    return std::nullopt;
}

// The point of the nearest enabled Ground's rectangle, and that rectangle's centre.
std::optional<std::pair<Vec3, Vec3>> nearestGround(const Engine& engine, Vec3 point) {
    std::optional<std::pair<Vec3, Vec3>> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (SceneObject* object : engine.allObjects()) {
        const Ground* ground = object->get<Ground>();
        if (!ground || !ground->enabled() || !object->activeInHierarchy()) {
            continue;
        }
        const Vec3 centre = object->transform().position();
        const Vec3 clamped{
            std::clamp(point.x, centre.x - ground->halfExtents.x, centre.x + ground->halfExtents.x),
            point.y,
            std::clamp(point.z, centre.z - ground->halfExtents.y,
                       centre.z + ground->halfExtents.y)};
        // Zero when the point already lies over this rectangle; height never counts, as both
        // points share it.
        const float d = distance(clamped, point);
        // On a tie the ground met first in the engine's order stays.
        if (d < bestDistance) {
            bestDistance = d;
            best = std::pair{clamped, Vec3{centre.x, point.y, centre.z}};
        }
    }
    return best;
}

} // namespace

Vec3 walkablePoint(const Engine& engine, Vec3 point, Vec3 from) {
    // Levels the way back, so its length and probes depend on x and z alone.
    from.y = point.y;
    const NavigationWorld* navigation = engine.system<NavigationWorld>();
    if (!navigation || !navigation->hasMesh()) {
        return point;
    }
    if (const std::optional<Vec3> near = nearestOnMesh(*navigation, point)) {
        return *near;
    }
    if (const std::optional<Vec3> back = firstOnMeshAlong(*navigation, point, from)) {
        return *back;
    }
    if (const auto ground = nearestGround(engine, point)) {
        if (const std::optional<Vec3> in =
                firstOnMeshAlong(*navigation, ground->first, ground->second)) {
            return *in;
        }
    }
    return point;
}

} // namespace throng

#pragma once
// Recast's pipeline from the arena's floor rectangles and obstacle footprints to a Detour mesh.

#include "engine/core/Math.hpp"
#include "engine/navigation/NavigationWorld.hpp"

#include <DetourNavMesh.h>
#include <memory>
#include <string>
#include <vector>

namespace throng {

class Engine;

struct WalkableRect {
    Vec3 center{0.0f};
    Vec2 halfExtents{0.0f};
};

struct ObstacleOutline {
    std::vector<Vec2> outline; // convex, world x and z
    float bottom = 0.0f;
    float top = 0.0f;
};

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// The arena as the mesh sees it: every enabled Ground on an active object is walkable, and
// every enabled static solid collider (not a trigger, on no rigid body) is an obstacle.
struct NavGeometry {
    std::vector<WalkableRect> floor;
    std::vector<ObstacleOutline> obstacles;
};
NavGeometry collectNavGeometry(const Engine& engine);

// None when there is nothing walkable; `error` then says why when it was a failure.
NavMeshPtr buildNavMesh(const std::vector<WalkableRect>& floor,
                        const std::vector<ObstacleOutline>& obstacles,
                        const NavigationWorld::Settings& settings, std::string* error);

} // namespace throng

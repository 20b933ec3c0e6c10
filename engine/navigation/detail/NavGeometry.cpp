/*
 * Walks the scene's active objects and sorts their enabled components into floor rectangles and
 * obstacle outlines, the plain input the mesh builder works from.
 */
#include "engine/core/Engine.hpp"
#include "engine/navigation/detail/NavMeshBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Ground.hpp"

namespace throng {

NavGeometry collectNavGeometry(const Engine& engine) {
    NavGeometry geometry;
    for (SceneObject* object : engine.allObjects()) {
        // An object waiting to be destroyed can still be listed, and would leave a hole in the
        // mesh after it is gone.
        if (!object->activeInHierarchy() || object->destroyPending()) {
            continue;
        }
        for (const auto& component : object->components()) {
            if (!component->isActiveAndEnabled()) {
                continue;
            }
            if (const auto* ground = dynamic_cast<const Ground*>(component.get())) {
                geometry.floor.push_back(
                    WalkableRect{object->transform().position(), ground->halfExtents});
            } else if (const auto* c = dynamic_cast<const Collider*>(component.get());
                       c && !c->isTrigger() && !c->attachedRigidbody()) {
                // x is the bottom and y the top of the collider.
                const Vec2 heights = c->heightRange();
                geometry.obstacles.push_back(ObstacleOutline{c->footprint(), heights.x, heights.y});
            }
        }
    }
    return geometry;
}

} // namespace throng

/*
 * Registers the builders for food, skeletons and pick-ups under the paths that spawners refer to.
 */
#include "content/Scenes.hpp"
#include "content/levels/ArenaParts.hpp"
#include "engine/core/Engine.hpp"

namespace throng {

void registerArenaTemplates(Engine& engine) {
    engine.templates().add(kFoodTemplate, buildFoodHuman);
    engine.templates().add(kSkeletonTemplate, buildSkeletonMinion);
    registerPickupMarker(engine);
    for (int power = 0; power < 4; ++power) {
        // The index is captured by value, as a builder may run after the loop has ended.
        engine.templates().add(kPickupTemplates[power], [power](Engine& e) -> SceneObject& {
            return buildPickup(e, power);
        });
    }
}

} // namespace throng

#include "content/Scenes.hpp"
#include "engine/core/Engine.hpp"

namespace throng {

void registerMenuScene(Engine& engine) {
    engine.scenes().add("Menu", [](Engine& e) {
        // The menu's own objects arrive with the game manager and menu screens.
        e.createObject("Menu Root");
    });
}

} // namespace throng

#include "meta/QuickPlay.hpp"

#include "engine/core/Engine.hpp"

namespace throng {

void QuickPlay::play() {
    // One load at a time; a second press while the level loads changes nothing.
    if (!load_) {
        load_ = engine().loadSceneAsync(scene);
    }
}

void QuickPlay::onFrame() {
    const Input& input = engine().input();
    if (input.keyPressed("Return") || input.keyPressed("Space")) {
        play();
    }
}

} // namespace throng

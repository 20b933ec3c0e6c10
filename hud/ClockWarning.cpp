/*
 * Each frame it reads the match time and works out the clock text's colour and size from that
 * alone, so no animation state is kept between frames.
 */
#include "hud/ClockWarning.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/Ui.hpp"
#include "meta/GameManager.hpp"

#include <cmath>

namespace throng {

ClockWarning::Look ClockWarning::lookFor(float timeLeft) {
    if (timeLeft > kWarnAt) {
        return {};
    }
    // A beat at each whole second as the clock ticks down: large on the tick, easing back.
    const float intoSecond = timeLeft - std::floor(timeLeft);
    // Squaring makes the swell fade fast: at 14.9 s the fraction 0.9 gives a factor of about 1.15,
    // at 14.5 s only 1.045.
    const float beat = intoSecond * intoSecond;
    return {Color{1.0f, 0.3f, 0.25f, 1.0f}, 1.0f + 0.18f * beat};
}

void ClockWarning::onStart() {
    if (SceneObject* holder = engine().find("GameManager")) {
        manager_ = refTo(holder->get<GameManager>());
    }
    if (const Text* clock = object().get<Text>()) {
        // Read once, since onFrame overwrites fontSize and scaling that again would compound.
        baseSize_ = clock->fontSize;
    }
}

void ClockWarning::onFrame() {
    const GameManager* manager = manager_.get();
    Text* clock = object().get<Text>();
    if (!manager || !clock) {
        return;
    }
    const Look look = lookFor(manager->timeLeft);
    clock->color = look.color;
    clock->fontSize = baseSize_ * look.grow;
}

} // namespace throng

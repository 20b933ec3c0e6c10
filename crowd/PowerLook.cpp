#include "crowd/PowerLook.hpp"

#include "crowd/GameController.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/LookOnly.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace throng {

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr std::size_t kInvisibility = 3;
// Powers at work together take turns this long each.
constexpr float kTurnSeconds = 0.75f;
// The last seconds of a power beat fast: it is about to run out.
constexpr float kWarningSeconds = 1.5f;
// The ring is painted harder than the figures: it is the crowd's outline on the floor.
constexpr float kRingExtra = 0.25f;
// Invisible crowds are see-through.
constexpr float kGhostAlpha = 0.45f;

// How far the shapes are painted over (0 to 1) at `clock` seconds of the look's own clock,
// with `left` seconds of the power to go.
float strength(float clock, float left) {
    if (left < kWarningSeconds) {
        return 0.1f + 0.75f * (0.5f + 0.5f * std::sin(kTwoPi * 4.0f * clock));
    }
    // Strong enough that the power's colour, not a blend with the skin's, is what shows.
    return 0.7f + 0.12f * std::sin(kTwoPi * 1.5f * clock);
}
} // namespace

const std::array<Color, 4>& powerColours() {
    static const std::array<Color, 4> colours{
        Color{0.3f, 0.8f, 1.0f, 1.0f},   // speed: sky blue
        Color{1.0f, 0.4f, 0.2f, 1.0f},   // growth: flame red
        Color{0.5f, 1.0f, 0.4f, 1.0f},   // shrink: lime green
        Color{0.78f, 0.68f, 1.0f, 1.0f}, // invisibility: ghostly lilac
    };
    return colours;
}

void PowerLook::onFrame() {
    const GameController* crowd = object().get<GameController>();
    if (!crowd) {
        return;
    }
    clock_ += engine().time().deltaTime;
    std::vector<std::size_t> acting;
    for (std::size_t i = 0; i < crowd->powers.size(); ++i) {
        if (crowd->powers[i]) {
            acting.push_back(i);
        }
    }
    Color colour{1.0f};
    float amount = 0.0f;
    float alpha = 1.0f;
    if (!acting.empty()) {
        const auto turn = static_cast<std::size_t>(clock_ / kTurnSeconds) % acting.size();
        const std::size_t power = acting[turn];
        colour = powerColours()[power];
        amount = strength(clock_, crowd->pw_time[power]);
        alpha = power == kInvisibility ? kGhostAlpha : 1.0f;
    }
    for (const Ref<Tint>& figure : figures) {
        if (Tint* tint = figure.get()) {
            tint->color = colour;
            tint->amount = amount;
            tint->alpha = alpha;
        }
    }
    if (Tint* tint = ring.get()) {
        tint->color = colour;
        tint->amount = acting.empty() ? 0.0f : std::min(1.0f, amount + kRingExtra);
    }
}

} // namespace throng

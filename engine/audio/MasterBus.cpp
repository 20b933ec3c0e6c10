/*
 * Sums effects and music into one stereo stream, frame by frame. One envelope follows the effects
 * and turns the music down, a second follows the sum and sets the limiter's gain, and softKnee
 * bounds the result. Both envelopes carry over between calls, so blocks must arrive in playing
 * order.
 */
#include "engine/audio/MasterBus.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace throng {

namespace {
// The effects level at which the music is fully ducked.
constexpr float kDuckFull = 0.2f;
// Above the threshold the limiter lets through a quarter of the excess.
constexpr float kLimitRatio = 4.0f;
constexpr float kKnee = 0.8f;

// The share of the distance an envelope covers per sample to settle in about `seconds`.
float follow(float seconds, int sampleRate) {
    return 1.0f - std::exp(-1.0f / (seconds * static_cast<float>(sampleRate)));
}

void approach(float& envelope, float level, float attack, float release) {
    envelope += (level - envelope) * (level > envelope ? attack : release);
}

float duckGain(float envelope) {
    // An envelope of 0.1 is half way to full ducking: 1 - 0.37 * 0.5 = 0.815.
    return 1.0f - (1.0f - MasterBus::kDuckedMusic) * std::min(1.0f, envelope / kDuckFull);
}

float limitGain(float envelope) {
    if (envelope <= MasterBus::kLimitThreshold) {
        return 1.0f;
    }
    const float excess = envelope - MasterBus::kLimitThreshold;
    // Dividing by the envelope turns the wanted level into a gain: at 0.9 the level becomes 0.5 +
    // 0.4 / 4 = 0.6, a gain of 0.67.
    return (MasterBus::kLimitThreshold + excess / kLimitRatio) / envelope;
}
} // namespace

float softKnee(float sample) {
    const float size = std::abs(sample);
    if (size <= kKnee) {
        return sample;
    }
    // tanh leaves the knee with slope one, so the curve joins the straight part without a corner.
    const float bent = kKnee + (1.0f - kKnee) * std::tanh((size - kKnee) / (1.0f - kKnee));
    return std::copysign(std::min(bent, 1.0f), sample);
}

MasterBus::MasterBus(int sampleRate)
    : duckAttack_(follow(0.015f, sampleRate)), duckRelease_(follow(0.35f, sampleRate)),
      limitAttack_(follow(0.001f, sampleRate)), limitRelease_(follow(0.15f, sampleRate)) {}

void MasterBus::process(const float* effects, const float* music, float* out, int frames) {
    for (std::ptrdiff_t i = 0; i < frames; ++i) {
        // Both effect samples are read before anything is written, because out may be the same
        // buffer. The louder channel drives each envelope, so left and right get equal gain and
        // the stereo balance holds.
        const float effectLeft = effects[2 * i];
        const float effectRight = effects[2 * i + 1];
        approach(duckEnvelope_, std::max(std::abs(effectLeft), std::abs(effectRight)), duckAttack_,
                 duckRelease_);
        const float duck = duckGain(duckEnvelope_);
        const float left = effectLeft + music[2 * i] * duck;
        const float right = effectRight + music[2 * i + 1] * duck;
        approach(limitEnvelope_, std::max(std::abs(left), std::abs(right)), limitAttack_,
                 limitRelease_);
        const float gain = limitGain(limitEnvelope_);
        out[2 * i] = softKnee(left * gain);
        out[2 * i + 1] = softKnee(right * gain);
    }
}

float MasterBus::musicGain() const {
    return duckGain(duckEnvelope_);
}

float MasterBus::limiterGain() const {
    return limitGain(limitEnvelope_);
}

} // namespace throng

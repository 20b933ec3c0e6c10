#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// Oscillators, envelopes and a sample track shared by the one-shot clips and the music loop.
// Everything is a pure function of time (or of its own seeded state), so every run makes the
// very same samples.
namespace throng::synth {

inline constexpr float kTwoPi = 6.2831853f;

inline float sine(float hz, float t) {
    return std::sin(kTwoPi * hz * t);
}
// A square softened to its first three odd harmonics: bright but not harsh.
inline float softSquare(float hz, float t) {
    return sine(hz, t) + sine(3 * hz, t) / 3.0f + sine(5 * hz, t) / 5.0f;
}
inline float triangle(float hz, float t) {
    const float phase = hz * t - std::floor(hz * t);
    return 4.0f * std::abs(phase - 0.5f) - 1.0f;
}
// A struck tone: the fundamental with a little octave and twelfth, as a small bell or a
// marimba bar rings.
inline float bell(float hz, float t) {
    return sine(hz, t) + 0.35f * sine(2 * hz, t) * std::exp(-t * 6.0f) +
           0.12f * sine(3 * hz, t) * std::exp(-t * 12.0f);
}
// A click-free envelope: a 4 ms rise, then exponential decay.
inline float pluck(float t, float decay) {
    return std::min(1.0f, t / 0.004f) * std::exp(-t * decay);
}
// Rise, hold, fall with `edge`-second ramps, for notes that must end cleanly.
inline float note(float t, float length, float edge = 0.01f) {
    return std::clamp(std::min(t / edge, (length - t) / edge), 0.0f, 1.0f);
}
inline float midi(int key) {
    return 440.0f * std::pow(2.0f, static_cast<float>(key - 69) / 12.0f);
}

// A small linear congruential generator: the clips' own noise, never the game's generator.
class Noise {
  public:
    explicit Noise(std::uint32_t seed = 22222u) : state_(seed) {}
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

  private:
    std::uint32_t state_;
};

// A running phase for tones whose pitch moves: the sine of the integrated frequency, so a
// sweep glides instead of warping.
class Glide {
  public:
    explicit Glide(int rate) : step_(1.0f / static_cast<float>(rate)) {}
    float next(float hz) {
        const float out = std::sin(kTwoPi * phase_);
        phase_ += hz * step_;
        phase_ -= std::floor(phase_);
        return out;
    }

  private:
    float step_;
    float phase_ = 0.0f;
};

// Mono samples that sounds are added onto. A looping track has a fixed length and wraps
// whatever runs past its end onto its start, so a tail ringing over the bar line is heard at
// the top of the next pass, exactly as it would in an endless performance.
class Track {
  public:
    explicit Track(int rate, float loopSeconds = 0.0f)
        : rate_(rate), loop_(static_cast<std::size_t>(loopSeconds * static_cast<float>(rate))),
          samples_(loop_, 0.0f) {}

    int rate() const { return rate_; }
    float seconds(std::size_t count) const {
        return static_cast<float>(count) / static_cast<float>(rate_);
    }

    // Adds `length` seconds of `voice(t)` from `start` seconds on; `voice` is called in time
    // order, so it may keep state of its own.
    void add(float start, float length, const std::function<float(float)>& voice) {
        const auto first = static_cast<std::size_t>(std::lround(start * static_cast<float>(rate_)));
        const auto count = static_cast<std::size_t>(length * static_cast<float>(rate_));
        if (loop_ == 0 && samples_.size() < first + count) {
            samples_.resize(first + count, 0.0f);
        }
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t at = loop_ == 0 ? first + i : (first + i) % loop_;
            samples_[at] += voice(seconds(i));
        }
    }

    // Scales the track so its loudest sample is `peak`.
    std::vector<float> take(float peak) {
        float loudest = 0.0f;
        for (float s : samples_) {
            loudest = std::max(loudest, std::abs(s));
        }
        if (loudest > 0.0f) {
            for (float& s : samples_) {
                s *= peak / loudest;
            }
        }
        return std::move(samples_);
    }

  private:
    int rate_;
    std::size_t loop_;
    std::vector<float> samples_;
};

} // namespace throng::synth

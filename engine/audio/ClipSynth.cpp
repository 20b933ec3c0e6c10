#include "engine/audio/ClipSynth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace throng {

namespace {
constexpr float kTwoPi = 6.2831853f;

// Writes `seconds` of `voice(t)` into `out` from `start` seconds on, added to what is there.
void add(std::vector<float>& out, int rate, float start, float seconds,
         const std::function<float(float)>& voice) {
    const auto first = static_cast<std::size_t>(start * static_cast<float>(rate));
    const auto count = static_cast<std::size_t>(seconds * static_cast<float>(rate));
    if (out.size() < first + count) {
        out.resize(first + count, 0.0f);
    }
    for (std::size_t i = 0; i < count; ++i) {
        out[first + i] += voice(static_cast<float>(i) / static_cast<float>(rate));
    }
}

float sine(float hz, float t) {
    return std::sin(kTwoPi * hz * t);
}
// A square softened to its first three odd harmonics: bright but not harsh.
float softSquare(float hz, float t) {
    return sine(hz, t) + sine(3 * hz, t) / 3.0f + sine(5 * hz, t) / 5.0f;
}
float triangle(float hz, float t) {
    const float phase = hz * t - std::floor(hz * t);
    return 4.0f * std::abs(phase - 0.5f) - 1.0f;
}
// A click-free envelope: a 4 ms rise, then exponential decay.
float pluck(float t, float decay) {
    return std::min(1.0f, t / 0.004f) * std::exp(-t * decay);
}
// Rise, hold, fall for notes that must end cleanly (music loop).
float note(float t, float length) {
    const float edge = 0.01f;
    return std::clamp(std::min(t / edge, (length - t) / edge), 0.0f, 1.0f);
}

class Noise {
  public:
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

  private:
    std::uint32_t state_ = 22222u;
};

float midi(int key) {
    return 440.0f * std::pow(2.0f, static_cast<float>(key - 69) / 12.0f);
}

std::vector<float> music(int rate) {
    // Four chords of two seconds at 120 beats a minute; every note ends inside the loop, so
    // it joins itself without a click.
    std::vector<float> out;
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const float bar = 2.0f;
    for (int c = 0; c < 4; ++c) {
        const float at = bar * static_cast<float>(c);
        const int* chord = chords[c];
        add(out, rate, at, bar, [=](float t) {
            float pad = 0.0f;
            for (int k = 0; k < 3; ++k) {
                pad += sine(midi(chord[k]), t);
            }
            return 0.035f * pad * note(t, bar);
        });
        for (int e = 0; e < 8; ++e) {
            const float len = 0.24f;
            add(out, rate, at + 0.25f * static_cast<float>(e), len, [=](float t) {
                return 0.12f * softSquare(midi(chord[0] - 24), t) * note(t, len) *
                       std::exp(-t * 6.0f);
            });
        }
        for (int s = 0; s < 16; ++s) {
            const int key = chord[s % 3] + 12 * ((s / 3) % 2);
            const float len = 0.12f;
            add(out, rate, at + 0.125f * static_cast<float>(s), len, [=](float t) {
                return 0.08f * triangle(midi(key), t) * note(t, len) * std::exp(-t * 18.0f);
            });
        }
    }
    out.resize(static_cast<std::size_t>(4 * bar * static_cast<float>(rate)), 0.0f);
    return out;
}

std::vector<float> make(const std::string& name, int rate) {
    std::vector<float> out;
    Noise noise;
    if (name == "buttonclick") {
        add(out, rate, 0, 0.06f, [&](float t) {
            const float burst =
                t < 0.005f ? 0.3f * noise.next() * std::min(1.0f, t / 0.001f) : 0.0f;
            return 0.5f * sine(1800, t) * pluck(t, 80) + burst;
        });
    } else if (name == "food") {
        add(out, rate, 0, 0.14f, [](float t) {
            const float hz = 500 + 4200 * t; // a quick upward pop
            return 0.6f * std::sin(kTwoPi * hz * t) * pluck(t, 25);
        });
    } else if (name == "killinfo") {
        const float keys[] = {1047, 1319, 1568};
        for (int i = 0; i < 3; ++i) {
            add(out, rate, 0.07f * static_cast<float>(i), 0.22f,
                [=](float t) { return 0.4f * triangle(keys[i], t) * pluck(t, 14); });
        }
    } else if (name == "leading") {
        add(out, rate, 0, 0.14f,
            [](float t) { return 0.25f * softSquare(784, t) * note(t, 0.14f); });
        add(out, rate, 0.13f, 0.45f,
            [](float t) { return 0.25f * softSquare(1047, t) * pluck(t, 5); });
    } else if (name == "gank") {
        add(out, rate, 0, 0.3f, [&](float t) {
            const float hz = 120 - 200 * t;
            return 0.8f * std::sin(kTwoPi * std::max(hz, 50.0f) * t) * pluck(t, 12) +
                   0.35f * noise.next() * pluck(t, 30);
        });
        add(out, rate, 0.05f, 0.3f,
            [](float t) { return 0.2f * (sine(1568, t) + 0.5f * sine(2350, t)) * pluck(t, 12); });
    } else if (name == "death") {
        add(out, rate, 0, 0.7f, [](float t) {
            const float hz = 600 * std::exp(-t * 2.0f) * (1 + 0.03f * sine(9, t));
            return 0.4f * triangle(hz, t) * note(t, 0.7f) * (1.0f - t / 0.7f);
        });
    } else if (name == "victory") {
        const float keys[] = {523, 659, 784, 1047};
        for (int i = 0; i < 4; ++i) {
            add(out, rate, 0.12f * static_cast<float>(i), 0.2f,
                [=](float t) { return 0.25f * softSquare(keys[i], t) * pluck(t, 10); });
        }
        add(out, rate, 0.48f, 0.8f, [=](float t) {
            float chord = 0.0f;
            for (float k : keys) {
                chord += sine(k, t);
            }
            return 0.12f * chord * pluck(t, 3.5f);
        });
    } else if (name == "coins") {
        const float keys[] = {988, 1319};
        for (int i = 0; i < 2; ++i) {
            add(out, rate, 0.08f * static_cast<float>(i), 0.4f, [=](float t) {
                return 0.3f * (sine(keys[i], t) + 0.4f * sine(keys[i] * 2.76f, t)) * pluck(t, 9);
            });
        }
    } else if (name == "spin") {
        float at = 0.0f;
        for (int i = 0; i < 24; ++i) {
            add(out, rate, at, 0.02f, [&](float t) {
                return 0.35f * (0.6f * noise.next() + sine(2600, t)) * pluck(t, 300);
            });
            at += 0.025f + 0.004f * static_cast<float>(i); // the ratchet slows down
        }
    } else if (name == "timeout") {
        for (int i = 0; i < 2; ++i) {
            add(out, rate, 0.25f * static_cast<float>(i), 0.15f,
                [](float t) { return 0.25f * softSquare(880, t) * note(t, 0.15f); });
        }
    } else if (name == "music") {
        out = music(rate);
    } else {
        add(out, rate, 0, 0.08f, [](float t) { return 0.3f * sine(660, t) * pluck(t, 40); });
    }
    return out;
}
} // namespace

std::vector<std::string> synthesizedClipNames() {
    return {"buttonclick", "food",  "killinfo", "leading", "gank", "death",
            "victory",     "coins", "spin",     "timeout", "music"};
}

std::vector<float> synthesizeClip(const std::string& name, int sampleRate) {
    std::vector<float> samples = make(name, sampleRate);
    for (float& s : samples) {
        s = std::clamp(s, -1.0f, 1.0f);
    }
    return samples;
}

} // namespace throng

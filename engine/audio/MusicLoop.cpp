#include "engine/audio/MusicLoop.hpp"

#include "engine/audio/SynthVoices.hpp"

#include <array>
#include <cmath>
#include <memory>

namespace throng {

namespace {
using namespace synth;

constexpr float kBeat = kMusicBeatSeconds;
constexpr float kBar = 4 * kBeat;
constexpr float kEighth = kBeat / 2;

// C, G over B, A minor, F, then C, G, F, G: the bass walks down and the last bar leans back
// into the first.
struct Bar {
    std::array<int, 3> pad; // close voicing around middle C
    int bass;               // the bass note, an octave above the lowest a small speaker loses
};
constexpr std::array<Bar, kMusicBars> kBars = {{
    {{60, 64, 67}, 48},
    {{59, 62, 67}, 47},
    {{60, 64, 69}, 45},
    {{60, 65, 69}, 41},
    {{60, 64, 67}, 48},
    {{59, 62, 67}, 43},
    {{60, 65, 69}, 41},
    {{59, 62, 67}, 43},
}};

float barStart(int bar) {
    return kBar * static_cast<float>(bar);
}

// A warm pad: two slightly detuned voices per note, a slow swell, and a fall that ends on the
// bar line, where the next chord swells in: a player lifting off and pressing the next chord.
void addPad(Track& track, int bar) {
    constexpr float fall = 0.35f;
    for (int key : kBars[static_cast<std::size_t>(bar)].pad) {
        const float hz = midi(key);
        track.add(barStart(bar), kBar, [hz](float t) {
            const float swell = std::min(1.0f, t / 0.2f);
            const float tail = std::clamp((kBar - t) / fall, 0.0f, 1.0f);
            const float tone =
                sine(hz * 0.9977f, t) + sine(hz * 1.0023f, t) + 0.15f * sine(2 * hz, t);
            return 0.05f * tone * swell * tail * tail;
        });
    }
}

void addBass(Track& track, int bar) {
    const int root = kBars[static_cast<std::size_t>(bar)].bass;
    // Beat one held, a push on the "and" of two, beat three, and the fifth leading on.
    struct Hit {
        float at;
        float length;
        int key;
    };
    const std::array<Hit, 4> hits = {{{0.0f, 0.7f, root},
                                      {0.75f, 0.22f, root + 12},
                                      {1.0f, 0.7f, root},
                                      {1.75f, 0.22f, root + 7}}};
    for (const Hit& hit : hits) {
        const float hz = midi(hit.key);
        const float length = hit.length;
        track.add(barStart(bar) + hit.at, length, [hz, length](float t) {
            const float tone = sine(hz, t) + 0.4f * sine(2 * hz, t) + 0.15f * sine(3 * hz, t);
            return 0.2f * tone * std::min(1.0f, t / 0.005f) * std::exp(-t * 3.0f) *
                   note(t, length, 0.02f);
        });
    }
}

// Eighth notes over the chord an octave up; the second half of the tune climbs a step higher
// in the pattern, so the two halves are told apart.
void addArpeggio(Track& track, int bar) {
    const std::array<int, 3>& pad = kBars[static_cast<std::size_t>(bar)].pad;
    const std::array<int, 4> tones = {pad[0] + 12, pad[1] + 12, pad[2] + 12, pad[0] + 24};
    constexpr std::array<int, 8> firstHalf = {0, 1, 2, 3, 2, 1, 2, 1};
    constexpr std::array<int, 8> secondHalf = {1, 2, 3, 2, 1, 2, 3, 0};
    const std::array<int, 8>& pattern = bar < kMusicBars / 2 ? firstHalf : secondHalf;
    for (int step = 0; step < 8; ++step) {
        const float hz =
            midi(tones[static_cast<std::size_t>(pattern[static_cast<std::size_t>(step)])]);
        const float accent = step % 2 == 0 ? 1.0f : 0.7f;
        track.add(barStart(bar) + kEighth * static_cast<float>(step), 0.4f, [=](float t) {
            return 0.07f * accent * bell(hz, t) * pluck(t, 9.0f) * note(t, 0.4f, 0.02f);
        });
    }
}

void addKick(Track& track, float at) {
    auto glide = std::make_shared<Glide>(track.rate());
    track.add(at, 0.3f, [glide](float t) {
        return 0.35f * glide->next(45.0f + 90.0f * std::exp(-t * 30.0f)) * pluck(t, 14.0f) *
               note(t, 0.3f, 0.02f);
    });
}

void addSnare(Track& track, float at, float level, std::uint32_t seed) {
    auto noise = std::make_shared<Noise>(seed);
    track.add(at, 0.18f, [noise, level](float t) {
        // Two noise draws averaged: the hiss loses its top and sounds like a brushed skin.
        const float hiss = 0.5f * (noise->next() + noise->next());
        return level * (hiss * pluck(t, 22.0f) + 0.5f * sine(190.0f, t) * pluck(t, 30.0f)) *
               note(t, 0.18f, 0.01f);
    });
}

void addHat(Track& track, float at, float level, std::uint32_t seed) {
    auto noise = std::make_shared<Noise>(seed);
    auto previous = std::make_shared<float>(0.0f);
    track.add(at, 0.06f, [noise, previous, level](float t) {
        // The difference of successive draws keeps only the hiss's top: a closed hat.
        const float n = noise->next();
        const float high = n - *previous;
        *previous = n;
        return level * high * pluck(t, 45.0f) * note(t, 0.06f, 0.005f);
    });
}

void addDrums(Track& track, int bar) {
    const float at = barStart(bar);
    const auto seed = static_cast<std::uint32_t>(bar * 16);
    addKick(track, at);
    addKick(track, at + 2 * kBeat);
    addSnare(track, at + kBeat, 0.12f, seed + 1);
    addSnare(track, at + 3 * kBeat, 0.12f, seed + 2);
    for (int step = 0; step < 8; ++step) {
        const float level = step % 2 == 1 ? 0.05f : 0.025f;
        addHat(track, at + kEighth * static_cast<float>(step), level,
               seed + 3 + static_cast<std::uint32_t>(step));
    }
    if (bar == kMusicBars - 1) {
        // A light roll into the top of the loop.
        addSnare(track, at + 3.5f * kBeat, 0.07f, seed + 12);
        addSnare(track, at + 3.75f * kBeat, 0.09f, seed + 13);
    }
}
} // namespace

std::vector<float> synthesizeMusicLoop(int sampleRate) {
    Track track(sampleRate, kMusicLoopSeconds);
    for (int bar = 0; bar < kMusicBars; ++bar) {
        addPad(track, bar);
        addBass(track, bar);
        addArpeggio(track, bar);
        addDrums(track, bar);
    }
    return track.take(0.9f);
}

} // namespace throng

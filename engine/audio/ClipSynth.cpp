#include "engine/audio/ClipSynth.hpp"

#include "engine/audio/MusicLoop.hpp"
#include "engine/audio/SynthVoices.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace throng {

namespace {
using namespace synth;

// A soft wooden tick: two inharmonic partials and a two-millisecond breath of noise. Short and
// dry, so a run of presses never smears.
void buttonClick(Track& track) {
    auto noise = std::make_shared<Noise>(7u);
    track.add(0, 0.05f, [noise](float t) {
        const float breath = t < 0.002f ? noise->next() * note(t, 0.002f, 0.0005f) : 0.0f;
        return 0.6f * sine(1250, t) * pluck(t, 90) + 0.25f * sine(3100, t) * pluck(t, 160) +
               0.3f * breath;
    });
}

// A round little gulp rising a musical ninth: the commonest sound of a match, so it is short
// and soft and sits under everything else.
void eat(Track& track) {
    auto glide = std::make_shared<Glide>(track.rate());
    track.add(0, 0.12f, [glide](float t) {
        const float hz = 420.0f * std::pow(2.3f, std::min(1.0f, t / 0.06f));
        const float body = glide->next(hz);
        const float octave = 1.0f - 2.0f * body * body; // the second harmonic, no offset
        return (body + 0.2f * octave) * pluck(t, 30) * note(t, 0.12f, 0.01f);
    });
}

// Three struck notes climbing a major chord, with a high shimmer over the last.
void sizeUp(Track& track) {
    constexpr std::array<float, 3> keys = {659.3f, 784.0f, 1046.5f};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const float hz = keys[i];
        track.add(0.06f * static_cast<float>(i), 0.45f,
                  [hz](float t) { return bell(hz, t) * pluck(t, 9) * note(t, 0.45f, 0.02f); });
    }
    track.add(0.12f, 0.4f, [](float t) {
        return 0.25f * sine(2093, t) * (1 + 0.3f * sine(11, t)) * pluck(t, 8) * note(t, 0.4f);
    });
}

// A short fanfare: a pickup chord and a held one with a touch of vibrato.
void takeTheLead(Track& track) {
    track.add(0, 0.1f, [](float t) {
        return 0.5f * (softSquare(784, t) + 0.7f * softSquare(587.3f, t)) * note(t, 0.1f);
    });
    track.add(0.1f, 0.5f, [](float t) {
        const float wobble = 1 + 0.006f * sine(6, t) * std::min(1.0f, t / 0.15f);
        const float chord = softSquare(1046.5f * wobble, t) + 0.7f * softSquare(784 * wobble, t) +
                            0.5f * sine(523.3f, t);
        return 0.5f * chord * std::min(1.0f, t / 0.01f) * std::exp(-t * 3.5f) * note(t, 0.5f);
    });
}

// A punch: a falling thump, a crack of noise, and a bright ring on top to say "got one".
void gank(Track& track) {
    auto glide = std::make_shared<Glide>(track.rate());
    auto noise = std::make_shared<Noise>(99u);
    track.add(0, 0.35f, [glide, noise](float t) {
        const float thump = glide->next(45.0f + 120.0f * std::exp(-t * 18.0f)) * pluck(t, 9);
        const float crack = 0.5f * noise->next() * pluck(t, 40);
        return (thump + crack) * note(t, 0.35f, 0.02f);
    });
    track.add(0.03f, 0.45f, [](float t) {
        return 0.35f * (bell(1568, t) + 0.5f * sine(2349, t) * std::exp(-t * 10.0f)) * pluck(t, 8) *
               note(t, 0.45f, 0.02f);
    });
}

// A muted horn sighing down three semitones and sagging on the last, long note.
void death(Track& track) {
    constexpr std::array<float, 3> falling = {392.0f, 370.0f, 349.2f};
    auto horn = [](float hz, float t) {
        return sine(hz, t) + 0.5f * sine(2 * hz, t) + 0.25f * sine(3 * hz, t);
    };
    for (std::size_t i = 0; i < falling.size(); ++i) {
        const float hz = falling[i];
        track.add(0.24f * static_cast<float>(i), 0.22f,
                  [=](float t) { return horn(hz, t) * note(t, 0.22f, 0.02f); });
    }
    auto glide = std::make_shared<Glide>(track.rate());
    track.add(0.72f, 0.8f, [glide](float t) {
        const float hz = 329.6f * (1 + 0.015f * sine(5, t) * t) * (1 - 0.06f * t * t);
        const float p = glide->next(hz);
        return (p + 0.4f * p * p * p) * (1 - t / 0.8f) * note(t, 0.8f, 0.02f);
    });
}

void victory(Track& track) {
    constexpr std::array<float, 4> keys = {523.3f, 659.3f, 784.0f, 1046.5f};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const float hz = keys[i];
        track.add(0.12f * static_cast<float>(i), 0.2f,
                  [hz](float t) { return softSquare(hz, t) * pluck(t, 10); });
    }
    track.add(0.48f, 0.8f, [keys](float t) {
        float chord = 0.0f;
        for (float k : keys) {
            chord += sine(k, t);
        }
        return 0.5f * chord * pluck(t, 3.5f) * note(t, 0.8f, 0.03f);
    });
}

void coins(Track& track) {
    constexpr std::array<float, 2> keys = {987.8f, 1318.5f};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const float hz = keys[i];
        track.add(0.08f * static_cast<float>(i), 0.4f, [hz](float t) {
            return (sine(hz, t) + 0.4f * sine(hz * 2.76f, t)) * pluck(t, 9) * note(t, 0.4f);
        });
    }
}

// A ratchet that slows down, as the wheel does.
void spin(Track& track) {
    auto noise = std::make_shared<Noise>(5u);
    float at = 0.0f;
    for (int i = 0; i < 24; ++i) {
        track.add(at, 0.02f, [noise](float t) {
            return (0.6f * noise->next() + sine(2600, t)) * pluck(t, 300) * note(t, 0.02f, 0.002f);
        });
        at += 0.025f + 0.004f * static_cast<float>(i);
    }
}

void timeout(Track& track) {
    for (int i = 0; i < 2; ++i) {
        track.add(0.25f * static_cast<float>(i), 0.15f,
                  [](float t) { return softSquare(880, t) * note(t, 0.15f); });
    }
}

void blip(Track& track) {
    track.add(0, 0.08f, [](float t) { return sine(660, t) * pluck(t, 40) * note(t, 0.08f); });
}

// Each sound's loudest sample. The mix is planned from these: the click is played at a fifth
// to a third by the screens, the bite at full volume hundreds of times a match, the rarer
// moments stand above it.
struct Recipe {
    const char* name;
    void (*build)(Track&);
    float peak;
};
constexpr std::array<Recipe, 10> kRecipes = {{
    {"buttonclick", buttonClick, 0.9f},
    {"food", eat, 0.3f},
    {"killinfo", sizeUp, 0.45f},
    {"leading", takeTheLead, 0.45f},
    {"gank", gank, 0.6f},
    {"death", death, 0.42f},
    {"victory", victory, 0.5f},
    {"coins", coins, 0.45f},
    {"spin", spin, 0.4f},
    {"timeout", timeout, 0.45f},
}};
constexpr const char* kMusic = "music";
} // namespace

std::vector<std::string> synthesizedClipNames() {
    std::vector<std::string> names;
    names.reserve(kRecipes.size() + 1);
    for (const Recipe& recipe : kRecipes) {
        names.emplace_back(recipe.name);
    }
    names.emplace_back(kMusic);
    return names;
}

bool isLoopClip(const std::string& name) {
    return name == kMusic;
}

std::vector<float> synthesizeClip(const std::string& name, int sampleRate) {
    if (isLoopClip(name)) {
        return synthesizeMusicLoop(sampleRate);
    }
    Track track(sampleRate);
    const auto* recipe = std::find_if(kRecipes.begin(), kRecipes.end(),
                                      [&](const Recipe& r) { return name == r.name; });
    if (recipe == kRecipes.end()) {
        blip(track);
        return track.take(0.3f);
    }
    recipe->build(track);
    return track.take(recipe->peak);
}

} // namespace throng

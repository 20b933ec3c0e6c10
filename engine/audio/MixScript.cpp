/*
 * Writes a repeatable minute of match sounds as a cue list, and plays such a list through a Mixer
 * into a sample buffer. busyMatchMinute adds its cues group by group through Scripter, which owns
 * the random generator and the bite count, and then sorts them by time. renderMix walks the sorted
 * list once, alternating between starting the cues that are due and mixing one block.
 */
#include "engine/audio/MixScript.hpp"

#include "engine/audio/Mixer.hpp"

#include <algorithm>
#include <cstddef>
#include <random>

namespace throng {

namespace {
// The game's own call volumes: the music source at a tenth, screen clicks at 0.3.
constexpr float kMusicVolume = 0.1f;
constexpr float kClickVolume = 0.3f;

class Scripter {
  public:
    explicit Scripter(std::uint32_t seed) : random_(seed) {}

    float uniform(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random_);
    }
    void cue(float at, const std::string& clip, float volume, float pan = 0.0f) {
        script.cues.push_back({at, clip, volume, pan});
    }
    // A bite somewhere on screen, at the volume its distance from the camera gives.
    void bite(float at) {
        cue(at, "food", uniform(0.33f, 1.0f), uniform(-0.6f, 0.6f));
        ++bites_;
        // Size-ups come at bites 3, 6, 12, 24 and so on. Bites count in the order they are added,
        // not by their time in the script.
        if (bites_ == nextSizeUp_) {
            cue(at, "killinfo", 1.0f);
            nextSizeUp_ *= 2;
        }
    }

    MixScript script;

  private:
    std::mt19937 random_;
    int bites_ = 0;
    int nextSizeUp_ = 3;
};
} // namespace

MixScript busyMatchMinute(std::uint32_t seed) {
    Scripter s(seed);
    s.script.seconds = 60.0f;
    s.cue(0.3f, "buttonclick", kClickVolume);
    s.cue(0.6f, "buttonclick", kClickVolume);
    // Bites a few times a second, and a sweep through a batch of food every few seconds.
    for (float at = 1.0f; at < 57.0f; at += s.uniform(0.1f, 0.5f)) {
        s.bite(at);
    }
    for (float sweep = 4.0f; sweep < 56.0f; sweep += s.uniform(5.0f, 8.0f)) {
        for (int i = 0; i < 20; ++i) {
            s.bite(sweep + s.uniform(0.0f, 1.2f));
        }
    }
    for (float at : {14.0f, 41.0f}) {
        s.cue(at, "leading", 1.0f);
    }
    for (float at : {20.0f, 21.2f, 35.0f, 49.5f, 50.3f, 51.0f}) {
        s.cue(at, "gank", 1.0f, s.uniform(-0.3f, 0.3f));
    }
    for (int i = 0; i < 200; ++i) {
        s.bite(30.0f);
    }
    s.cue(57.5f, "death", 1.0f);
    s.cue(59.0f, "buttonclick", kClickVolume);
    // The sort is stable, so a size-up stays behind the bite that brought it although both have
    // the same time.
    std::stable_sort(s.script.cues.begin(), s.script.cues.end(),
                     [](const MixScript::Cue& a, const MixScript::Cue& b) { return a.at < b.at; });
    return s.script;
}

std::vector<float> renderMix(const MixScript& script, int sampleRate, int blockFrames) {
    Mixer mixer(sampleRate);
    // Only the address matters, so the variable must stay put for the whole render.
    const int music = 0; // the key of the one music source
    const auto total = static_cast<std::size_t>(script.seconds * static_cast<float>(sampleRate));
    std::vector<float> out(2 * total, 0.0f);
    auto next = script.cues.begin();
    for (std::size_t frame = 0; frame < total; frame += static_cast<std::size_t>(blockFrames)) {
        const float now = static_cast<float>(frame) / static_cast<float>(sampleRate);
        // Repeating this each block does not restart the tune: the same key and clip continue the
        // voice already playing.
        mixer.setSource(&music, "music", kMusicVolume, script.music, true);
        // A cue starts with the first block that begins at or after its time: with 1024 frames at
        // 48000 a second, a cue at 0.3 s sounds from 0.32 s. The list must be in time order, as a
        // late cue holds back those behind it.
        for (; next != script.cues.end() && next->at <= now; ++next) {
            mixer.playOnce(next->clip, next->volume, next->pan);
        }
        // The last block is cut short so that it ends with the buffer.
        const auto frames = static_cast<int>(
            std::min<std::size_t>(static_cast<std::size_t>(blockFrames), total - frame));
        mixer.mix(out.data() + 2 * frame, frames);
    }
    return out;
}

} // namespace throng

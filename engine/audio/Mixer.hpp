#pragma once
#include "engine/audio/MasterBus.hpp"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace throng {

// Mixes the playing sounds into stereo. The game thread starts one-shots and drives looping
// sources; the audio device's thread pulls mixed samples. The lock is held only while the short
// list of voices is changed or rendered.
//
// A match can ask for a bite many times a second, so each clip may sound only a few copies at
// once (a new one takes the place of the oldest, which fades out in a few milliseconds rather
// than stopping dead), every one-shot is played a shade higher or lower and softer or louder
// than the last so repeats do not drone, and the master bus ducks the music under effects and
// limits the sum. Sources are the music: they play as they are, under the effects.
class Mixer {
  public:
    // `variationSeed` seeds the mixer's own generator for the small pitch and volume changes;
    // the game's generator is never drawn from here.
    explicit Mixer(int sampleRate, std::uint32_t variationSeed = 0x5eedu);

    int sampleRate() const { return sampleRate_; }
    // Makes the clip for `name` (synthesised on first use) ready to play.
    void prepare(const std::string& name);
    // `pan` -1 left .. 1 right.
    void playOnce(const std::string& name, float volume, float pan);
    // A looping or one-shot source owned by `key` (an AudioSource): started when it first
    // plays, restarted when its clip changes, stopped when not playing. A change of volume
    // (the music switched off or on) glides there over kSourceGlideSeconds instead of jumping.
    void setSource(const void* key, const std::string& name, float volume, bool playing, bool loop);
    // Writes `frames` stereo frames (left, right interleaved); silence when nothing plays.
    void mix(float* stereo, int frames);

    // Voices sounding on, not counting copies fading out after they gave up their place.
    int voiceCount() const;
    int copiesOf(const std::string& name) const;
    // How many copies of the clip may sound at once.
    static int copiesAllowed(const std::string& name);
    static constexpr int kMaxVoices = 32;
    // The music sources' level against the effects: the game's music volume (a tenth) is
    // meant as a bed under full-volume effects.
    static constexpr float kMusicBusGain = 3.0f;
    // How long a source takes to reach a new volume: a quick fade, not a cut.
    static constexpr float kSourceGlideSeconds = 0.25f;

  private:
    using Clip = std::shared_ptr<const std::vector<float>>;
    struct Voice {
        Clip clip;
        std::string name;
        double position = 0.0;
        float step = 1.0f; // samples read per frame: the pitch
        float volume = 1.0f;
        // Where a source's volume is gliding to, by `glideStep` a frame for `glideLeft` frames.
        float target = 1.0f;
        float glideStep = 0.0f;
        int glideLeft = 0;
        float pan = 0.0f;
        bool loop = false;
        const void* source = nullptr;
        bool music = false; // started by a source: mixed on the music bus
        int fadeLeft = -1;  // frames left of a fade-out; -1 while not fading
    };
    Clip clipFor(const std::string& name);
    float vary();
    // Makes room for one more copy of `name`; called with the lock held.
    void makeRoomFor(const std::string& name);
    void giveUp(std::vector<Voice>::iterator voice);
    void render(Voice& voice, float* bus, int frames) const;

    int sampleRate_;
    int fadeFrames_;
    int glideFrames_;
    std::uint32_t variation_;
    std::unordered_map<std::string, Clip> clips_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_; // in the order they started
    std::vector<float> effects_;
    std::vector<float> music_;
    MasterBus master_;
};

} // namespace throng

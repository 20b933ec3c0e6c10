#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace throng {

// Mixes the playing sounds into stereo. The game thread starts one-shots and drives looping
// sources; the audio device's thread pulls mixed samples. The lock is held only to copy or
// advance the short list of voices.
class Mixer {
  public:
    explicit Mixer(int sampleRate);

    int sampleRate() const { return sampleRate_; }
    // Makes the clip for `name` (synthesised on first use) ready to play.
    void prepare(const std::string& name);
    // `pan` -1 left .. 1 right.
    void playOnce(const std::string& name, float volume, float pan);
    // A looping or one-shot source owned by `key` (an AudioSource): started when it first
    // plays, restarted when its clip changes, its volume followed, stopped when not playing.
    void setSource(const void* key, const std::string& name, float volume, bool playing, bool loop);
    // Adds nothing for silence: writes `frames` stereo frames (left, right interleaved).
    void mix(float* stereo, int frames);

    int voiceCount() const;
    static constexpr int kMaxVoices = 32;

  private:
    using Clip = std::shared_ptr<const std::vector<float>>;
    struct Voice {
        Clip clip;
        std::string name;
        std::size_t position = 0;
        float volume = 1.0f;
        float pan = 0.0f;
        bool loop = false;
        const void* source = nullptr;
    };
    Clip clipFor(const std::string& name);

    int sampleRate_;
    std::unordered_map<std::string, Clip> clips_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
};

} // namespace throng

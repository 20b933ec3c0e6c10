#pragma once
#include "engine/audio/Mixer.hpp"
#include "engine/core/System.hpp"
#include "engine/scene/Audio.hpp"

#include <cstdint>
#include <memory>

namespace throng {

class Engine;

// Sound through SDL's audio device. Opens the default device when it is made; without one
// (no sound card, SDL_AUDIODRIVER=dummy, a server that refuses) it says so in the log once and
// the game runs silent. One-shots are panned by where they sit on screen and fade a little
// with distance from the camera.
class SdlAudio : public EngineSystem, public AudioOut {
  public:
    explicit SdlAudio(Engine& engine);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool hasDevice() const { return device_ != 0; }
    Mixer& mixer() { return *mixer_; }

    void playOnce(const Sound& sound, Vec3 position, float volume) override;
    void setSourceState(const void* source, const Sound& sound, float volume, bool playing,
                        bool loop) override;

  private:
    Engine& engine_;
    std::unique_ptr<Mixer> mixer_;
    std::uint32_t device_ = 0;
    bool subsystemStarted_ = false;
};

} // namespace throng

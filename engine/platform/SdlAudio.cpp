/*
 * Feeds a software mixer to SDL: the constructor prepares clips, opens the device and starts it,
 * after which SDL's audio thread pulls stereo frames from the mixer while the game's calls change
 * what it plays. Both sides share that one mixer object, whose address the device holds until it
 * is closed. With no device the play calls return early, so callers need no check of their own.
 */
#include "engine/platform/SdlAudio.hpp"

#include "engine/audio/ClipSynth.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/platform/QuietAlsa.hpp"

#include <SDL.h>
#include <algorithm>

namespace throng {

namespace {
constexpr int kRate = 44100;

// One stereo frame is two floats, 8 bytes, so a request of 8192 bytes asks the mixer for 1024
// frames.
void pull(void* userdata, Uint8* stream, int bytes) {
    auto* mixer = static_cast<Mixer*>(userdata);
    mixer->mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}
} // namespace

SdlAudio::SdlAudio(Engine& engine) : engine_(engine), mixer_(std::make_unique<Mixer>(kRate)) {
    // Made before the device opens, so the first frames do not stall on synthesis.
    for (const std::string& name : synthesizedClipNames()) {
        mixer_->prepare(name);
    }
    silenceAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine_.log().warn(std::string("no audio (") + SDL_GetError() + "); the game runs silent");
        return;
    }
    subsystemStarted_ = true;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = pull;
    want.userdata = mixer_.get();
    SDL_AudioSpec got{};
    // Allowing no changes makes SDL convert for the hardware, so the mixer can rely on kRate and
    // stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (device_ == 0) {
        engine_.log().warn(std::string("no audio device (") + SDL_GetError() +
                           "); the game runs silent");
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
    if (device_ != 0) {
        // Closing ends the callbacks, which must happen before mixer_ is destroyed.
        SDL_CloseAudioDevice(device_);
    }
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudio::playOnce(const Sound& sound, Vec3 position, float volume) {
    // A switched-off sound arrives at volume 0: it takes no voice from those that are heard.
    if (device_ == 0 || !sound.valid() || volume <= 0.0f) {
        return;
    }
    float pan = 0.0f;
    float gain = 1.0f;
    if (Camera* camera = Camera::main(engine_)) {
        const Vec3 screen = camera->worldToScreenPoint(position);
        const float width = std::max(1.0f, engine_.screenSize().x);
        // A point a quarter of the way across gives 0.25 * 2 - 1 = -0.5, panned to -0.3; one with
        // z at or below 0 stays centred.
        if (screen.z > 0.0f) {
            pan = std::clamp((screen.x / width) * 2.0f - 1.0f, -1.0f, 1.0f) * 0.6f;
        }
        // At 100 units the gain is 1 - 70 / 140 = 0.5.
        const float d = distance(position, camera->transform().position());
        // Full volume over the play area; farther sounds fade to a third.
        gain = std::clamp(1.0f - (d - 30.0f) / 140.0f, 0.33f, 1.0f);
    }
    mixer_->playOnce(sound.name, volume * gain, pan);
}

void SdlAudio::setSourceState(const void* source, const Sound& sound, float volume, bool playing,
                              bool loop) {
    if (device_ == 0) {
        return;
    }
    mixer_->setSource(source, sound.name, volume, playing && sound.valid(), loop);
}

} // namespace throng

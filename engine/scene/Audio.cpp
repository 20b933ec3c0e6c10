/*
 * Forwards one-shot sounds to the backend at once, while play and stop on a source only set a flag
 * that onFrame passes on.
 */
#include "engine/scene/Audio.hpp"

#include "engine/core/Engine.hpp"

namespace throng {

void playClipAtPoint(Engine& engine, const Sound& sound, Vec3 position, float volume) {
    if (!sound.valid()) {
        return;
    }
    if (AudioOut* out = engine.system<AudioOut>()) {
        out->playOnce(sound, position, volume);
    }
}

void AudioSource::play() {
    playing_ = true;
}

void AudioSource::stop() {
    playing_ = false;
}

void AudioSource::onStart() {
    if (playOnStart) {
        playing_ = true;
    }
}

void AudioSource::onFrame() {
    if (AudioOut* out = engine().system<AudioOut>()) {
        out->setSourceState(this, clip, volume, playing_, loop);
    }
}

void AudioSource::onDisable() {
    if (AudioOut* out = engine().system<AudioOut>()) {
        // Reports silence but leaves playing_ as it is, so a later onFrame resumes a source that
        // was playing.
        out->setSourceState(this, clip, volume, false, loop);
    }
}

} // namespace throng

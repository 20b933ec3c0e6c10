/*
 * Plays interface sounds after asking the save for the sound setting on every call, so a changed
 * setting counts from the next sound on.
 */
#include "meta/SoundManager.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "meta/SaveLoad.hpp"

namespace throng {

namespace {
constexpr float kPressVolume = 0.2f;
} // namespace

void playScreenSound(Engine& engine, const Sound& sound, float volume) {
    if (SaveLoadSystem::SaveLoad::LoadInt(SaveLoadSystem::SaveLine::Sound) != 1) {
        return;
    }
    // Without a main camera the clip plays at the world origin.
    const Camera* camera = Camera::main(engine);
    playClipAtPoint(engine, sound, camera ? camera->transform().position() : Vec3{0.0f}, volume);
}

void SoundManager::ButtonPress() {
    playScreenSound(engine(), button_press, kPressVolume);
}

} // namespace throng

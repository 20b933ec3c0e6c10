#include "meta/SoundManager.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "meta/SaveLoad.hpp"

namespace throng {

namespace {
constexpr float kPressVolume = 0.2f;
} // namespace

void SoundManager::ButtonPress() {
    if (SaveLoadSystem::SaveLoad::LoadInt(SaveLoadSystem::SaveLine::Sound) != 1) {
        return;
    }
    const Camera* camera = Camera::main(engine());
    const Vec3 at = camera ? camera->transform().position() : Vec3{0.0f};
    playClipAtPoint(engine(), button_press, at, kPressVolume);
}

} // namespace throng

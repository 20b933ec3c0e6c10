/*
 * Carries four on/off settings between the save file, the panel's Toggle components and the parts
 * of the engine that act on them. At start-up the save lines fill the fields, and the fields then
 * set the toggles; later a change handler reads its toggle back into the field and saves it. Low
 * detail is passed on to DrawDetail on both paths, while the music volume is set here only by the
 * change handler.
 */
#include "meta/SettingsManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/Audio.hpp"
#include "engine/scene/DrawDetail.hpp"
#include "engine/ui/Ui.hpp"
#include "meta/SaveLoad.hpp"

#include <string>

namespace throng {

namespace SaveLine = SaveLoadSystem::SaveLine;
using SaveLoadSystem::SaveLoad;

namespace {

Toggle* toggleOn(const Ref<SceneObject>& holder) {
    return holder ? holder->get<Toggle>() : nullptr;
}

void setSwitch(const Ref<SceneObject>& holder, bool on) {
    if (Toggle* toggle = toggleOn(holder)) {
        // May raise the switch's change event, which saves the same value again.
        toggle->setIsOn(on);
    }
}

} // namespace

void SettingsManager::onStart() {
    const int soundLine = SaveLoad::LoadInt(SaveLine::Sound);
    const int musicLine = SaveLoad::LoadInt(SaveLine::Music);
    const int vibraLine = SaveLoad::LoadInt(SaveLine::Vibration);
    sound = soundLine > 0;
    music = musicLine > 0;
    vibra = vibraLine > 0;
    engine().log().write("s " + std::to_string(soundLine) + " m " + std::to_string(musicLine) +
                         " v " + std::to_string(vibraLine));
    setSwitch(snd, sound);
    setSwitch(msc, music);
    setSwitch(vbr, vibra);
    // Loaded before its switch is set, so a change event raised by that call finds field and file
    // in agreement and writes nothing.
    lowDetail = SaveLoad::LoadInt(SaveLine::LowDetail) > 0;
    setSwitch(detail, lowDetail);
    applyLowDetail();
}

void SettingsManager::applyLowDetail() {
    if (DrawDetail* drawing = engine().system<DrawDetail>()) {
        drawing->chosen = lowDetail;
    }
}

int SettingsManager::saveSwitch(const Ref<SceneObject>& toggle, bool& state, int line) {
    GameManager = refTo(engine().find("GameManager"));
    // Without a Toggle the state keeps its old value, and that value is still written.
    if (const Toggle* t = toggleOn(toggle)) {
        state = t->isOn;
    }
    SaveLoad::Save(line, state ? "1" : "0");
    return SaveLoad::LoadInt(line);
}

void SettingsManager::SetSound() {
    engine().log().write("s " + std::to_string(saveSwitch(snd, sound, SaveLine::Sound)));
}

void SettingsManager::SetMusic() {
    const int saved = saveSwitch(msc, music, SaveLine::Music);
    // Must follow saveSwitch, which has just looked GameManager up again.
    if (AudioSource* source = GameManager ? GameManager->get<AudioSource>() : nullptr) {
        source->volume = music ? kMusicVolume : 0.0f;
    }
    engine().log().write("m " + std::to_string(saved));
}

void SettingsManager::SetVibra() {
    engine().log().write("v " + std::to_string(saveSwitch(vbr, vibra, SaveLine::Vibration)));
}

void SettingsManager::SetLowDetail() {
    // Its line lies past the file's usual end: written only once the player turns it on, so a
    // file nobody switched keeps its usual lines.
    if (const Toggle* t = toggleOn(detail)) {
        lowDetail = t->isOn;
    }
    // Switched on and then off, the line goes from "1" to "0"; it is not removed.
    if (lowDetail != (SaveLoad::LoadInt(SaveLine::LowDetail) > 0)) {
        SaveLoad::Save(SaveLine::LowDetail, lowDetail ? "1" : "0");
    }
    applyLowDetail();
}

} // namespace throng

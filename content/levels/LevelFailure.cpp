/*
 * Carries the message of a level that could not be opened back to the menu and shows it there for
 * a while. openLevelFailure puts it on a tagged object that outlives scene loads; each load then
 * moves the stage on, from Broken through Returning to Shown, and time or one more load ends it.
 */
#include "content/levels/LevelFailure.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/Ui.hpp"

namespace throng {

const LevelFailure* LevelFailure::find(const Engine& engine) {
    const SceneObject* holder = engine.findWithTag(kTag);
    return holder ? holder->get<LevelFailure>() : nullptr;
}

void LevelFailure::onSceneLoaded(std::string_view sceneName) {
    switch (stage_) {
    case Stage::Broken:
        // Back before anything of a match can start.
        stage_ = Stage::Returning;
        // The stage is changed before this call, so that the menu's own load is met as Returning
        // and does not ask for the menu again.
        engine().loadScene("Menu");
        return;
    case Stage::Returning:
        if (sceneName == "Menu") {
            stage_ = Stage::Shown;
            showNotice();
        }
        return;
    case Stage::Shown:
        engine().destroy(object());
        return;
    }
}

void LevelFailure::showNotice() {
    // Made once the menu stands, so that it is drawn over the menu's panels.
    SceneObject& notice = engine().createObject("LevelFailureNotice");
    notice.add<UiRect>().place(Vec2{0.5f, 0.0f}, Vec2{0.0f, 90.0f}, Vec2{1100.0f, 110.0f});
    auto& panel = notice.add<Image>();
    panel.color = Color{0.1f, 0.05f, 0.05f, 0.85f};
    panel.rounding = 12.0f;
    SceneObject& line = engine().createObject("Text", &notice);
    line.add<UiRect>().stretch(12.0f);
    auto& text = line.add<Text>();
    text.text = "This arena could not be opened:\n" + message;
    text.color = Color{1.0f, 0.85f, 0.8f, 1.0f};
    text.autoSize = true;
    text.autoSizeMax = 26.0f;
    engine().keepAcrossLoads(notice);
    notice_ = notice.ref();
}

void LevelFailure::onFrame() {
    if (stage_ != Stage::Shown) {
        return;
    }
    shown_ += engine().time().deltaTime;
    if (shown_ >= kShownFor) {
        engine().destroy(object());
    }
}

// The notice is itself kept across loads, so no scene change removes it. Timeout and next load
// both destroy the holder, and the notice goes with it here.
void LevelFailure::onDestroy() {
    engine().destroy(notice_.get());
}

void openLevelFailure(Engine& engine, const std::string& sceneName, const std::string& message) {
    SceneObject& holder = engine.createObject(sceneName + " (broken)");
    holder.setTag(LevelFailure::kTag);
    holder.add<LevelFailure>().message = message;
    engine.keepAcrossLoads(holder);
}

} // namespace throng

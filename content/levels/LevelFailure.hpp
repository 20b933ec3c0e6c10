#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include <string>
#include <string_view>

namespace throng {

class Engine;

// Stands in for an arena whose file cannot be read or is broken. No crowd stands and no match
// starts, so nothing is paid out; the menu comes straight back and shows the reason for a few
// seconds. Headless runs look for it and stop with a failure status.
class LevelFailure : public Component {
  public:
    static constexpr const char* kTag = "LevelFailure";
    // How long the reason stays over the menu, in seconds.
    static constexpr float kShownFor = 8.0f;

    std::string message;

    // The failure of the level being played, when there is one.
    static const LevelFailure* find(const Engine& engine);

    void onSceneLoaded(std::string_view sceneName) override;
    void onFrame() override;
    void onDestroy() override;

  private:
    void showNotice();

    // Broken: the arena's own load; Returning: the menu is on its way; Shown: the reason stands
    // over the menu until its time is up or the next scene load.
    enum class Stage { Broken, Returning, Shown };
    Stage stage_ = Stage::Broken;
    Ref<SceneObject> notice_;
    float shown_ = 0.0f;
};

// Opens the failure in place of the arena `sceneName`; `message` is the line already logged.
void openLevelFailure(Engine& engine, const std::string& sceneName, const std::string& message);

} // namespace throng

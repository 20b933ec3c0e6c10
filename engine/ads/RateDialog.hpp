#pragma once
// The rate-the-app dialog: a modal panel with the game's name, five stars and "Later", built
// from UI scene objects and kept across scene loads while it is up. Found by game code through
// engine.system<RateDialog>().

#include "engine/core/Ref.hpp"
#include "engine/core/System.hpp"

#include <string>

namespace throng {

class Engine;
class SceneObject;

class RateDialog : public EngineSystem {
  public:
    explicit RateDialog(Engine& engine, std::string appName = "Throng");

    // Shows the dialog now, whatever the usual rules for asking would say. Does nothing while
    // it is already up.
    void ForceShow();
    bool isShowing() const { return static_cast<bool>(panel_); }
    // "Later", or a star: the panel goes at the end of the frame.
    void close();

    int timesShown() const { return timesShown_; }
    // The star the player last gave, 1 to 5; 0 before any.
    int rating() const { return rating_; }
    // The panel's root while it is up.
    SceneObject* panel() const { return panel_.get(); }

  private:
    void rate(int stars);

    Engine& engine_;
    std::string appName_;
    Ref<SceneObject> panel_;
    int timesShown_ = 0;
    int rating_ = 0;
};

} // namespace throng

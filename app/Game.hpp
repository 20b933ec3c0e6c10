#pragma once
#include "app/Autoplay.hpp"
#include "app/Options.hpp"
#include "engine/core/Engine.hpp"

#include <memory>
#include <string>

namespace throng {

// One run of the game: the engine with its backends and the game's content, started the way
// a player starts it (the menu first).
class Game {
  public:
    explicit Game(const RunOptions& options);

    Engine& engine() { return *engine_; }
    // Loads "Menu" and, when the command line named another scene, that one after the menu's
    // first frame. False (with a message on standard error) when the scene is unknown or the
    // content folder was not found.
    bool start();
    // Runs frames of `frameTime` until `frames` are done, the game quits or a level fails to
    // open.
    void runHeadless(long long frames, float frameTime);
    // True when the autoplay bot found no player's crowd to play and ended the run.
    bool autoplayFoundNothing() const { return bot_ && bot_->foundNothingToPlay(); }

  private:
    void startAutoplay();

    RunOptions options_;
    std::unique_ptr<Engine> engine_;
    // Why the content folder could not be used; empty when it was.
    std::string contentError_;
    Ref<Autoplay> bot_;
};

// The whole run from parsed options; the process exit status (1 without a usable content
// folder).
int runGame(const RunOptions& options);

} // namespace throng

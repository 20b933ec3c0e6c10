#pragma once
#include "app/Autoplay.hpp"
#include "app/LogRoute.hpp"
#include "app/Options.hpp"
#include "app/PauseControl.hpp"
#include "app/ReplayPlayer.hpp"
#include "app/ReplayRecorder.hpp"
#include "engine/core/Engine.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace throng {

// One run of the game: the engine with its backends and the game's content, started the way
// a player starts it (the menu first).
class Game {
  public:
    explicit Game(const RunOptions& options);

    Engine& engine() { return *engine_; }
    // Where this run's log lines go (app/LogRoute.hpp).
    LogRoute& logRoute() { return logRoute_; }
    // Loads "Menu" and, when the command line named another scene, that one after the menu's
    // first frame. False (with an error line in the log) when the scene is unknown or the
    // content folder was not found.
    bool start();
    // Runs frames of `frameTime` until `frames` are done, the run is over, a level fails to
    // open or the watched moment is due.
    void runHeadless(long long frames, float frameTime, MomentWatch* moment = nullptr);
    // True when the autoplay bot found no player's crowd to play and ended the run.
    bool autoplayFoundNothing() const { return bot_ && bot_->foundNothingToPlay(); }
    // The pause panel's keeper, made by `start` in every run: a headless replay of a window
    // run holds the same objects and pauses where the player pressed Escape.
    PauseControl* pauseControl() { return pause_.get(); }
    // One frame, the way every run makes them: a replay's presses and frame time go in first,
    // a recording takes down what the frame was given.
    void step(float frameTime);
    // A replay sets the engine's screen size: its world runs at the recorded screen, whatever
    // the window's size (the window shows that screen fitted in).
    bool replaying() const { return player_ != nullptr; }
    // False once the game quit or the replay has played its last frame.
    bool running() const;
    // Closes the run: a recording gets its end line; a replay prints what it reached and
    // compares it with the recording. The exit status: kExitFailed when the replay went another
    // way.
    int finish();

  private:
    // A replay's own data folder, holding the save file as the recording found it, removed
    // with the run.
    class ScratchFolder {
      public:
        ScratchFolder() = default;
        // Holds `path` (empty: none) from now on; called once, on a folder holding none.
        void take(std::filesystem::path path) { path_ = std::move(path); }
        ScratchFolder(const ScratchFolder&) = delete;
        ScratchFolder& operator=(const ScratchFolder&) = delete;
        ~ScratchFolder();
        const std::filesystem::path& path() const { return path_; }

      private:
        std::filesystem::path path_;
    };

    // Makes the data folder and takes it for this run; a second copy on it plays unsaved.
    void claimDataFolder();
    void startAutoplay();
    bool startRecording();

    RunOptions options_;
    // Why the replay could not be read; empty when there is none or it was read.
    std::string replayError_;
    // Declared before the engine, so gone after it: the input hooks and the bot reach them
    // until the engine ends.
    std::unique_ptr<ReplayPlayer> player_;
    std::unique_ptr<ReplayRecorder> recorder_;
    ScratchFolder scratch_;
    // Made before the engine and gone after it: the engine logs until its last backend ends.
    LogRoute logRoute_;
    std::unique_ptr<Engine> engine_;
    // Why the content folder could not be used; empty when it was.
    std::string contentError_;
    Ref<Autoplay> bot_;
    Ref<PauseControl> pause_;
};

// What every run checks before it starts (a --screenshot without the window, the content
// folder, a data folder the system will never make, an unreadable replay); an exit status,
// with one line on standard error, when the run must not start. Fills in the content folder
// found.
std::optional<int> prepareRun(RunOptions& options);

// The whole run from parsed options; the process exit status (app/ExitStatus.hpp).
int runGame(const RunOptions& options);

} // namespace throng

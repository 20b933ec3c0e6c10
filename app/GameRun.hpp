#pragma once
#include "app/Game.hpp"
#include "app/Options.hpp"
#include "app/PictureMoment.hpp"
#include "app/RunLoop.hpp"

namespace throng {

// What every run of the game holds, in a window or not: the options it was started with, the
// game, and the watch on --until's moment.
class GameRun : public RunLoop {
  public:
    explicit GameRun(const RunOptions& options)
        : options_(options), game_(options), moment_(options.until) {}

    Game& game() override { return game_; }

  protected:
    RunOptions options_;
    Game game_;
    MomentWatch moment_;
};

} // namespace throng

#pragma once
#include "app/Replay.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Math.hpp"

#include <cstdint>
#include <optional>
#include <utility>

namespace throng {

// Feeds a replay's steps back at the frames they were recorded in.
class ReplayPlayer {
  public:
    explicit ReplayPlayer(Replay replay) : replay_(std::move(replay)) {}

    const Replay& replay() const { return replay_; }
    // The frame time of the first frame (what the run's start used).
    float firstFrameTime() const;
    // The screen size the run began on; none when the recording names none.
    std::optional<Vec2> firstScreen() const;
    // Before frame `frame` runs: feeds its "pre" steps and gives its frame time; `screen`
    // takes the recorded size.
    float beginFrame(std::uint64_t frame, Input& input, Vec2& screen);
    // During frame `frame`, at the bot's place: feeds its "in" steps.
    void feedInFrame(std::uint64_t frame, Input& input);
    // The last frame the replay knows of: the end line's, else the last step's.
    std::uint64_t lastFrame() const;

  private:
    Replay replay_;
    std::size_t next_ = 0;
    float frameTime_ = 1.0f / 60.0f;
};

} // namespace throng

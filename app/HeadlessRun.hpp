#pragma once
#include "app/GameRun.hpp"

#include <chrono>
#include <cstdint>

namespace throng {

// A run without a window: frames of --frame-time on the virtual clock until --frames are
// done, the run is over, a level fails to open or --until's moment is due; then the summary
// line and, for the bot, whether it found something to play.
class HeadlessRun : public GameRun {
  public:
    explicit HeadlessRun(const RunOptions& options);

    std::optional<int> begin() override;
    bool frame() override;
    int end() override;

  private:
    long long frames_ = 0;
    long long done_ = 0;
    std::uint64_t framesBefore_ = 0;
    std::chrono::steady_clock::time_point began_;
};

} // namespace throng

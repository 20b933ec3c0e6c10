#pragma once
#include "app/Replay.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Math.hpp"

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace throng {

// Writes a replay as the run goes, a frame at a time, so a crash loses at most the frame it
// happened in.
class ReplayRecorder {
  public:
    // Writes the header; none (with `error`) when the file cannot be written.
    static std::unique_ptr<ReplayRecorder> create(const std::string& path, const Replay& header,
                                                  std::uint64_t framesSoFar, std::string& error);

    // Frame `frame` is about to run with this frame time and screen size.
    void beginFrame(std::uint64_t frame, float frameTime, Vec2 screen);
    void endFrame();
    void heard(const Input::Event& event);
    void finish(std::uint64_t frames, std::uint64_t hash);

  private:
    ReplayRecorder(std::ofstream out, std::uint64_t framesSoFar);
    void write(const Replay::Step& step);

    std::ofstream out_;
    std::uint64_t frame_ = 0;
    // The frame of the last line written (the header's is the frame the recording began at).
    std::uint64_t lastWritten_ = 0;
    bool inFrame_ = false;
    std::optional<float> frameTime_;
    std::optional<Vec2> screen_;
};

} // namespace throng

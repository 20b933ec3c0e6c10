// The recorder: what it writes as a run goes always reads back as a replay.
#include "app/ReplayRecorder.hpp"

#include "app/ReplayParser.hpp"
#include "tests/app/RunGame.hpp"

#include <gtest/gtest.h>

namespace throng {
namespace {

// A long stretch with nothing to write still leaves a line behind it every kMaxFrameGap frames,
// so what the recorder writes always reads back.
TEST(ReplayRecorder, NotesTheFrameTimeAgainAfterALongQuietStretch) {
    Scratch scratch("quiet");
    const std::string path = scratch.file("quiet.replay");
    Replay header;
    std::string error;
    auto recorder = ReplayRecorder::create(path, header, 0, error);
    ASSERT_TRUE(recorder) << error;
    const std::uint64_t frames = 2 * kMaxFrameGap + 10;
    for (std::uint64_t frame = 1; frame <= frames; ++frame) {
        recorder->beginFrame(frame, 0.1f, Vec2{1280.0f, 720.0f});
        recorder->endFrame();
    }
    recorder->finish(frames, 0x1234u);
    recorder.reset();
    const std::optional<Replay> back = readReplayFile(path, error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->steps.size(), 4u);
    EXPECT_EQ(back->steps[2].frame, kMaxFrameGap + 1);
    EXPECT_EQ(back->steps[3].frame, 2 * kMaxFrameGap + 1);
    EXPECT_EQ(back->endFrame, frames);
}

} // namespace
} // namespace throng

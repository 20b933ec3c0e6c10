// Replays: a recorded run played back reaches the recorded world; a file that is not a
// replay, or breaks its rules, is refused in one line.
#include "app/Replay.hpp"

#include "app/Game.hpp"
#include "app/Options.hpp"
#include "meta/SaveLoad.hpp"
#include "tests/app/RunGame.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace throng {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> linesStartingWith(const std::string& text, const std::string& start) {
    std::vector<std::string> out;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (line.starts_with(start)) {
            out.push_back(line);
        }
    }
    return out;
}

// A seeded bot match on Level1, recorded, with a save file already there (a player's coins).
class RecordedMatch : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        scratch_ = new Scratch("match");
        fs::create_directories(scratch_->file("data"));
        writeText(scratch_->file("data/data.qv"), savedBefore());
        recorded_ = new RunResult(runWith(
            {"--headless", "--scene", "Level1", "--autoplay", "--seed", "9", "--frame-time", "0.1",
             "--data-dir", scratch_->file("data"), "--record", scratch_->file("match.replay")}));
    }
    static void TearDownTestSuite() {
        delete recorded_;
        delete scratch_;
    }
    // Thirteen lines as an older run left them: coins, marks, settings, counters.
    static std::string savedBefore() {
        std::string text;
        for (const char* line :
             {"120", "0,1,2", "0", "0", "1", "0", "1", "2", "0", "0", "5", "3", "7"}) {
            text += SaveLoadSystem::SaveLoad::EncryptDecrypt(line) + "\n";
        }
        return text;
    }
    static std::string replayFile() { return scratch_->file("match.replay"); }

    static Scratch* scratch_;
    static RunResult* recorded_;
};

Scratch* RecordedMatch::scratch_ = nullptr;
RunResult* RecordedMatch::recorded_ = nullptr;

TEST_F(RecordedMatch, PlaysBackToTheSameResultsAndWorld) {
    ASSERT_EQ(recorded_->status, 0) << recorded_->err;
    const std::vector<std::string> results = linesStartingWith(recorded_->out, "result=");
    ASSERT_FALSE(results.empty()) << recorded_->out;

    std::string error;
    const std::optional<Replay> replay = readReplayFile(replayFile(), error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->seed, 9u);
    EXPECT_EQ(replay->scene, "Level1");
    EXPECT_TRUE(replay->autoplay);
    EXPECT_EQ(replay->saveFile, savedBefore()) << "the save file as the run found it";
    ASSERT_TRUE(replay->endFrame && replay->endHash);

    const std::string saveAfterRecording = readText(scratch_->file("data/data.qv"));
    for (int round = 0; round < 2; ++round) {
        const RunResult played = runWith({"--headless", "--replay", replayFile()});
        EXPECT_EQ(played.status, 0) << played.out << played.err;
        EXPECT_EQ(linesStartingWith(played.out, "result="), results);
        EXPECT_EQ(linesStartingWith(played.out, "replay: ").size(), 1u) << played.out;
        EXPECT_NE(played.out.find(", as recorded"), std::string::npos) << played.out;
    }
    EXPECT_EQ(readText(scratch_->file("data/data.qv")), saveAfterRecording)
        << "a replay plays in a folder of its own, never over the player's save";
}

TEST_F(RecordedMatch, AnEditedPressGoesAnotherWayAndSaysSo) {
    std::string text = readText(replayFile());
    // The bot's first press toward its first target, moved across the screen.
    const std::size_t down = text.find(" in down ");
    ASSERT_NE(down, std::string::npos);
    const std::size_t end = text.find('\n', down);
    text.replace(down, end - down, " in down 5 5");
    const std::string edited = scratch_->file("edited.replay");
    writeText(edited, text);
    const RunResult played = runWith({"--headless", "--replay", edited});
    EXPECT_EQ(played.status, 1);
    EXPECT_NE(played.out.find("but the recording reached"), std::string::npos) << played.out;
}

TEST_F(RecordedMatch, ARecordingCutShortStillPlaysUpToItsLastFrame) {
    const std::string text = readText(replayFile());
    // As a crash leaves it: whole lines, no end line.
    const std::string cut = text.substr(0, text.rfind('\n', text.size() / 2) + 1);
    const std::string path = scratch_->file("cut.replay");
    writeText(path, cut);
    std::string error;
    const std::optional<Replay> replay = parseReplay(cut, error);
    ASSERT_TRUE(replay) << error;
    ASSERT_FALSE(replay->steps.empty());
    const RunResult played = runWith({"--headless", "--replay", path});
    EXPECT_EQ(played.status, 0) << played.err;
    EXPECT_NE(played.out.find("replay: " + std::to_string(replay->steps.back().frame) + " frames"),
              std::string::npos)
        << played.out;
    EXPECT_NE(played.out.find("cut short"), std::string::npos) << played.out;
}

// Text and back: every kind of step, floats to the last bit.
TEST(ReplayText, ReadsBackWhatItWrites) {
    Replay r;
    r.seed = 4000000000u;
    r.clockStart = 639028224090000000;
    r.scene = "Level3";
    r.autoplay = true;
    r.matches = 3;
    r.offline = true;
    r.adFill = 0.25f;
    r.saveFile = std::string("a\n\0\xff", 4);
    using Kind = Input::Event::Kind;
    auto input = [](std::uint64_t frame, bool in, Kind kind, Vec2 at, std::string key = {}) {
        Replay::Step s;
        s.frame = frame;
        s.inFrame = in;
        s.input = {kind, at, std::move(key)};
        return s;
    };
    Replay::Step frameTime;
    frameTime.frame = 1;
    frameTime.kind = Replay::Step::Kind::FrameTime;
    frameTime.frameTime = 1.0f / 60.0f;
    Replay::Step screen;
    screen.frame = 1;
    screen.kind = Replay::Step::Kind::Screen;
    screen.screen = {2560.0f, 1440.0f};
    r.steps = {frameTime,
               screen,
               input(1, false, Kind::PointerHover, {0.1f, 719.99994f}),
               input(1, true, Kind::PointerDown, {640.0f, 360.0f}),
               input(3, false, Kind::Key, {}, "Left Shift"),
               input(3, true, Kind::PointerMove, {-1e-7f, 3.4e38f}),
               input(3, true, Kind::PointerUp, {})};
    r.endFrame = 9;
    r.endHash = 0xfedcba9876543210ull;
    std::string text = replayHeaderText(r);
    for (const Replay::Step& step : r.steps) {
        text += replayStepText(step);
    }
    text += replayEndText(*r.endFrame, *r.endHash);
    std::string error;
    const std::optional<Replay> back = parseReplay(text, error);
    ASSERT_TRUE(back) << error << "\n" << text;
    EXPECT_EQ(*back, r) << text;

    r.saveFile.reset();
    r.scene.clear();
    const std::optional<Replay> bare = parseReplay(replayHeaderText(r), error);
    ASSERT_TRUE(bare) << error;
    EXPECT_FALSE(bare->saveFile);
    EXPECT_EQ(bare->scene, "");
}

struct BrokenReplay {
    const char* label;
    std::string text;
    const char* says;
};

const std::string kHeader =
    "throng replay 1\nseed 9\nclock 5\nscene Level1\nautoplay 1\nmatches 0\n"
    "offline 0\nad-fill 1\nsave none\n";

void PrintTo(const BrokenReplay& b, std::ostream* os) {
    *os << b.label;
}

class ReplayRefused : public ::testing::TestWithParam<BrokenReplay> {};

TEST_P(ReplayRefused, WithOneLineThatNamesTheFault) {
    const BrokenReplay& broken = GetParam();
    std::string error;
    EXPECT_FALSE(parseReplay(broken.text, error));
    EXPECT_NE(error.find(broken.says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReplayRefused,
    ::testing::Values(
        BrokenReplay{"Empty", "", "not a replay file"},
        BrokenReplay{"LevelFile", "{\"crowds\": []}\n", "not a replay file"},
        BrokenReplay{"Binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "not a replay file"},
        BrokenReplay{"NewerFormat", "throng replay 2\nseed 9\n", "format 2"},
        BrokenReplay{"NoFormat", "throng replay\n", "format number"},
        BrokenReplay{"HeaderCut", "throng replay 1\nseed 9\nclock 5\n", "\"scene\" line"},
        BrokenReplay{
            "HeaderOutOfOrder",
            "throng replay 1\nclock 5\nseed 9\nscene\nautoplay 0\nmatches 0\noffline 0\nad-fill "
            "1\nsave none\n",
            "line 2: expected the \"seed\" line"},
        BrokenReplay{"SeedNotANumber", "throng replay 1\nseed nine\n", "unreadable seed"},
        BrokenReplay{"SeedTooBig", "throng replay 1\nseed 4294967296\n", "unreadable seed"},
        BrokenReplay{"NegativeClock", "throng replay 1\nseed 9\nclock -5\n", "unreadable clock"},
        BrokenReplay{"FlagNotABit",
                     "throng replay 1\nseed 9\nclock 5\nscene Level1\nautoplay yes\n",
                     "unreadable autoplay"},
        BrokenReplay{"AdFillAboveOne",
                     "throng replay 1\nseed 9\nclock 5\nscene\nautoplay 0\nmatches 0\noffline 0\n"
                     "ad-fill 1.5\n",
                     "unreadable ad-fill"},
        BrokenReplay{"SaveOddHex",
                     "throng replay 1\nseed 9\nclock 5\nscene\nautoplay 0\nmatches 0\noffline "
                     "0\nad-fill 1\nsave abc\n",
                     "unreadable save"},
        BrokenReplay{"SaveNotHex",
                     "throng replay 1\nseed 9\nclock 5\nscene\nautoplay 0\nmatches 0\noffline "
                     "0\nad-fill 1\nsave zz\n",
                     "unreadable save"},
        BrokenReplay{"FrameZero", kHeader + "0 pre up\n", "line 10: an event line begins"},
        BrokenReplay{"NoPhase", kHeader + "3 down 1 2\n", "\"pre\" or \"in\""},
        BrokenReplay{"FrameGoesBack", kHeader + "5 pre up\n4 pre up\n",
                     "frame 4 comes after frame 5"},
        BrokenReplay{"PreAfterIn", kHeader + "5 in up\n5 pre up\n", "\"pre\" event after"},
        BrokenReplay{"UnknownEvent", kHeader + "5 pre wheel 1 2\n", "unknown event \"wheel\""},
        BrokenReplay{"PointWithoutY", kHeader + "5 pre down 1\n", "needs a screen point"},
        BrokenReplay{"PointNotFinite", kHeader + "5 pre move nan 2\n", "needs a screen point"},
        BrokenReplay{"UpWithPoint", kHeader + "5 pre up 1 2\n", "takes nothing"},
        BrokenReplay{"KeyWithoutName", kHeader + "5 pre key\n", "needs the key's name"},
        BrokenReplay{"FrameTimeZero", kHeader + "1 pre frame-time 0\n", "frame time"},
        // The command line's floor: below it a run of many frames would move nothing.
        BrokenReplay{"FrameTimeBelowTheFloor", kHeader + "1 pre frame-time 1e-07\n",
                     "from 0.0001 to 1"},
        // Frames no line accounts for: such a replay would never end.
        BrokenReplay{"EndFarBeyondTheLines", kHeader + "end 1000000000000 hash 0000000000000001\n",
                     "frame 1000000000000 lies more than 1048576 frames after"},
        BrokenReplay{"EndAtTheLargestCount",
                     kHeader + "3 pre up\nend 18446744073709551615 hash 0000000000000001\n",
                     "after the line before it (frame 3)"},
        BrokenReplay{"EventFarBeyondTheLast", kHeader + "5 pre up\n1000000000000000000 pre up\n",
                     "frame 1000000000000000000 lies more than"},
        BrokenReplay{"EndPastTheCount",
                     kHeader + "end 18446744073709551616 hash 0000000000000001\n", "the end line"},
        BrokenReplay{"FrameTimeInFrame", kHeader + "1 in frame-time 0.1\n", "frame time"},
        BrokenReplay{"ScreenTooBig", kHeader + "1 pre screen 100000 20\n", "screen size"},
        BrokenReplay{"InWithoutTheBot",
                     "throng replay 1\nseed 9\nclock 5\nscene\nautoplay 0\nmatches 0\noffline "
                     "0\nad-fill 1\nsave none\n"
                     "4 in up\n",
                     "needs the bot"},
        BrokenReplay{"EndBeforeEvents", kHeader + "7 pre up\nend 6 hash 0000000000000001\n",
                     "before its last event"},
        BrokenReplay{"EndHashShort", kHeader + "end 6 hash 12\n", "the end line"},
        BrokenReplay{"TextAfterEnd", kHeader + "end 6 hash 0000000000000001\n7 pre up\n",
                     "after the end line"}),
    [](const ::testing::TestParamInfo<BrokenReplay>& info) { return info.param.label; });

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

// The command line: a broken or missing replay stops the run with one line and status 2.
TEST(ReplayCommandLine, ABrokenReplayStopsTheRunWithOneLine) {
    Scratch scratch("broken");
    writeText(scratch.file("level.replay"), "{\"crowds\": []}\n");
    for (const std::string& path : {scratch.file("level.replay"), scratch.file("missing.replay")}) {
        const RunResult run = runWith({"--headless", "--replay", path});
        EXPECT_EQ(run.status, 2) << path;
        EXPECT_EQ(run.out, "") << path;
        ASSERT_FALSE(run.err.empty()) << path;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_TRUE(run.err.starts_with("throng: ")) << run.err;
        EXPECT_NE(run.err.find(path), std::string::npos) << run.err;
    }
}

TEST(ReplayCommandLine, ARecordingThatCannotBeWrittenStopsTheRunFirst) {
    Scratch scratch("unwritable");
    const RunResult run =
        runWith({"--headless", "--frames", "3", "--data-dir", scratch.file("data"), "--record",
                 scratch.file("no/such/folder/run.replay")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("cannot write the replay"), std::string::npos) << run.err;
    EXPECT_EQ(linesStartingWith(run.out, "headless run"), std::vector<std::string>{});
}

} // namespace
} // namespace throng

// Replays: a recorded run played back reaches the recorded world, and one edited goes another
// way and says so; a broken replay on the command line stops the run in one line.
#include "app/Replay.hpp"

#include "app/Game.hpp"
#include "app/Options.hpp"
#include "app/ReplayParser.hpp"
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

// Keeps the lines in their order and drops the newlines. No match gives an empty list, so a caller
// that compares two lists should first check that one holds something.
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
    // One run is recorded for the whole suite, since playing a match is slow. The tests share its
    // files, so they must leave them as they are and write any changed copy under another name.
    static void SetUpTestSuite() {
        scratch_ = new Scratch("match");
        // Has to come before writeText, which makes no folders and would write nothing without a
        // word.
        fs::create_directories(scratch_->file("data"));
        // The save must be in place before the run starts, because the recorder takes it into the
        // replay as it was found.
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
        // Each line is encrypted by itself and the newline added after. The result is used twice,
        // to write the file and to compare with the replay, so the same input must give the same
        // text every time.
        std::string text;
        for (const char* line :
             {"120", "0,1,2", "0", "0", "1", "0", "1", "2", "0", "0", "5", "3", "7"}) {
            text += SaveLoadSystem::SaveLoad::EncryptDecrypt(line) + "\n";
        }
        return text;
    }
    static std::string replayFile() { return scratch_->file("match.replay"); }

    // Static because GoogleTest makes a new fixture object for each test, while the recording is
    // made once.
    static Scratch* scratch_;
    static RunResult* recorded_;
};

Scratch* RecordedMatch::scratch_ = nullptr;
RunResult* RecordedMatch::recorded_ = nullptr;

TEST_F(RecordedMatch, PlaysBackToTheSameResultsAndWorld) {
    ASSERT_EQ(recorded_->status, 0) << recorded_->err;
    const std::vector<std::string> results = linesStartingWith(recorded_->out, "result=");
    // Two empty lists would compare equal below, so a recording without results has to fail here.
    ASSERT_FALSE(results.empty()) << recorded_->out;

    std::string error;
    const std::optional<Replay> replay = readReplayFile(replayFile(), error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->seed, 9u);
    EXPECT_EQ(replay->scene, "Level1");
    EXPECT_TRUE(replay->autoplay);
    EXPECT_EQ(replay->saveFile, savedBefore()) << "the save file as the run found it";
    ASSERT_TRUE(replay->endFrame && replay->endHash);

    // The recorded run may have changed the save itself, so the later check compares with this
    // copy and not with savedBefore().
    const std::string saveAfterRecording = readText(scratch_->file("data/data.qv"));
    // The second round shows that the first playback leaves nothing behind that would change the
    // next.
    for (int round = 0; round < 2; ++round) {
        // Seed, scene and frame time are not given here; the playback has to take them from the
        // file.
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
    // The edited text still follows the format, so it is played and ends with 1 for a different
    // outcome. Status 2 is for a file that cannot be read as a replay.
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
    // The cut must leave at least one step, because back() is called on the list below.
    ASSERT_FALSE(replay->steps.empty());
    const RunResult played = runWith({"--headless", "--replay", path});
    EXPECT_EQ(played.status, 0) << played.err;
    // Without an end line the last step's frame is all that says how long to play.
    EXPECT_NE(played.out.find("replay: " + std::to_string(replay->steps.back().frame) + " frames"),
              std::string::npos)
        << played.out;
    EXPECT_NE(played.out.find("cut short"), std::string::npos) << played.out;
}

// The command line: a broken or missing replay stops the run with one line and status 2.
TEST(ReplayCommandLine, ABrokenReplayStopsTheRunWithOneLine) {
    Scratch scratch("broken");
    writeText(scratch.file("level.replay"), "{\"crowds\": []}\n");
    for (const std::string& path : {scratch.file("level.replay"), scratch.file("missing.replay")}) {
        const RunResult run = runWith({"--headless", "--replay", path});
        EXPECT_EQ(run.status, 2) << path;
        EXPECT_EQ(run.out, "") << path;
        // Needed before the next check: on an empty string find gives npos and size() - 1 wraps
        // around to the same value, so the two would agree.
        ASSERT_FALSE(run.err.empty()) << path;
        // The first newline is also the last character, which means exactly one complete line.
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
    // Without this summary line in the output, the three frames were not played before the failure
    // was noticed.
    EXPECT_EQ(linesStartingWith(run.out, "headless run"), std::vector<std::string>{});
}

} // namespace
} // namespace throng

// Where a run keeps its save and how it shares it: one game per data folder, the XDG rules for
// finding the folder, paths the system refuses, the replay's own scratch folders and the
// privacy of a recording.
#include "app/Game.hpp"
#include "content/SourceContent.hpp"
#include "content/levels/LevelFiles.hpp"
#include "engine/core/Files.hpp"
#include "meta/SaveLoad.hpp"
#include "tests/app/RunGame.hpp"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace throng {
namespace {

namespace fs = std::filesystem;
using SaveLoadSystem::SaveLoad;

// The content folder is always the source's own, so a run made with these options depends on its
// data folder alone.
RunOptions headlessIn(const std::string& dataDir) {
    RunOptions o;
    o.headless = true;
    o.frames = 3;
    o.dataDir = dataDir;
    o.contentDir = sourceContentFolder().string();
    return o;
}

// Sets an environment variable for the test's length, then puts back what was there.
class EnvironmentValue {
  public:
    EnvironmentValue(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string before setenv runs, since the pointer getenv
        // returns may not survive the change.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        ::setenv(name, value, 1);
    }
    ~EnvironmentValue() {
        // A variable that was unset is removed again rather than set to an empty string, which
        // programs can tell apart. Nested objects for one name unwind in reverse order, each
        // restoring what it found.
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(OneGamePerFolder, ASecondCopySaysSoOnceAndNeverWrites) {
    Scratch scratch("two-copies");
    const std::string data = scratch.file("data");
    ::testing::internal::CaptureStderr();
    // Held by pointer so that the first game can be ended partway through the test, while the test
    // goes on to open a third.
    auto first = std::make_unique<Game>(headlessIn(data));
    const std::string firstSaid = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(firstSaid.find("another copy"), std::string::npos) << firstSaid;
    SaveLoad::UseFolder(first->engine());
    SaveLoad::SetDefault();
    SaveLoad::AddToInt(SaveLoadSystem::SaveLine::PlayerGanks, 31);
    // Taken after the counter has gone from 0 to 31, this is the exact text the second copy must
    // leave untouched.
    const std::string saved = readText(data + "/data.qv");

    ::testing::internal::CaptureStderr();
    {
        Game second(headlessIn(data));
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "throng: another copy of the game is using the data folder " + data +
                            "; this copy's progress will not be saved\n");
        EXPECT_FALSE(second.engine().dataFolder().saving());
        // It reads what the first one saved, and all it does stays its own.
        second.engine().log().capture(true);
        // SaveLoad keeps one folder for the whole process, so it has to be pointed at the second
        // engine; otherwise the calls below would still write through the first one.
        SaveLoad::UseFolder(second.engine());
        SaveLoad::SetDefault();
        EXPECT_EQ(SaveLoad::LoadInt(SaveLoadSystem::SaveLine::PlayerGanks), 31);
        SaveLoad::AddToInt(SaveLoadSystem::SaveLine::PlayerGanks, 5);
        SaveLoad::Save(SaveLoadSystem::SaveLine::Coins, "999");
        // Neither the 5 added to the counter nor the 999 coins may reach the disk: the file is
        // compared whole, not line by line.
        EXPECT_EQ(readText(data + "/data.qv"), saved);
        EXPECT_TRUE(second.engine().log().captured().empty()) << "said once, at start-up";
    }
    // The second copy has ended by now, and its end must not release the first one's hold on the
    // folder.
    EXPECT_TRUE(first->engine().dataFolder().saving());

    // The folder is free again once the first copy ends.
    first.reset();
    ::testing::internal::CaptureStderr();
    Game third(headlessIn(data));
    EXPECT_EQ(::testing::internal::GetCapturedStderr().find("another copy"), std::string::npos);
    EXPECT_TRUE(third.engine().dataFolder().saving());
    // The folder setting is static and would carry over into later tests in the same process.
    SaveLoad::ForgetFolder();
}

TEST(DataFolderPlace, ARelativeXdgDataHomeIsIgnored) {
    Scratch scratch("xdg");
    const EnvironmentValue home("HOME", scratch.file("home").c_str());
    const EnvironmentValue xdg("XDG_DATA_HOME", "relative/share");
    // A relative XDG_DATA_HOME counts as none, so the path falls back to .local/share under HOME.
    EXPECT_EQ(DataFolder::defaultPath(), fs::path(scratch.file("home")) / ".local/share/throng");
    {
        // Lives only for this block; at its end the relative value is back in force, and the run
        // below depends on that.
        const EnvironmentValue absolute("XDG_DATA_HOME", scratch.file("xdg").c_str());
        EXPECT_EQ(DataFolder::defaultPath(), fs::path(scratch.file("xdg")) / "throng");
    }
    const RunResult run = runWith({"--headless", "--frames", "3"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_regular_file(scratch.file("home") + "/.local/share/throng/data.qv"));
    // A relative value taken at its word would have made this folder in the working directory.
    EXPECT_FALSE(fs::exists("relative"));
}

TEST(DataFolderPlace, WithNoHomeTheGameSaysSoAndPlaysWithoutSaving) {
    // The two values cover both wordings: an empty HOME is reported as not set, the other as not
    // an absolute path.
    for (const char* homeValue : {"", "not/absolute"}) {
        const EnvironmentValue home("HOME", homeValue);
        const EnvironmentValue xdg("XDG_DATA_HOME", "relative/share");
        std::string why;
        EXPECT_FALSE(DataFolder::defaultPath(&why));
        const RunResult run = runWith({"--headless", "--frames", "3"});
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string line =
            std::string("throng: no data folder (HOME ") +
            (*homeValue ? "is not an absolute path" : "is not set") +
            " and XDG_DATA_HOME is not an absolute path); progress will not be saved\n";
        EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists("relative"));
        EXPECT_FALSE(fs::exists("data.qv"));
        EXPECT_FALSE(fs::exists(".local"));
    }
}

TEST(DataFolderPlace, APathTheSystemRefusesEndsTheRunInOneLine) {
    Scratch scratch("long");
    // A single name of 300 characters is over the 255-byte limit of the usual Linux file systems,
    // so the folder cannot be created.
    const std::string tooLong = scratch.file(std::string(300, 'n')) + "/data";
    // The parent is a plain file, so no folder can be made below it.
    const std::string belowAFile = scratch.file("plain") + "/data";
    writeText(scratch.file("plain"), "x");
    for (const std::string& path : {tooLong, belowAFile}) {
        const RunResult run = runWith({"--headless", "--frames", "3", "--data-dir", path});
        EXPECT_EQ(run.status, 1) << path;
        EXPECT_TRUE(run.err.starts_with("throng: cannot use the data folder " + path + ": "))
            << run.err;
        // The first line break is also the last character, so the message is one complete line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
    EXPECT_NE(runWith({"--headless", "--frames", "1", "--data-dir", tooLong})
                  .err.find("File name too long"),
              std::string::npos);
}

TEST(ReplayFiles, ARecordingIsAsPrivateAsTheSave) {
    Scratch scratch("private");
    const std::string replay = scratch.file("run.replay");
    // The file exists beforehand and is readable by others. Merely truncating it would keep mode
    // 0644, so the check below shows that recording over an old file narrows its permissions too.
    writeText(replay, "old");
    ::chmod(replay.c_str(), 0644);
    const RunResult run = runWith(
        {"--headless", "--frames", "3", "--data-dir", scratch.file("data"), "--record", replay});
    ASSERT_EQ(run.status, 0) << run.err;
    struct stat info {};
    ASSERT_EQ(::stat(replay.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(readText(replay).starts_with("throng replay 1\n"));
}

TEST(ReplayFiles, TheScratchFolderOfAKilledReplayGoesAtTheNextReplay) {
    Scratch scratch("scratch");
    const std::string replay = scratch.file("run.replay");
    ASSERT_EQ(runWith({"--headless", "--frames", "3", "--data-dir", scratch.file("data"),
                       "--record", replay})
                  .status,
              0);
    // One left by a killed run (its lock file free), one of a replay still running (locked),
    // one a run has just made and not locked yet.
    const fs::path temporary = fs::temp_directory_path();
    // The process id keeps these folders apart from those of other test processes sharing the
    // temporary folder.
    const auto made = [&](const std::string& name, bool lockFile) {
        fs::path folder = temporary / ("throng-replay-" + name + std::to_string(::getpid()));
        fs::create_directories(folder);
        writeText((folder / "data.qv").string(), "x\n");
        if (lockFile) {
            writeText((folder / DataFolder::kLockFile).string(), "");
        }
        return folder;
    };
    const fs::path killed = made("killed", true);
    const fs::path running = made("running", true);
    const fs::path fresh = made("fresh", false);
    // The lock must be held while the replay runs, so this object stays in scope until the end of
    // the test.
    DataFolder held(running);
    ASSERT_EQ(held.claim(), DataFolder::Claim::Taken);

    const RunResult played = runWith({"--headless", "--replay", replay});
    EXPECT_EQ(played.status, 0) << played.err;
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(running / "data.qv"));
    // Without a lock file the folder cannot be told from one whose run is about to lock it, so it
    // is left alone.
    EXPECT_TRUE(fs::exists(fresh / "data.qv"));
    // The replay rightly kept these two, so the test removes them itself.
    fs::remove_all(running);
    fs::remove_all(fresh);
}

} // namespace
} // namespace throng

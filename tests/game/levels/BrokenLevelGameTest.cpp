// A broken arena reached the way a player reaches it: the game started on a content folder
// whose first level file is broken, the menu, then the level, with the autoplay bot ready to
// play. Nothing may be paid for a match that never was.
#include "app/Game.hpp"
#include "content/SourceContent.hpp"
#include "content/levels/LevelFailure.hpp"
#include "content/levels/LevelFiles.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Files.hpp"
#include "meta/SaveLoad.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace throng::testing {
namespace {

using SaveLoadSystem::SaveLoad;
namespace SaveLine = SaveLoadSystem::SaveLine;

class BrokenLevelGame : public ::testing::Test {
  protected:
    BrokenLevelGame()
        : folder_(std::filesystem::temp_directory_path() /
                  ("throng-broken-game-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::filesystem::copy(sourceContentFolder(), folder_ / "content",
                              std::filesystem::copy_options::recursive);
        std::ofstream(levelFilePath(folder_ / "content", 1), std::ios::trunc)
            << R"({"floor": [1e39, 40]})";
    }
    ~BrokenLevelGame() override {
        SaveLoad::ForgetFolder();
        std::filesystem::remove_all(folder_);
    }
    RunOptions options(bool autoplay = true) const {
        RunOptions o;
        o.headless = true;
        o.autoplay = autoplay;
        o.scene = "Level1";
        o.frameTime = 0.1f;
        o.dataDir = (folder_ / "data").string();
        o.contentDir = (folder_ / "content").string();
        return o;
    }
    std::string expectedError() const {
        return "level file " + levelFilePath(folder_ / "content", 1).string() +
               ": field \"floor[0]\" must be from 10 to 400 (is 1e+39)";
    }
    // Coins and wins of all time, as the save file holds them after the run.
    std::pair<int, int> earnings() const {
        const DataFolder data(folder_ / "data");
        SaveLoad::UseFolder(data, nullptr);
        const std::pair<int, int> both{SaveLoad::LoadInt(SaveLine::Coins),
                                       SaveLoad::LoadInt(SaveLine::Wins)};
        SaveLoad::ForgetFolder();
        return both;
    }

  private:
    std::filesystem::path folder_;
};

TEST_F(BrokenLevelGame, AHeadlessRunExitsOneWithTheReasonAndPaysNothing) {
    ::testing::internal::CaptureStderr();
    const int status = runGame(options());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("throng: " + expectedError() + "\n"), std::string::npos) << err;
    EXPECT_EQ(earnings(), (std::pair<int, int>{0, 0}));
}

TEST_F(BrokenLevelGame, AWindowedGameIsBackAtTheMenuAndPaysNothing) {
    {
        // The frames as a window runs them: nothing stops at the failure. A bare arena used to
        // hand the player a win within seconds; this is a whole minute.
        Game game(options(false));
        ASSERT_TRUE(game.start());
        Engine& e = game.engine();
        e.frame(0.1f);
        const LevelFailure* failure = LevelFailure::find(e);
        ASSERT_NE(failure, nullptr);
        EXPECT_EQ(failure->message, expectedError());
        for (int frame = 0; frame < 600; ++frame) {
            e.frame(0.1f);
        }
        EXPECT_EQ(e.activeSceneName(), "Menu");
    }
    EXPECT_EQ(earnings(), (std::pair<int, int>{0, 0}));
}

} // namespace
} // namespace throng::testing

// A broken arena reached the way a player reaches it: the game started, the menu, then the
// level, with the autoplay bot ready to play. Nothing may be paid for a match that never was.
#include "app/Game.hpp"
#include "content/levels/LevelFailure.hpp"
#include "content/levels/LevelFiles.hpp"
#include "engine/core/Engine.hpp"
#include "meta/SaveLoad.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace throng::testing {
namespace {

using SaveLoadSystem::SaveLoad;

class BrokenLevelGame : public ::testing::Test {
  protected:
    BrokenLevelGame()
        : folder_(std::filesystem::temp_directory_path() /
                  ("throng-broken-game-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "level.json") << R"({"floor": [1e39, 40]})";
    }
    ~BrokenLevelGame() override {
        SaveLoad::ForgetFolder();
        std::filesystem::remove_all(folder_);
    }
    RunOptions options() const {
        RunOptions o;
        o.headless = true;
        o.autoplay = true;
        o.scene = "Level1";
        o.frameTime = 0.1f;
        o.dataDir = (folder_ / "data").string();
        return o;
    }
    std::string levelPath() const { return (folder_ / "level.json").string(); }

  private:
    std::filesystem::path folder_;
};

TEST_F(BrokenLevelGame, PaysNothingAndStopsAHeadlessRunAtOnce) {
    Game game(options());
    Engine& e = game.engine();
    const std::string path = levelPath();
    e.scenes().add("Level1",
                   [path](Engine& engine) { buildLevelFromFile(engine, path, "Level1"); });
    ASSERT_TRUE(game.start());
    const int coins = SaveLoad::LoadInt(0);
    const int wins = SaveLoad::LoadInt(11);

    // A bare arena used to hand the player a win within seconds; give it a whole minute.
    game.runHeadless(600, 0.1f);
    const LevelFailure* failure = LevelFailure::find(e);
    ASSERT_NE(failure, nullptr);
    EXPECT_NE(failure->message.find(path), std::string::npos) << failure->message;
    EXPECT_NE(failure->message.find("\"floor[0]\" must be from 10 to 400"), std::string::npos)
        << failure->message;
    EXPECT_LT(e.time().frameCount, 10u);
    EXPECT_EQ(SaveLoad::LoadInt(0), coins);
    EXPECT_EQ(SaveLoad::LoadInt(11), wins);
}

TEST_F(BrokenLevelGame, AWindowedGameIsBackAtTheMenuAndPaysNothing) {
    // The same frames as a window would run them: nothing stops at the failure.
    Game game(options());
    Engine& e = game.engine();
    const std::string path = levelPath();
    e.scenes().add("Level1",
                   [path](Engine& engine) { buildLevelFromFile(engine, path, "Level1"); });
    ASSERT_TRUE(game.start());
    const int coins = SaveLoad::LoadInt(0);
    const int wins = SaveLoad::LoadInt(11);
    for (int frame = 0; frame < 600; ++frame) {
        e.frame(0.1f);
    }
    EXPECT_EQ(e.activeSceneName(), "Menu");
    EXPECT_EQ(SaveLoad::LoadInt(0), coins);
    EXPECT_EQ(SaveLoad::LoadInt(11), wins);
}

} // namespace
} // namespace throng::testing

// Unattended autoplay runs end by themselves, with a line saying why, when nothing in them can
// ever be played.
#include "app/Game.hpp"
#include "content/levels/LevelBuilder.hpp"
#include "content/levels/LevelData.hpp"
#include "meta/SaveLoad.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace throng {
namespace {

// Gives each test process a data folder of its own, named after the process id, and run options
// that need no window or player.
class AutoplayEnds : public ::testing::Test {
  protected:
    AutoplayEnds()
        : data_(std::filesystem::temp_directory_path() /
                ("throng-autoplay-ends-" + std::to_string(::getpid()))) {}
    ~AutoplayEnds() override {
        // SaveLoad is reached through static calls, so a remembered folder could outlast this
        // fixture; it is dropped before the files are deleted.
        SaveLoadSystem::SaveLoad::ForgetFolder();
        std::filesystem::remove_all(data_);
    }
    RunOptions options(const std::string& scene) const {
        RunOptions o;
        o.headless = true;
        o.autoplay = true;
        o.scene = scene;
        o.frameTime = 0.1f;
        o.dataDir = data_.string();
        return o;
    }

  private:
    std::filesystem::path data_;
};

TEST_F(AutoplayEnds, WithNoSceneTheMenuIsNothingToPlayAndTheRunFails) {
    ::testing::internal::CaptureStdout();
    // The whole program run is called here, because its exit status is part of what is checked.
    const int status = runGame(options(""));
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("autoplay: nothing to play: Menu holds no player's crowd (name a level "
                       "with --scene)\n"),
              std::string::npos)
        << out;
}

TEST_F(AutoplayEnds, AnArenaWithoutThePlayersCrowdEndsWithinSecondsOfGameTime) {
    Game game(options("NoPlayer"));
    LevelData level;
    // The one crowd is an AI crowd, so the level has food and a rival but nobody for autoplay to
    // steer.
    level.crowds.push_back(CrowdPointData{Vec2{0.0f, 5.0f}, 0.0f, "AIPrefab/Crowd3"});
    level.food.points = {Vec2{4.0f, 4.0f}};
    // Registered under the name the options ask for, before start() needs it; the lambda holds its
    // own copy of the level.
    game.engine().scenes().add("NoPlayer",
                               [level](Engine& e) { buildLevel(e, level, "NoPlayer"); });
    ASSERT_TRUE(game.start());
    ::testing::internal::CaptureStdout();
    constexpr long long kLimit = 600; // a minute of game time
    game.runHeadless(kLimit, 0.1f);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(game.autoplayFoundNothing());
    EXPECT_TRUE(game.engine().quitRequested());
    // Under 60 frames of 0.1 s is less than six seconds of game time, a tenth of the limit.
    EXPECT_LT(game.engine().time().frameCount, 60u);
    EXPECT_EQ(out, "autoplay: nothing to play: NoPlayer holds no player's crowd\n");
}

} // namespace
} // namespace throng

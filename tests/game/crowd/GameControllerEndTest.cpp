/*
 * Checks the ways a player's life ends: the clock runs out, no other crowd is left on the board,
 * or KillSelf() is called directly. Each test spawns the player and runs one frame so that the
 * crowd has started, then changes one condition and reads the scene, the board or the save.
 */
#include "engine/core/Camera.hpp"
#include "hud/PlayerList.hpp"
#include "meta/GameManager.hpp"
#include "meta/SaveLoad.hpp"
#include "tests/game/crowd/CrowdFixture.hpp"

#include <climits>

namespace throng::testing {
namespace {

TEST_F(CrowdFixture, ClockOutEndsTheLifeAndLeavesTheCameraWithItsHud) {
    spawnPlayer();
    frame();
    // Taken before the end because a Ref turns empty with its object, which the fixture's plain
    // pointers do not.
    Ref<SceneObject> root = crowdRoot->ref();
    Ref<Camera> camera = crowd->cam;
    // Less than one tick of 1/60 s, so the next frame uses it up.
    manager->timeLeft = 0.001f;
    frame();

    EXPECT_FALSE(root);
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->object().parent(), nullptr);
    // A defeat when the clock ran out always opens the results, on the HUD that stayed.
    EXPECT_EQ(engine->find("GameBG"), nullptr);
    ASSERT_NE(engine->find("DeathBG"), nullptr);
    EXPECT_TRUE(engine->find("DeathBG")->isDescendantOf(camera->object()));
    EXPECT_EQ(manager->timeleftstr, "00:00");
    for (const auto& entry : board->Players) {
        EXPECT_TRUE(entry);
    }
    // The ended crowd's entry is gone from the list and not left behind empty; the rival's
    // remains.
    EXPECT_EQ(board->Players.size(), 1u);
}

TEST_F(CrowdFixture, LastCrowdStandingEndsTheLifeWhateverTheClockShows) {
    spawnPlayer();
    frame();
    ASSERT_EQ(board->Players.size(), 2u);
    Ref<SceneObject> root = crowdRoot->ref();
    // Strikes the rival off the board only; its object stays in the scene.
    std::erase_if(board->Players, [&](const Ref<SceneObject>& e) { return e != root; });
    frame();
    EXPECT_FALSE(root);
    EXPECT_GT(manager->timeLeft, 60.0f);
}

TEST_F(CrowdFixture, AVictoryWithCountersAtTheLargestValueLeavesThemThere) {
    using SaveLoadSystem::SaveLoad;
    namespace SaveLine = SaveLoadSystem::SaveLine;
    // A hand-edited file: the next win and the next coins would overflow.
    SaveLoad::Save(SaveLine::Coins, "2147483647");
    SaveLoad::Save(SaveLine::Wins, "2147483647");
    spawnPlayer();
    frame();
    crowd->gankcount = 3;
    crowd->KillSelf("nothing", true);
    EXPECT_EQ(SaveLoad::LoadInt(SaveLine::Coins), INT_MAX);
    EXPECT_EQ(SaveLoad::LoadInt(SaveLine::Wins), INT_MAX);
}

} // namespace
} // namespace throng::testing

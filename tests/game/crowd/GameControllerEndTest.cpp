#include "engine/core/Camera.hpp"
#include "hud/PlayerList.hpp"
#include "meta/GameManager.hpp"
#include "tests/game/crowd/CrowdFixture.hpp"

namespace throng::testing {
namespace {

TEST_F(CrowdFixture, ClockOutEndsTheLifeAndLeavesTheCameraWithItsHud) {
    spawnPlayer();
    frame();
    Ref<SceneObject> root = crowdRoot->ref();
    Ref<Camera> camera = crowd->cam;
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
    EXPECT_EQ(board->Players.size(), 1u);
}

TEST_F(CrowdFixture, LastCrowdStandingEndsTheLifeWhateverTheClockShows) {
    spawnPlayer();
    frame();
    ASSERT_EQ(board->Players.size(), 2u);
    Ref<SceneObject> root = crowdRoot->ref();
    std::erase_if(board->Players, [&](const Ref<SceneObject>& e) { return e != root; });
    frame();
    EXPECT_FALSE(root);
    EXPECT_GT(manager->timeLeft, 60.0f);
}

} // namespace
} // namespace throng::testing

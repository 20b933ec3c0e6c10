#include "crowd/GameController.hpp"
#include "tests/game/ai/AiFixture.hpp"

namespace throng::testing {
namespace {

// A hunting AI crowd loses the player's crowd while it is invisible and takes it as prey again
// at its first re-plan after the power ends.
TEST_F(AiFixture, AHunterDropsAnInvisiblePlayerAndTakesItAgainAfterwards) {
    AIController& hunter = spawnAi(Vec3{0.0f});
    SceneObject* root = engine->instantiate(Template{"PlayerPrefab/Player"},
                                            Vec3{12.0f, 0.0f, 0.0f}, Quat{1, 0, 0, 0});
    ASSERT_NE(root, nullptr);
    GameController& human = *root->get<GameController>();
    hunter.mass = 5;
    giveMinions(hunter, 4);
    hunter.foodagr = false;
    hunter.mobagr = true;
    frame();
    frame();
    ASSERT_TRUE(hunter.dest == root);
    ASSERT_TRUE(human.ourenemy == &hunter.object());

    human.powers[3] = true;
    human.pw_time[3] = 3.0f;
    frame();
    EXPECT_FALSE(hunter.dest == root);
    run(2.5f);
    EXPECT_FALSE(hunter.dest == root) << "no re-plan finds an invisible crowd";

    run(0.7f);
    EXPECT_FALSE(human.powers[3]);
    EXPECT_TRUE(hunter.dest == root);
}

} // namespace
} // namespace throng::testing

// The novice goes only for what the camera shows, however near the rest of the arena is.
#include "app/NoviceBot.hpp"

#include "ai/AIController.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"

#include <gtest/gtest.h>

namespace throng {
namespace {

constexpr Vec2 kScreen{1280.0f, 720.0f};

// A camera high behind the crowd at the origin, looking ahead (+z) and down, as the player's
// camera stands: what lies just behind the crowd is near but off the screen.
class NoviceSight : public ::testing::Test {
  protected:
    NoviceSight() {
        SceneObject& eye = engine_.createObject("Camera");
        eye.transform().setPosition(Vec3{0.0f, 12.0f, -4.0f});
        eye.transform().setRotation(lookRotation(Vec3{0.0f, -12.0f, 14.0f}));
        camera_ = &eye.add<Camera>();
        food_ = &engine_.createObject("LevelFood");
    }
    void addFood(Vec3 at) { engine_.createObject("Human", food_).transform().setPosition(at); }
    void addCrowd(Vec3 at, int mass, int minions) {
        SceneObject& root = engine_.createObject("AICrowd");
        root.setTag("GameController");
        root.transform().setPosition(at);
        auto& ai = root.add<AIController>();
        ai.mass = mass;
        for (int i = 0; i < minions; ++i) {
            ai.minions.push_back(engine_.createObject("Minion", &root).ref());
        }
    }
    std::optional<Vec3> choice(int mass = 2, std::size_t count = 3) {
        return NoviceBot::nearestInView(engine_, *camera_, kScreen, Vec3{0.0f}, mass, count);
    }

    Engine engine_;
    Camera* camera_ = nullptr;
    SceneObject* food_ = nullptr;
};

TEST_F(NoviceSight, TheCameraFramesWhatTheCasesAssume) {
    EXPECT_GT(camera_->worldToScreenPoint(Vec3{0.0f, 0.0f, 8.0f}).z, 0.0f);
    const Vec3 behind = camera_->worldToScreenPoint(Vec3{0.0f, 0.0f, -3.0f});
    EXPECT_TRUE(behind.z <= 0.0f || behind.y > kScreen.y) << "just behind the crowd is unseen";
}

TEST_F(NoviceSight, GoesForTheNearestFoodInViewNotTheNearestFood) {
    addFood(Vec3{0.0f, 0.0f, -3.0f}); // nearest, behind: off the screen
    addFood(Vec3{60.0f, 0.0f, 5.0f}); // far to the side: off the screen
    addFood(Vec3{2.0f, 0.0f, 12.0f}); // in view, farther
    addFood(Vec3{-1.0f, 0.0f, 7.0f}); // in view, nearest of those seen
    EXPECT_EQ(choice(), (Vec3{-1.0f, 0.0f, 7.0f}));
}

TEST_F(NoviceSight, GoesOnlyForCrowdsItBeatsOnMassAndHeadCount) {
    addCrowd(Vec3{0.0f, 0.0f, 5.0f}, 3, 0);  // heavier: never a target, never fled
    addCrowd(Vec3{1.0f, 0.0f, 6.0f}, 1, 5);  // more minions: not one it beats
    addCrowd(Vec3{0.0f, 0.0f, -2.0f}, 1, 0); // weaker but behind the camera's view
    EXPECT_EQ(choice(), std::nullopt);
    addCrowd(Vec3{3.0f, 0.0f, 10.0f}, 1, 2); // weaker and in view
    EXPECT_EQ(choice(), (Vec3{3.0f, 0.0f, 10.0f}));
    addFood(Vec3{0.0f, 0.0f, 9.0f});
    EXPECT_EQ(choice(), (Vec3{0.0f, 0.0f, 9.0f})) << "food nearer than the weaker crowd";
}

TEST_F(NoviceSight, AnEmptyViewGivesNothingToGoFor) {
    EXPECT_EQ(choice(), std::nullopt);
    addFood(Vec3{0.0f, 0.0f, -3.0f});
    EXPECT_EQ(choice(), std::nullopt);
}

} // namespace
} // namespace throng

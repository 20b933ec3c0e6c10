#include "arena/EmptyScript.hpp"
#include "content/crowd/CrowdLooks.hpp"
#include "crowd/AnimControl.hpp"
#include "engine/navigation/NavAgent.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/MeshRenderer.hpp"
#include "hud/Mass.hpp"
#include "meta/GameManager.hpp"
#include "meta/SaveLoad.hpp"
#include "tests/game/ai/AiFixture.hpp"

#include <string>

namespace throng::testing {
namespace {

using AiStartUp = AiFixture;
using SaveLoadSystem::SaveLoad;
namespace SaveLine = SaveLoadSystem::SaveLine;

// What the start-up draws, in its order, replayed on a generator of our own.
struct Draws {
    Color color;
    // Index shared by the manager's skinmobmodels and IconList.
    int skin;
    bool effect;
    bool weapon;
};

Draws replay(std::uint32_t seed, std::uint32_t clockSeed, int skinsLeft) {
    Random random(seed);
    Draws d{};
    const float r = random.range(0.5f, 1.0f);
    const float g = random.range(0.5f, 1.0f);
    const float b = random.range(0.5f, 1.0f);
    d.color = Color{r, g, b, 1.0f};
    random.reseed(clockSeed + static_cast<std::uint32_t>(random.range(-100, 100)));
    d.skin = random.range(0, skinsLeft);
    d.effect = random.range(0.0f, 100.0f) < 30.0f;
    random.range(0, 1);
    d.weapon = random.range(0.0f, 100.0f) < 50.0f;
    random.range(0, 1);
    return d;
}

TEST_F(AiStartUp, DressesTheCrowdWithTheDrawsInTheirOrder) {
    int effects = 0;
    int weapons = 0;
    const int crowds = 16;
    for (int i = 0; i < crowds; ++i) {
        const std::uint32_t seed = 1000u + static_cast<std::uint32_t>(i) * 7919u;
        engine->random().reseed(seed);
        AIController& crowd = spawnAi(Vec3{-30.0f + 4.0f * i, 0.0f, -30.0f});
        frame();
        // The ninja is the player's (save line 7 reads 0), so the pirate is the one skin
        // left to draw from: still one draw.
        const Draws d = replay(seed, engine->clock().seedFromNow(), 1);
        SCOPED_TRACE("crowd " + std::to_string(i));

        // The drawn colour stays, even under the pirate, whose skin has a colour of its own.
        EXPECT_EQ(crowd.RandomCircleColor, d.color);
        EXPECT_EQ(Vec3{crowd.Circle->getInChildren<SpriteRenderer>()->color}, Vec3{d.color});
        ASSERT_TRUE(crowd.mainminion);
        EXPECT_EQ(d.skin, 0);
        EXPECT_EQ(crowd.mainminion->name(), "Pirate_Leader");
        EXPECT_EQ(crowd.wornSkin, std::optional<std::size_t>{1});
        EXPECT_EQ(crowd.minion, manager->skinmobmodels[1]);
        EXPECT_EQ(crowd.object().get<Mass>()->icon, manager->IconList[1]);

        SceneObject& point = *crowd.modelpoint;
        ASSERT_EQ(point.childCount(), d.effect ? 1u : 0u);
        if (d.effect) {
            EXPECT_EQ(point.child(0)->transform().localScale(), Vec3{2.5f});
            EXPECT_EQ(point.child(0)->child(0)->transform().localScale(), Vec3{2.5f});
            ++effects;
        }
        SceneObject* hand = crowd.object().childAt({0, 2, 1, 3, 0});
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(hand->name(), "RightHand");
        ASSERT_EQ(hand->childCount(), d.weapon ? 1u : 0u);
        if (d.weapon) {
            EXPECT_EQ(hand->child(0)->name(), "Sword");
            ++weapons;
        }
    }
    // The seeds reach both sides of both rolls.
    EXPECT_GT(effects, 0);
    EXPECT_LT(effects, crowds);
    EXPECT_GT(weapons, 0);
    EXPECT_LT(weapons, crowds);
}

// With the pirate chosen in the shop, the ninja is the only skin a rival may wear: the first
// crowd takes it as the last one nobody wears, the next as the one that is not the player's.
TEST_F(AiStartUp, NeverWearsTheSkinThePlayerChose) {
    SaveLoad::UseFolder(*engine);
    SaveLoad::SetDefault();
    SaveLoad::Save(SaveLine::ChosenSkin, "1");
    for (int i = 0; i < 3; ++i) {
        AIController& crowd = spawnAi(Vec3{-10.0f + 5.0f * i, 0.0f, 0.0f});
        frame();
        SCOPED_TRACE("crowd " + std::to_string(i));
        ASSERT_TRUE(crowd.mainminion);
        EXPECT_EQ(crowd.mainminion->name(), "Ninja_Leader");
        EXPECT_EQ(crowd.wornSkin, std::optional<std::size_t>{0});
        EXPECT_EQ(crowd.minion, manager->skinmobmodels[0]);
    }
    SaveLoad::ForgetFolder();
}

TEST_F(AiStartUp, FindsItsCollaboratorsAndPlacesItsMarker) {
    AIController& crowd = spawnAi(Vec3{3.0f, 0.0f, 4.0f});
    frame();
    EXPECT_TRUE(crowd.foods == food);
    EXPECT_TRUE(crowd.TopManager == engine->find("TopManager"));
    EXPECT_TRUE(crowd.GameManager == manager);
    EXPECT_TRUE(crowd.NavAgent == crowd.object().get<NavAgent>());
    EXPECT_TRUE(crowd.myRigidbody == crowd.player->get<Rigidbody>());
    ASSERT_TRUE(crowd.mpt);
    // As a child of the crowd the marker would move along with it and could not be walked to.
    EXPECT_EQ(crowd.mpt->parent(), nullptr);
    EXPECT_EQ(crowd.mpt->transform().position(), (Vec3{3.0f, 0.0f, 4.0f}));
    EXPECT_TRUE(crowd.object().child(0)->get<AnimControl>()->animating == crowd.mainminion);
    EXPECT_EQ(crowd.runningRoutines("ChooseAgr"), 1);
}

class AiTemplate : public AiFixture, public ::testing::WithParamInterface<const char*> {};

// The layout the controller and the other crowds rely on, in every AI crowd template.
TEST_P(AiTemplate, HasTheCrowdLayout) {
    SceneObject& root = *engine->instantiate(Template{GetParam()}, Vec3{0.0f}, Quat{1, 0, 0, 0});
    EXPECT_EQ(root.tag(), "GameController");
    AIController* controller = root.get<AIController>();
    ASSERT_NE(controller, nullptr);
    Mass* badge = root.get<Mass>();
    ASSERT_NE(badge, nullptr);
    ASSERT_TRUE(badge->medal);
    EXPECT_FALSE(badge->medal->activeSelf());
    NavAgent* agent = root.get<NavAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->steering, NavAgent::Steering::Crowd);
    EXPECT_LT(agent->stoppingDistance, 0.5f) << "else the marker is never reached";
    EXPECT_GE(controller->mass, 1);

    SceneObject& holder = *root.child(0);
    EXPECT_EQ(holder.tag(), "Enemy");
    EXPECT_NE(holder.get<AnimControl>(), nullptr);
    BoxCollider* body = holder.get<BoxCollider>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->attachedRigidbody(), root.get<Rigidbody>())
        << "contacts reach the controller through the root's body";
    EXPECT_EQ(holder.childCount(), 2u) << "the skin copy must become child 2";
    EXPECT_EQ(root.child(1)->childCount(), 0u) << "the minion container starts empty";

    ASSERT_TRUE(controller->Circle);
    SpriteRenderer* ring = controller->Circle->getInChildren<SpriteRenderer>();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->sprite, Texture{kCrowdRingTexture});
    CapsuleCollider* reach = controller->Circle->get<CapsuleCollider>();
    ASSERT_NE(reach, nullptr);
    EXPECT_TRUE(reach->isTrigger());
    EXPECT_EQ(controller->Circle->parent(), &root);
    EXPECT_TRUE(controller->player == &root);

    // The real marker roams on its own.
    frame();
    ASSERT_TRUE(controller->mpt);
    EXPECT_NE(controller->mpt->get<EmptyScript>(), nullptr);
    ASSERT_TRUE(controller->mainminion);
    EXPECT_TRUE(holder.child(2) == controller->mainminion.get());
    EXPECT_NE(controller->mainminion->name().find('_'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Crowds, AiTemplate,
                         ::testing::Values("AIPrefab/Crowd0", "AIPrefab/Crowd1", "AIPrefab/Crowd2",
                                           "AIPrefab/Crowd3", "AIPrefab/Crowd4", "AIPrefab/Crowd5",
                                           "AIPrefab/AI"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name.substr(name.find('/') + 1);
                         });

// A feeding crowd left to itself walks to the food, eats it through its ring and herds the new
// minion after the leader.
TEST_F(AiStartUp, AFeedingCrowdWalksToFoodAndEatsIt) {
    // Passing false leaves the agent switched on, so the crowd walks by itself.
    AIController& crowd = spawnAi(Vec3{0.0f}, false);
    addFood(Vec3{6.0f, 0.0f, 0.0f});
    run(4.0f);
    ASSERT_EQ(crowd.minions.size(), 1u);
    EXPECT_EQ(food->childCount(), 0u);
    // The limit is well short of the food's 6, since the ring touches the food before the root
    // gets there.
    EXPECT_GT(crowd.object().transform().position().x, 3.0f);
}

// Living figures stand upright whatever the height of what they head for: the root, the
// leader figure and every minion turn about the vertical axis only.
TEST_F(AiStartUp, FiguresHeadingForAPointAboveOrBelowStayUpright) {
    for (const float height : {6.0f, -6.0f}) {
        SCOPED_TRACE(height);
        AIController& crowd = spawnAi(Vec3{0.0f});
        frame();
        giveMinions(crowd, 3);
        // On the ground the food lies 4 along x and 3 along z, 5 units away, so a level facing is
        // (0.8, 0.6). Were the height of 6 included, x would come to only about 0.51.
        SceneObject& snack = addFood(Vec3{4.0f, height, 3.0f});
        run(1.0f);
        ASSERT_TRUE(crowd.dest == &snack);
        std::vector<SceneObject*> figures{&crowd.object(), crowd.mainminion.get()};
        for (const Ref<SceneObject>& m : crowd.minions) {
            figures.push_back(m.get());
        }
        for (SceneObject* figure : figures) {
            ASSERT_NE(figure, nullptr);
            // The y of the turned up vector is the cosine of the tilt, so the tolerance allows
            // less than one degree.
            const Vec3 up = figure->transform().rotation() * Vec3{0.0f, 1.0f, 0.0f};
            EXPECT_NEAR(up.y, 1.0f, 1e-4f) << figure->name();
        }
        const Vec3 facing = crowd.object().transform().forward();
        EXPECT_NEAR(facing.x, 0.8f, 1e-3f);
        EXPECT_NEAR(facing.z, 0.6f, 1e-3f);
        // Both go before the next height. A leftover snack would be just as far away as the new
        // one, and ties keep the earlier food.
        engine->destroy(crowd.object());
        engine->destroy(snack);
        frame();
    }
}

} // namespace
} // namespace throng::testing

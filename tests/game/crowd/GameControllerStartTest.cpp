/*
 * Checks how a player crowd looks once spawned and how its level rises as minions join. A test
 * sets the save line or the manager's flag first, because spawnPlayer() and the first frame() act
 * on them. Gained minions only raise the sizeup flag; the next tick turns it into a level and a
 * higher threshold, so the place of the frame() calls decides the result.
 */
#include "crowd/AnimControl.hpp"
#include "engine/core/Camera.hpp"
#include "engine/scene/Animation.hpp"
#include "hud/Mass.hpp"
#include "meta/GameManager.hpp"
#include "meta/SaveLoad.hpp"
#include "tests/game/crowd/CrowdFixture.hpp"

#include <cmath>

namespace throng::testing {
namespace {

using SaveLoadSystem::SaveLoad;

struct ChosenSkin {
    const char* line;
    const char* wears;
    const char* icon;
};

class CrowdDressing : public CrowdFixture, public ::testing::WithParamInterface<ChosenSkin> {};

TEST_P(CrowdDressing, WearsTheChosenSkinEffectAndWeapon) {
    SaveLoad::Save(7, GetParam().line);
    spawnPlayer();
    frame();

    SceneObject* holder = crowdRoot->child(0);
    ASSERT_NE(holder, nullptr);
    // The template's holder comes with seven children, 0 to 6, so the skin added at start-up is
    // found at index 7. Another fixed child would shift it, and the hand's path below with it.
    SceneObject* skin = holder->child(7);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->name(), GetParam().wears);
    EXPECT_EQ(crowd->vis, skin);
    EXPECT_EQ(holder->get<AnimControl>()->animating, skin);
    EXPECT_EQ(crowd->curmob, Template{"test/Minion"});
    EXPECT_EQ(crowdRoot->get<Mass>()->icon, Texture{GetParam().icon});

    SceneObject* hand = holder->childAt({7, 1, 3, 0});
    ASSERT_NE(hand, nullptr);
    ASSERT_EQ(hand->childCount(), 1u);
    EXPECT_EQ(hand->child(0)->name(), "Sword");

    SceneObject* point = crowd->modelpoint.get();
    ASSERT_NE(point, nullptr);
    ASSERT_EQ(point->childCount(), 1u);
    SceneObject* aura = point->child(0);
    EXPECT_EQ(aura->transform().localScale(), Vec3{2.5f});
    EXPECT_EQ(aura->child(0)->transform().localScale(), Vec3{2.5f});
}

INSTANTIATE_TEST_SUITE_P(SaveLine7, CrowdDressing,
                         ::testing::Values(ChosenSkin{"1", "Skin1", "icons/test1"},
                                           ChosenSkin{"0", "Skin0", "icons/test0"},
                                           // A damaged file: the crowd starts in item 0.
                                           ChosenSkin{"99", "Skin0", "icons/test0"},
                                           ChosenSkin{"-1", "Skin0", "icons/test0"}));

TEST_F(CrowdFixture, TemplateHasTheLayoutTheControllerExpects) {
    // No frame() follows, so the holder still has its 7 template children; the skin comes only
    // with the first frame.
    spawnPlayer();
    EXPECT_EQ(crowdRoot->tag(), "GameController");
    EXPECT_NE(crowdRoot->get<Mass>(), nullptr);
    EXPECT_EQ(crowd->player, crowdRoot);
    ASSERT_GE(crowdRoot->childCount(), 2u);
    EXPECT_EQ(crowdRoot->child(0)->childCount(), 7u);
    EXPECT_NE(crowdRoot->child(0)->get<AnimControl>(), nullptr);
    EXPECT_EQ(crowd->minionContainer()->childCount(), 0u);

    int playerColliders = 0;
    for (SceneObject* child : crowdRoot->children()) {
        playerColliders += child->compareTag("Player") ? 1 : 0;
    }
    EXPECT_EQ(playerColliders, 1);
    ASSERT_TRUE(crowd->cam);
    EXPECT_EQ(crowd->cam->object().tag(), "MainCamera");
    EXPECT_TRUE(crowd->cam->object().isDescendantOf(*crowdRoot));
    // The panels have to hang under the camera because it outlives the crowd: when the root is
    // destroyed the camera stays behind without a parent, and the results are still shown.
    for (const auto* hud :
         {&crowd->GankText, &crowd->KillInfo, &crowd->GankAnimation, &crowd->KilledBy,
          &crowd->GameBG, &crowd->DeathBG, &crowd->SecondChanceUI, &crowd->DeathStats,
          &crowd->SizeUpInfo, &crowd->TimeOut, &crowd->TipUI}) {
        ASSERT_TRUE(*hud);
        EXPECT_TRUE((*hud)->isDescendantOf(crowd->cam->object())) << (*hud)->name();
    }
    EXPECT_EQ(engine->findAllWithTag("Slots").size(), 5u);
}

TEST_F(CrowdFixture, BonusStartBringsThreeMinionsAndASizeUpOnTheFirstTick) {
    manager->bonusmob = true;
    const Vec3 home{5.0f, 0.0f, -2.0f};
    spawnPlayer(home);
    frame();

    ASSERT_EQ(crowd->minions.size(), 3u);
    for (const auto& minion : crowd->minions) {
        ASSERT_TRUE(minion);
        const Vec3 at = minion->transform().position();
        EXPECT_LE(std::abs(at.x - home.x), 3.0f + 1e-4f);
        EXPECT_LE(std::abs(at.z - home.z), 3.0f + 1e-4f);
        EXPECT_TRUE(minion->isDescendantOf(*crowd->minionContainer()));
        ASSERT_GE(minion->childCount(), 1u);
        EXPECT_EQ(minion->child(minion->childCount() - 1)->name(), "MiniCircle");
    }
    // Bonus minions count as gains, so the third meets the first threshold of 3, and the same tick
    // carries the size-up out: level 1 to 2, next threshold 6, flag cleared.
    EXPECT_EQ(crowd->foodgankcount, 3);
    EXPECT_FALSE(manager->bonusmob);
    EXPECT_FALSE(crowd->sizeup);
    EXPECT_EQ(crowd->mass, 2);
    EXPECT_EQ(crowd->sizeupnum, 6.0f);
    EXPECT_EQ(crowd->SizeUpInfo->get<Animation>()->timesPlayed(), 1);
    EXPECT_EQ(engine->device().vibrations(), 1);

    // The size-up feedback: the camera steps back ten at a time for 0.4 s, then five.
    EXPECT_TRUE(crowd->increasemassb);
    EXPECT_EQ(crowd->cam_dist, 10.0f);
    run(0.45f);
    EXPECT_FALSE(crowd->increasemassb);
    EXPECT_EQ(crowd->cam_dist, 5.0f);
}

TEST_F(CrowdFixture, ARevivedCrowdWithoutTheOfferStartsEmpty) {
    spawnPlayer();
    frame();
    EXPECT_TRUE(crowd->minions.empty());
    EXPECT_EQ(crowd->foodgankcount, 0);
    EXPECT_EQ(crowd->mass, 1);
    EXPECT_EQ(crowd->t_spd, crowd->speed);
}

TEST_F(CrowdFixture, SizeUpFromTheTopLevelIsClampedBackInTheSameTick) {
    spawnPlayer();
    frame();
    crowd->mass = 50;
    crowd->sizeup = true;
    frame();
    // The size-up does run, as the threshold moves from 3 to 6; only the level is held at 50.
    EXPECT_EQ(crowd->mass, 50);
    EXPECT_EQ(crowd->sizeupnum, 6.0f);
}

TEST_F(CrowdFixture, SizeUpComesOnlyAtTheExactThresholds) {
    spawnPlayer();
    frame();
    std::vector<int> sizeUps;
    for (int gained = 1; gained <= 24; ++gained) {
        addMinionAt(Vec3{10.0f, 0.0f, 10.0f});
        // The flag is read before frame(), since the tick clears it. Each size-up doubles the
        // threshold, and four of them take the level from 1 to 5.
        if (crowd->sizeup) {
            sizeUps.push_back(gained);
        }
        frame();
    }
    EXPECT_EQ(sizeUps, (std::vector<int>{3, 6, 12, 24}));
    EXPECT_EQ(crowd->mass, 5);
}

TEST_F(CrowdFixture, AThresholdPassedWhileASizeUpIsPendingIsNeverMetAgain) {
    spawnPlayer();
    frame();
    // Without a tick in between, gain 3 raises the flag but the threshold stays at 3. When the
    // tick moves it to 6 the count is already 6, and the next gain makes it 7, so a test for
    // equality finds no match from then on.
    for (int gained = 1; gained <= 6; ++gained) {
        addMinionAt(Vec3{10.0f, 0.0f, 10.0f});
    }
    frame();
    EXPECT_EQ(crowd->mass, 2);
    EXPECT_EQ(crowd->sizeupnum, 6.0f);
    for (int gained = 7; gained <= 30; ++gained) {
        addMinionAt(Vec3{10.0f, 0.0f, 10.0f});
        frame();
    }
    EXPECT_EQ(crowd->mass, 2);
}

} // namespace
} // namespace throng::testing

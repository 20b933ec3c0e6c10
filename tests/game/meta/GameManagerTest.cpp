/*
 * Runs the menu frame by frame and checks what the game keeps from one scene to the next: the save
 * file, the clock, the rate dialog, the music and the showcase figure. Tests that depend on a
 * saved choice write it before startOnMenu(), which loads the menu and runs one frame, so the
 * choice has taken effect when the checks read the scene. Loops that need a new manager per case
 * start the engine again and then call install(). The last test needs no menu: it builds a small
 * tree in a bare engine to pin the order of the name search.
 */
#include "MenuFixture.hpp"
#include "ads/AdsMain.hpp"
#include "engine/scene/Audio.hpp"
#include "meta/AllFinder.hpp"

namespace throng::testing {
namespace {

using SaveLoadSystem::SaveLoad;

TEST_F(MenuTest, FirstManagerCreatesTheSaveFileAndStartsTheAds) {
    GameManager& manager = startOnMenu();
    // The defaults, and the first banner counted on the ads line.
    std::vector<std::string> expected = defaultLines();
    expected[SaveLoadSystem::SaveLine::Ads] = "1";
    EXPECT_EQ(plainLines(), expected);
    EXPECT_TRUE(manager.object().keptAcrossLoads());
    EXPECT_TRUE(ads().initialized());
    EXPECT_EQ(ads().appId(), manager.object().get<AdsMain>()->settings.appId);
}

TEST_F(MenuTest, ClockShowsMinutesAndSecondsFromBeforeTheFrame) {
    GameManager& manager = startOnMenu();
    const std::pair<float, const char*> cases[] = {
        {119.7f, "01:59"},
        {59.2f, "00:59"},
        {600.0f, "10:00"},
        {60.0f, "01:00"},
        {0.5f, "00:00"},
        {3599.9f, "59:59"},
        // Run out (the menu's frames keep counting down): never a time below zero.
        {-0.5f, "00:00"},
        {-87.0f, "00:00"},
    };
    // The text is made before the frame's time is taken off: 60.0 shows "01:00", though 59.98 is
    // left after the frame. Seconds are cut, not rounded, so 119.7 shows "01:59" and not "02:00".
    for (auto [seconds, text] : cases) {
        manager.timeLeft = seconds;
        engine().frame(kMenuFrame);
        EXPECT_EQ(manager.timeleftstr, text) << seconds;
        // Only the text stops at zero. The number itself goes on falling, from -0.5 to about
        // -0.517.
        EXPECT_FLOAT_EQ(manager.timeLeft, seconds - kMenuFrame);
    }
}

TEST_F(MenuTest, LevelLoadSetsTheClockToTheMatchLength) {
    GameManager& manager = startOnMenu();
    manager.randomtime = 2;
    // A leftover value that the level load must replace: two minutes from randomtime make 120
    // seconds.
    manager.timeLeft = 7.0f;
    engine().loadScene("Level1");
    engine().frame(kMenuFrame);
    EXPECT_EQ(manager.timeleftstr, "02:00");
    EXPECT_FLOAT_EQ(manager.timeLeft, 120.0f - kMenuFrame);
    // And back in the menu the clock only keeps running down.
    engine().loadScene("Menu");
    engine().frame(kMenuFrame);
    // Two frames have run since the clock was set, one in each scene. A menu load that set the
    // clock again would break this sum.
    EXPECT_FLOAT_EQ(manager.timeLeft, 120.0f - 2 * kMenuFrame);
}

TEST_F(MenuTest, OneManagerSurvivesEveryMenuLoadAndTheNewMenuGetsItsShowcase) {
    GameManager& manager = startOnMenu();
    // Held as a Ref so that the loop can test whether the manager is still there after each
    // return.
    Ref<GameManager> first = &manager;
    for (int match = 1; match <= 3; ++match) {
        playMatchAndReturn();
        ASSERT_TRUE(first);
        EXPECT_EQ(survivor(), first.get());
        // The menu scene brings a manager of its own on each load, and that copy must be gone by
        // the end of the menu's first frame.
        EXPECT_EQ(objectsNamed("GameManager"), 1) << "after match " << match;
        // The count stands at 1 on the first menu and the fixture adds one per match, so it reads
        // 2 after match 1 and 4 after match 3.
        EXPECT_EQ(first->gamecount, match + 1);
        // The survivor found the new menu's points; the copy dressed them before it went.
        SceneObject* point = engine().find("modelpoint");
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(first->modelpoint.get(), point);
        ASSERT_EQ(point->childCount(), 1u);
        EXPECT_EQ(point->child(0)->name(), "Classic_Leader");
    }
}

TEST_F(MenuTest, RateDialogIsForcedOnTheReturnAfterTheThirdMatchOnly) {
    startOnMenu();
    EXPECT_FALSE(rateDialog().isShowing());
    // On these five returns gamecount reads 2, 3, 4, 5 and 6, so the dialog belongs to 4 alone.
    // The last two cases show that it does not come back.
    const bool shownAfter[] = {false, false, true, false, false};
    for (bool expected : shownAfter) {
        playMatchAndReturn();
        EXPECT_EQ(rateDialog().isShowing(), expected) << "gamecount " << survivor()->gamecount;
        if (rateDialog().isShowing()) {
            // Left open, the dialog would still be showing on the next return, where the table
            // expects none.
            rateDialog().close();
            engine().frame(kMenuFrame);
        }
    }
    EXPECT_EQ(rateDialog().timesShown(), 1);
}

TEST_F(MenuTest, MusicIsSilentFromTheStartWhenSwitchedOff) {
    for (const char* music : {"0", "1"}) {
        SaveLoad::SetDefault();
        SaveLoad::Save(5, music);
        GameManager& manager = startOnMenu();
        const AudioSource* source = manager.object().get<AudioSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->volume, music[0] == '0' ? 0.0f : 0.6f) << "music " << music;
        // Switched off means a volume of zero on a source that keeps playing, not a stopped
        // source.
        EXPECT_TRUE(source->isPlaying());
        // A fresh run for the next case.
        startEngine(dir());
        // install() has to follow: it registers the catalogue and the scenes again and renews the
        // fixture's pointers to the rate dialog and the ad SDK.
        install();
    }
}

TEST_F(MenuTest, ShowcaseWearsTheChosenSkinEffectAndWeapon) {
    struct Case {
        const char* skin;
        const char* weapon;
        const char* effect;
        const char* figure;
        const char* weaponName;
        const char* aura;
    };
    // The first three columns are item numbers as the save file holds them, counted from 0. Effect
    // 13 is the last one there is, so 14 tests the first number past the end, and -1 tests the
    // other side.
    const Case cases[] = {
        {"3", "2", "5", "Pirate_Leader", "Axe", "LightningAura"},
        {"27", "15", "13", "Miner_Leader", "Bone", "LavaAura"},
        // A damaged file must not crash the menu: out-of-range choices show item 0.
        {"99", "-1", "14", "Classic_Leader", "Club", "SparkleAura"},
    };
    for (const Case& c : cases) {
        // SetDefault() leaves a whole file as it is, so each case writes all three lines and owes
        // nothing to the case before.
        SaveLoad::SetDefault();
        SaveLoad::Save(7, c.skin);
        SaveLoad::Save(8, c.weapon);
        SaveLoad::Save(9, c.effect);
        GameManager& manager = startOnMenu();
        SceneObject* figure = manager.modelpoint->child(0);
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->name(), c.figure);
        ASSERT_TRUE(manager.RightHand);
        // The hand is reached by child positions from the figure's root: second child, its fourth,
        // then its first. A figure built in another order would put the weapon in the wrong place.
        EXPECT_EQ(manager.RightHand.get(), figure->childAt({1, 3, 0}));
        EXPECT_EQ(manager.RightHand->name(), "RightHand");
        ASSERT_EQ(manager.RightHand->childCount(), 1u);
        EXPECT_EQ(manager.RightHand->child(0)->name(), c.weaponName);
        SceneObject* aura = manager.effmodelpoint->child(0);
        ASSERT_NE(aura, nullptr);
        EXPECT_EQ(aura->name(), c.aura);
        EXPECT_EQ(aura->transform().localScale(), Vec3{2.5f});
        // Both scales are local and multiply down the tree, so the child ends up 6.25 times its
        // own size, not 2.5.
        EXPECT_EQ(aura->child(0)->transform().localScale(), Vec3{2.5f});
        startEngine(dir());
        install();
    }
}

TEST_F(MenuTest, InitAgainReplacesTheShowcaseFigureButStacksAuras) {
    GameManager& manager = startOnMenu();
    SaveLoad::Save(7, "5");
    manager.Init();
    SceneObject* point = manager.modelpoint.get();
    // Within the frame the old figure is still there, first, and on its way out.
    ASSERT_EQ(point->childCount(), 2u);
    // Destroying only marks the object. It keeps its place among the children until the frame has
    // run, so child(0) is still the old figure here.
    EXPECT_TRUE(point->child(0)->destroyPending());
    engine().frame(kMenuFrame);
    ASSERT_EQ(point->childCount(), 1u);
    EXPECT_EQ(point->child(0)->name(), "Viking_Leader");
    // Init() adds an aura without removing the one before, so two calls leave two.
    EXPECT_EQ(manager.effmodelpoint->childCount(), 2u);
}

TEST_F(MenuTest, PreviewPointsAreFoundInsideTheHiddenShop) {
    GameManager& manager = startOnMenu();
    // find() passes over inactive objects, which is why the points in the closed shop need
    // AllFinder.
    EXPECT_EQ(engine().find("cosmeticeffpoint"), nullptr);
    SceneObject* point = AllFinder::FindIncludingInactive(engine(), "cosmeticeffpoint");
    ASSERT_NE(point, nullptr);
    EXPECT_FALSE(point->activeInHierarchy());
    EXPECT_EQ(manager.cosmeticeffpoint.get(), point);
    for (const char* name :
         {"cosmeticmodelpoint", "cosmeticmob1modelpoint", "cosmeticmob2modelpoint"}) {
        EXPECT_NE(AllFinder::FindIncludingInactive(engine(), name), nullptr) << name;
    }
    EXPECT_TRUE(manager.cosmeticmodelpoint && manager.cosmeticmob1modelpoint &&
                manager.cosmeticmob2modelpoint && manager.modelpoint && manager.effmodelpoint);
}

TEST(AllFinderSearch, ComparesOnlyDescendantsDepthFirstInChildOrder) {
    Engine engine;
    SceneObject& top = engine.createObject("point");
    SceneObject& a = engine.createObject("a", &top);
    SceneObject& deep = engine.createObject("point", &a);
    SceneObject& b = engine.createObject("point", &top);
    // Switching off "a" hides "deep" with it, so the searches below must look through an inactive
    // branch.
    a.setActive(false);
    // The top object is never compared; the first child's subtree comes before the second
    // child.
    EXPECT_EQ(AllFinder::FindInChildrenIncludingInactive(top, "point"), &deep);
    EXPECT_EQ(AllFinder::FindIncludingInactive(engine, "point"), &deep);
    // Names are compared with regard to case.
    EXPECT_EQ(AllFinder::FindInChildrenIncludingInactive(top, "Point"), nullptr);
    EXPECT_EQ(AllFinder::FindIncludingInactive(engine, "a"), &a);
    engine.destroy(deep);
    engine.frame(kMenuFrame);
    // With "deep" gone after the frame, the search moves on to the next match in order, which is
    // the second child.
    EXPECT_EQ(AllFinder::FindIncludingInactive(engine, "point"), &b);
    SceneObject& alone = engine.createObject("alone");
    (void)alone;
    // An object without a parent is no one's descendant, so it is not found even by its exact
    // name.
    EXPECT_EQ(AllFinder::FindIncludingInactive(engine, "alone"), nullptr);
}

} // namespace
} // namespace throng::testing

#include "crowd/GameController.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Audio.hpp"
#include "engine/ui/Ui.hpp"
#include "hud/Mass.hpp"
#include "hud/PlayerList.hpp"
#include "meta/SaveLoad.hpp"
#include "tests/game/support/TestWorld.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace throng::testing {
namespace {

using SaveLoadSystem::SaveLoad;

constexpr float kBoardTick = 0.1f;
constexpr Color kWhiteHalf{1.0f, 1.0f, 1.0f, 0.5f};
constexpr Color kBlackHalf{0.0f, 0.0f, 0.0f, 0.5f};

// Counts the one-shot sounds the game asks for.
class HeardSounds : public EngineSystem, public AudioOut {
  public:
    std::vector<std::string> played;
    void playOnce(const Sound& sound, Vec3, float) override { played.push_back(sound.name); }
    void setSourceState(const void*, const Sound&, float, bool, bool) override {}
};

// A HUD column of slots and a leaderboard, with crowds made on demand: a crowd that carries a
// (dormant) GameController is the player's, one without it stands for an AI crowd.
class Leaderboard : public ::testing::Test {
  protected:
    Leaderboard() : engine(makeTestEngine(dataDir.path())) {
        SaveLoad::UseFolder(*engine);
        SaveLoad::SetDefault();
        sounds = &engine->addSystem(std::make_unique<HeardSounds>());
    }

    // Slots made out of name order, so that only the names can put them right.
    void addSlots(int count) {
        SceneObject& column = engine->createObject("SlotPanel");
        for (int i = count - 1; i >= 0; --i) {
            SceneObject& row = engine->createObject("Row" + std::to_string(i), &column);
            row.add<Image>().color = Color{0.3f};
            SceneObject& slot = engine->createObject("Slot" + std::to_string(i), &row);
            slot.setTag("Slots");
            slot.add<Image>();
        }
    }

    Mass& addCrowd(const std::string& name, int mass, bool players = false) {
        SceneObject& root = engine->createObject(name);
        root.setTag("GameController");
        if (players) {
            // Present for the board to recognise; its own start-up is not under test here.
            root.add<GameController>().setEnabled(false);
        }
        auto& badge = root.add<Mass>();
        badge.mass = mass;
        badge.icon = Texture{"icon/" + name};
        SceneObject& medal = engine->createObject("Medal", &root);
        medal.setActive(false);
        badge.medal = medal.ref();
        return badge;
    }

    PlayerList& addBoard() {
        auto& b = addLeaderboard(*engine);
        b.leading = Sound{"leading"};
        board = &b;
        return b;
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine->frame(kBoardTick);
        }
    }

    std::vector<std::string> ranking() const {
        std::vector<std::string> names;
        for (const auto& crowd : board->Players) {
            names.push_back(crowd ? crowd->name() : "<gone>");
        }
        return names;
    }

    SceneObject& slot(int i) const { return *engine->find("Row" + std::to_string(i))->child(0); }
    Color background(int i) const {
        return engine->find("Row" + std::to_string(i))->get<Image>()->color;
    }
    std::string icon(int i) const { return slot(i).get<Image>()->texture.name; }
    static bool medalShown(const Mass& badge) { return badge.medal->activeSelf(); }

    TestFolder dataDir;
    std::unique_ptr<Engine> engine;
    HeardSounds* sounds = nullptr;
    PlayerList* board = nullptr;
};

TEST_F(Leaderboard, EqualMassesKeepTheirOrderUntilOneIsStrictlyGreater) {
    addBoard();
    addCrowd("a", 5);
    Mass& b = addCrowd("b", 5);
    addCrowd("c", 7);
    run(1);
    EXPECT_EQ(ranking(), (std::vector<std::string>{"c", "a", "b"}));

    b.mass = 7; // level with the leader: c was ahead, so c stays ahead
    run(1);
    EXPECT_EQ(ranking(), (std::vector<std::string>{"c", "b", "a"}));
    b.mass = 8;
    run(1);
    EXPECT_EQ(ranking(), (std::vector<std::string>{"b", "c", "a"}));
}

TEST_F(Leaderboard, SlotsCollectByNameAndTheFirstRefreshShowsTheUnsortedList) {
    addSlots(5);
    addBoard();
    addCrowd("small", 1);
    addCrowd("big", 9, true);
    addCrowd("mid", 4);
    run(1);
    ASSERT_EQ(board->Slots.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(board->Slots[i]->name(), "Slot" + std::to_string(i));
    }
    // The refresh at start-up ran before the first sort.
    EXPECT_EQ(icon(0), "icon/small");
    EXPECT_EQ(icon(1), "icon/big");

    run(10); // one second later the sorted ranking shows, the player's row lit white
    EXPECT_EQ(icon(0), "icon/big");
    EXPECT_EQ(icon(1), "icon/mid");
    EXPECT_EQ(icon(2), "icon/small");
    EXPECT_EQ(background(0), kWhiteHalf);
    EXPECT_EQ(background(1), kBlackHalf);
    EXPECT_EQ(background(2), kBlackHalf);
}

TEST_F(Leaderboard, FiveSlotsForThreeCrowdsHideTheLastTwoForGood) {
    addSlots(5);
    addBoard();
    addCrowd("a", 3);
    addCrowd("b", 2);
    addCrowd("c", 1);
    run(1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(slot(i).activeSelf()) << i;
    }
    for (int i = 3; i < 5; ++i) {
        EXPECT_FALSE(slot(i).activeSelf()) << i;
        EXPECT_EQ(background(i), kBlackHalf) << i;
    }

    // More crowds later, and a fresh collection: the hidden slots are not collected again.
    addCrowd("d", 8);
    addCrowd("e", 9);
    board->RefreshNewList();
    EXPECT_EQ(board->Slots.size(), 3u);
    run(25);
    EXPECT_FALSE(slot(3).activeSelf());
    EXPECT_FALSE(slot(4).activeSelf());
    EXPECT_EQ(icon(0), "icon/e");
}

TEST_F(Leaderboard, CrowdsBeyondTheLastSlotKeepTheirLastPlace) {
    addSlots(3);
    addBoard();
    Mass& a = addCrowd("a", 10);
    Mass& b = addCrowd("b", 9);
    addCrowd("c", 8);
    addCrowd("d", 7);
    Mass& e = addCrowd("e", 6);
    e.topplace = 42;
    run(11);
    EXPECT_EQ(a.topplace, 0);
    EXPECT_EQ(b.topplace, 1);
    EXPECT_EQ(e.topplace, 42); // never shown, never written

    b.mass = 1; // drops to place 4, out of the column
    run(10);
    EXPECT_EQ(ranking().back(), "b");
    EXPECT_EQ(b.topplace, 1);
    EXPECT_EQ(e.topplace, 42);
}

TEST_F(Leaderboard, AnEmptyListIsCollectedAgainOnTheNextFrame) {
    addBoard();
    addCrowd("a", 1);
    run(1);
    board->Players.clear();
    addCrowd("b", 2);
    run(1);
    EXPECT_EQ(ranking(), (std::vector<std::string>{"b", "a"}));
}

// Taking, losing and retaking the lead, with the sound setting on and off.
struct LeadCase {
    const char* sound;
    int expectedPlays;
};
class LeadingSound : public Leaderboard, public ::testing::WithParamInterface<LeadCase> {};

TEST_P(LeadingSound, PlaysOncePerSpellInTheLeadAndOnlyWithSoundOn) {
    SaveLoad::Save(4, GetParam().sound);
    addBoard();
    Mass& player = addCrowd("player", 5, true);
    Mass& rival = addCrowd("rival", 3);
    run(5); // a long spell in the lead: one sound
    EXPECT_TRUE(medalShown(player));
    EXPECT_FALSE(medalShown(rival));

    rival.mass = 8;
    run(3);
    EXPECT_FALSE(medalShown(player));
    EXPECT_TRUE(medalShown(rival));

    player.mass = 9;
    run(3);
    EXPECT_TRUE(medalShown(player));
    EXPECT_EQ(std::count(sounds->played.begin(), sounds->played.end(), "leading"),
              GetParam().expectedPlays);
}

INSTANTIATE_TEST_SUITE_P(SoundSetting, LeadingSound,
                         ::testing::Values(LeadCase{"1", 2}, LeadCase{"0", 0}));

TEST_F(Leaderboard, AnAiLeaderWearsTheMedalWithoutASound) {
    addBoard();
    Mass& ai = addCrowd("ai", 9);
    Mass& player = addCrowd("player", 2, true);
    run(3);
    EXPECT_TRUE(medalShown(ai));
    EXPECT_FALSE(medalShown(player));
    EXPECT_TRUE(sounds->played.empty());
}

TEST_F(Leaderboard, WithNobodyRankedEveryMedalStaysAsItIs) {
    addSlots(2);
    addBoard();
    Mass& a = addCrowd("a", 4);
    run(11);
    ASSERT_TRUE(medalShown(a));
    // The crowd gives up its tag, as a dying one does, and leaves the list.
    a.object().setTag("Untagged");
    board->Players.clear();
    run(11);
    EXPECT_TRUE(medalShown(a));
    EXPECT_FALSE(slot(0).activeSelf());
}

} // namespace
} // namespace throng::testing

/*
 * Checks what happens when the player's crowd touches AI crowds and food. The first half calls the
 * trigger handlers by hand against rivals placed well away: an enter may start a chain, the
 * routine IncreaseMass or ReduceMass with its started flag; a stay decides on gank, death or
 * slowing; an exit, or the rival's disappearance, ends the chain. The second half puts food and
 * real AI crowds within the ring's reach and lets the physics raise the contacts, with HeardClips
 * recording sounds. Tests call frame() before setting mass and minions, so that the crowd's
 * start-up is already over.
 */
#include "ai/AIController.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Animation.hpp"
#include "engine/scene/Audio.hpp"
#include "engine/scene/MeshRenderer.hpp"
#include "engine/ui/Ui.hpp"
#include "hud/PlayerList.hpp"
#include "meta/SaveLoad.hpp"
#include "tests/game/crowd/CrowdFixture.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace throng::testing {
namespace {

using SaveLoadSystem::SaveLoad;

// Which routine an enter starts: Gain is IncreaseMass, which brings the crowd minions; Loss is
// ReduceMass, which costs it minions and a level.
enum class Chain { None, Gain, Loss };

// One contact with an AI crowd, from the player's side: own mass and count against the
// rival's, with or without the growth power.
struct Contact {
    const char* name;
    // Mass is a crowd's level and count its number of minions. The rules weigh them separately, so
    // a crowd can be above in one and below in the other.
    int ownMass;
    int ownCount;
    int rivalMass;
    int rivalCount;
    bool growth;
    // What the enter starts, and what one physics tick of the contact does.
    Chain chain;
    // These three are results of onTriggerStay alone; slowed means that the leader's velocity is
    // divided by the rival's mass.
    bool gank;
    bool death;
    bool slowed;
};

class PlayerContacts : public CrowdFixture, public ::testing::WithParamInterface<Contact> {
  protected:
    void SetUp() override {
        const Contact& c = GetParam();
        spawnPlayer();
        rival = &spawnStandIn(Vec3{12.0f, 0.0f, 0.0f}, c.rivalMass, c.rivalCount);
        frame();
        crowd->mass = c.ownMass;
        giveMinions(*crowd, c.ownCount);
        crowd->powers[1] = c.growth;
    }
    AIController* rival = nullptr;
};

// The table's rule for a chain: without growth, more minions and a higher level start a gain,
// fewer minions and a lower level a loss. With growth the counts do not matter: a level at least
// the rival's starts a gain, and a lower one starts nothing.
TEST_P(PlayerContacts, EnterStartsTheChainOfTheRules) {
    const Contact& c = GetParam();
    crowd->onTriggerEnter(enemyTouch(*rival));
    crowd->onTriggerEnter(enemyTouch(*rival));

    // A running chain keeps a second enter from starting another, except under the growth
    // power, where every enter adds one.
    const int copies = c.growth ? 2 : 1;
    EXPECT_EQ(crowd->runningRoutines("IncreaseMass"), c.chain == Chain::Gain ? copies : 0);
    EXPECT_EQ(crowd->runningRoutines("ReduceMass"), c.chain == Chain::Loss ? 1 : 0);
    EXPECT_EQ(crowd->IncreaseMassStarted, c.chain == Chain::Gain);
    EXPECT_EQ(crowd->ReduceMassStarted, c.chain == Chain::Loss);
    // The first pass acts at once: a minion of our own, or a minion and a level lost.
    const int change = c.chain == Chain::Gain ? copies : c.chain == Chain::Loss ? -1 : 0;
    // With growth, 3 minions and two enters make 5. A loss with no minions left gives 0 - 1, held
    // at 0, while the level still drops, for example from 2 to 1.
    EXPECT_EQ(static_cast<int>(crowd->minions.size()), std::max(0, c.ownCount + change));
    EXPECT_EQ(crowd->mass, c.ownMass - (c.chain == Chain::Loss ? 1 : 0));
    EXPECT_EQ(rival->minions.size(), static_cast<std::size_t>(c.rivalCount))
        << "the player's side never takes the rival's minions";
}

// Without growth a gank takes a higher level and a rival with no minions, which is why 5 against 2
// only drains. Death takes an empty crowd of our own and different levels, so it comes at level 6
// against 3 but not at 4 against 4. With growth each row ganks and none dies.
TEST_P(PlayerContacts, StayGanksDiesOrHoldsTheLeaderBack) {
    const Contact& c = GetParam();
    Ref<SceneObject> root = crowdRoot->ref();
    leaderBody().setVelocity(Vec3{6.0f, 0.0f, 3.0f});

    crowd->onTriggerStay(enemyTouch(*rival));

    EXPECT_EQ(rival->deadb, c.gank);
    EXPECT_EQ(crowd->gankcount, c.gank ? 1 : 0);
    EXPECT_EQ(SaveLoad::LoadInt(10), c.gank ? 1 : 0) << "a gank by the player is counted";
    EXPECT_EQ(crowd->deadb, c.death);
    EXPECT_EQ(crowdRoot->destroyPending(), c.death);
    EXPECT_FLOAT_EQ(crowd->enemymass, static_cast<float>(c.rivalMass));
    // A lower level together with fewer minions slows the leader, growth or not: against level 5,
    // a velocity of 6 and 3 becomes 1.2 and 0.6.
    const float divisor = c.slowed ? static_cast<float>(c.rivalMass) : 1.0f;
    EXPECT_FLOAT_EQ(leaderBody().velocity().x, 6.0f / divisor);
    EXPECT_FLOAT_EQ(leaderBody().velocity().z, 3.0f / divisor);
    // A death only marks the root for destruction, so the velocity above can still be read; the
    // root is gone after this frame.
    frame();
    EXPECT_EQ(static_cast<bool>(root), !c.death);
}

// gtest builds the test names from these, so they must be unique and hold only letters and digits.
std::string contactName(const ::testing::TestParamInfo<Contact>& info) {
    return info.param.name;
}

// Counts: "fewer" is 0 against 4 (we die if the levels differ), "same" is 3 against 3, "more"
// is 4 against 0 (the rival is ganked if we are above it).
INSTANTIATE_TEST_SUITE_P(
    Rules, PlayerContacts,
    ::testing::Values(
        //      name                     own  n   riv  n  growth  chain  gank  death slowed
        Contact{"BelowFewerLosesAndDies", 2, 0, 5, 4, false, Chain::Loss, false, true, true},
        Contact{"BelowFewerWithMinionsLoses", 2, 1, 5, 4, false, Chain::Loss, false, false, true},
        Contact{"BelowSameIsSafe", 2, 3, 5, 3, false, Chain::None, false, false, false},
        Contact{"BelowMoreIsSafe", 2, 4, 5, 0, false, Chain::None, false, false, false},
        Contact{"EqualFewerCannotDie", 4, 0, 4, 4, false, Chain::None, false, false, false},
        Contact{"EqualSameStartsNothing", 4, 3, 4, 3, false, Chain::None, false, false, false},
        Contact{"EqualMoreCannotGank", 4, 4, 4, 0, false, Chain::None, false, false, false},
        Contact{"AboveFewerStillDies", 6, 0, 3, 4, false, Chain::None, false, true, false},
        Contact{"AboveSameStartsNothing", 6, 3, 3, 3, false, Chain::None, false, false, false},
        Contact{"AboveMoreDrainsAndGanks", 6, 4, 3, 0, false, Chain::Gain, true, false, false},
        Contact{"AboveMoreDrainsUntilEmpty", 6, 5, 3, 2, false, Chain::Gain, false, false, false},
        Contact{"GrowthBelowGanksButIsHeld", 2, 0, 5, 4, true, Chain::None, true, false, true},
        Contact{"GrowthBelowMoreGanks", 2, 4, 5, 0, true, Chain::None, true, false, false},
        Contact{"GrowthEqualGainsAndGanks", 4, 3, 4, 3, true, Chain::Gain, true, false, false},
        Contact{"GrowthAboveFewerGainsAndGanks", 6, 0, 3, 4, true, Chain::Gain, true, false,
                false}),
    contactName);

TEST_F(CrowdFixture, ADyingRivalStartsNothingAndIsNotGankedAgain) {
    spawnPlayer();
    AIController& rival = spawnStandIn(Vec3{12.0f, 0.0f, 0.0f}, 3, 0);
    frame();
    // Level 6 with 4 minions against 3 with none would start a gain and gank at once, as in the
    // row AboveMoreDrainsAndGanks; deadb alone prevents both.
    crowd->mass = 6;
    giveMinions(*crowd, 4);
    rival.deadb = true;

    crowd->onTriggerEnter(enemyTouch(rival));
    crowd->onTriggerStay(enemyTouch(rival));

    EXPECT_EQ(crowd->runningRoutines("IncreaseMass"), 0);
    EXPECT_EQ(crowd->gankcount, 0);
    EXPECT_EQ(SaveLoad::LoadInt(10), 0);
}

TEST_F(CrowdFixture, TheBannerNamesTheStreakUpToTheSixthGank) {
    spawnPlayer();
    std::vector<AIController*> rivals;
    for (int i = 0; i < 8; ++i) {
        rivals.push_back(
            &spawnStandIn(Vec3{12.0f + 2.0f * static_cast<float>(i), 0.0f, 0.0f}, 1, 0));
    }
    frame();
    // Level 5 with one minion against level 1 with none lets each single stay gank at once. Eight
    // rivals go two past the sixth title.
    crowd->mass = 5;
    giveMinions(*crowd, 1);
    SceneObject& banner = *crowd->KillInfo;
    Text& title = *banner.child(0)->get<Text>();
    Text& counter = *crowd->GankText->get<Text>();
    Animation& bannerClip = *banner.get<Animation>();
    Animation& mark = *crowd->GankAnimation->get<Animation>();

    const std::vector<std::string> titles{"FIRST GANK", "DOUBLE TROUBLE", "BARBARIC",
                                          "GRINDER",    "MANIAC",         "TOP GANKER",
                                          "TOP GANKER", "TOP GANKER"};
    for (std::size_t i = 0; i < rivals.size(); ++i) {
        crowd->onTriggerStay(enemyTouch(*rivals[i]));
        const int ganks = static_cast<int>(i) + 1;
        EXPECT_EQ(crowd->gankcount, ganks);
        EXPECT_EQ(title.text, titles[i]) << "after gank " << ganks;
        EXPECT_EQ(counter.text, "Ganks: " + std::to_string(ganks));
        // Both clips start again with each gank, even from the seventh on, when the title no
        // longer changes.
        EXPECT_EQ(bannerClip.timesPlayed(), ganks);
        EXPECT_EQ(mark.timesPlayed(), ganks);
        EXPECT_TRUE(rivals[i]->deadb);
    }
    EXPECT_EQ(SaveLoad::LoadInt(10), 8);
}

TEST_F(CrowdFixture, AGankEndsTheGainAndTheVictimLeavesTheBoardLater) {
    spawnPlayer();
    AIController& rival = spawnStandIn(Vec3{12.0f, 0.0f, 0.0f}, 2, 0);
    frame();
    crowd->mass = 6;
    giveMinions(*crowd, 4);
    Ref<SceneObject> victim = rival.object().ref();
    // The player, the fixture's Rival and the crowd placed here.
    ASSERT_EQ(board->Players.size(), 3u);

    crowd->onTriggerEnter(enemyTouch(rival));
    ASSERT_EQ(crowd->runningRoutines("IncreaseMass"), 1);
    crowd->onTriggerStay(enemyTouch(rival));

    // The gank itself has to stop the gain, without waiting for an exit, because it also switches
    // the victim's collider off.
    EXPECT_EQ(crowd->runningRoutines("IncreaseMass"), 0);
    EXPECT_FALSE(crowd->IncreaseMassStarted);
    EXPECT_FALSE(crowd->increasemassb);
    EXPECT_EQ(victim->tag(), "Untagged");
    EXPECT_FALSE(enemyTouch(rival).enabled()) << "a ganked crowd raises no further contacts";
    // The victim is still on the board after 3.0 s and gone by 3.6 s, so its removal is delayed
    // and not part of the contact.
    run(3.0f);
    EXPECT_TRUE(victim);
    EXPECT_EQ(board->Players.size(), 3u);
    run(0.6f);
    EXPECT_FALSE(victim);
    EXPECT_EQ(board->Players.size(), 2u);
}

TEST_F(CrowdFixture, LeavingAnyCrowdStopsBothChains) {
    spawnPlayer();
    AIController& stronger = spawnStandIn(Vec3{12.0f, 0.0f, 0.0f}, 8, 9);
    AIController& weaker = spawnStandIn(Vec3{-12.0f, 0.0f, 0.0f}, 2, 1);
    AIController& bystander = spawnStandIn(Vec3{0.0f, 0.0f, 12.0f}, 4, 3);
    SceneObject& snack = addFood(Vec3{0.0f, 0.0f, -12.0f});
    frame();
    crowd->mass = 4;
    giveMinions(*crowd, 5);

    // The loss acts first and leaves level 3 with 4 minions, still above the weaker crowd's 2 and
    // 1, so the second enter starts a gain and both chains run side by side.
    crowd->onTriggerEnter(enemyTouch(stronger));
    crowd->onTriggerEnter(enemyTouch(weaker));
    ASSERT_EQ(crowd->runningRoutines("ReduceMass"), 1);
    ASSERT_EQ(crowd->runningRoutines("IncreaseMass"), 1);

    crowd->onTriggerExit(*snack.get<Collider>());
    EXPECT_EQ(crowd->runningRoutines("ReduceMass"), 1) << "food leaving is no crowd leaving";

    // The bystander never entered, yet its exit ends both chains: the handler does not ask which
    // crowd left.
    crowd->onTriggerExit(enemyTouch(bystander));
    EXPECT_EQ(crowd->runningRoutines("ReduceMass"), 0);
    EXPECT_EQ(crowd->runningRoutines("IncreaseMass"), 0);
    EXPECT_FALSE(crowd->ReduceMassStarted || crowd->IncreaseMassStarted);
    EXPECT_FALSE(crowd->reducemassb || crowd->increasemassb);
}

// How a contact can end without an exit: the other crowd is ganked by a third one (which
// switches its collider off), its collider is switched off, or it is destroyed.
enum class Route { GankedByAThirdCrowd, ColliderOff, Destroyed };

// The test calls no onTriggerExit on any route, so a chain has to notice by itself that its
// partner is gone.
void endSilently(Engine& engine, AIController& other, Route route) {
    switch (route) {
    case Route::GankedByAThirdCrowd:
        other.deadb = true;
        other.KillSelf(false);
        break;
    case Route::ColliderOff:
        other.object().child(0)->get<Collider>()->setEnabled(false);
        break;
    case Route::Destroyed:
        engine.destroy(other.object());
        break;
    }
}

TEST_F(CrowdFixture, AChainEndsWhenTheOtherCrowdLeavesTheContactWithoutAnExit) {
    for (const bool gaining : {true, false}) {
        for (const Route route :
             {Route::GankedByAThirdCrowd, Route::ColliderOff, Route::Destroyed}) {
            SCOPED_TRACE(::testing::Message()
                         << (gaining ? "gaining" : "losing") << ", route " << int(route));
            spawnPlayer();
            // Drained by a stronger crowd, or draining a weaker one.
            AIController& other = gaining ? spawnStandIn(Vec3{12.0f, 0.0f, 0.0f}, 2, 3)
                                          : spawnStandIn(Vec3{12.0f, 0.0f, 0.0f}, 9, 30);
            frame();
            crowd->mass = 5;
            giveMinions(*crowd, 6);
            crowd->onTriggerEnter(enemyTouch(other));
            const char* chain = gaining ? "IncreaseMass" : "ReduceMass";
            ASSERT_EQ(crowd->runningRoutines(chain), 1);
            // Counted after the enter's own first pass: 6 minions have become 7 when gaining from
            // level 2 with 3, or 5 when losing to level 9 with 30. One more pass may finish, which
            // allows up to 8 or down to 4.
            const std::size_t before = crowd->minions.size();

            endSilently(*engine, other, route);
            run(1.0f);
            EXPECT_EQ(crowd->runningRoutines("IncreaseMass"), 0);
            EXPECT_EQ(crowd->runningRoutines("ReduceMass"), 0);
            EXPECT_FALSE(crowd->IncreaseMassStarted || crowd->ReduceMassStarted);
            EXPECT_FALSE(crowd->increasemassb || crowd->reducemassb);
            // At most the pass under way when the contact ended.
            EXPECT_LE(crowd->minions.size(), before + 1);
            // The 1 is added on the left because size() is unsigned, and before - 1 would wrap
            // around for an empty crowd.
            EXPECT_GE(crowd->minions.size() + 1, before);

            engine->destroy(*crowdRoot);
            // The Destroyed route has already removed other, so the reference must not be used
            // again. Clearing both crowds lets the next round start with a fresh pair.
            if (route != Route::Destroyed) {
                engine->destroy(other.object());
            }
            frame();
        }
    }
}

// ------------------------------------------------------------------------- through the ring

// Hears every clip played, with its volume.
class HeardClips : public EngineSystem, public AudioOut {
  public:
    void playOnce(const Sound& sound, Vec3, float volume) override {
        heard.push_back({sound.name, volume});
    }
    // Source states are ignored, so only clips played once count as heard.
    void setSourceState(const void*, const Sound&, float, bool, bool) override {}
    std::vector<std::pair<std::string, float>> heard;
};

TEST_F(CrowdFixture, TheRingEatsFoodIntoMinionsAndTheThirdSizesUp) {
    spawnPlayer();
    frame();
    std::vector<Ref<SceneObject>> food;
    std::vector<Vec3> spots;
    // The three lie 1.0, 1.0 and 0.8 from the origin, within the ring's reach. Their positions are
    // kept apart in spots because the food objects are gone when the minions are compared with
    // them.
    for (float x : {0.6f, -0.6f, 0.0f}) {
        food.push_back(addFood(Vec3{x, 0.0f, 0.8f}).ref());
        spots.push_back(food.back()->transform().position());
    }
    run(0.1f);

    for (const auto& figure : food) {
        EXPECT_FALSE(figure) << "eaten food is destroyed";
    }
    ASSERT_EQ(crowd->minions.size(), 3u);
    for (const auto& entry : crowd->minions) {
        SceneObject& minion = *entry;
        EXPECT_EQ(minion.parent(), crowd->minionContainer());
        const Vec3 at = minion.transform().position();
        // Each minion appears where a food figure stood (the physics has not moved it yet).
        EXPECT_TRUE(std::any_of(spots.begin(), spots.end(),
                                [&](Vec3 spot) { return distance(at, spot) < 1e-3f; }))
            << at.x << "," << at.z;
        ASSERT_EQ(minion.childCount(), 1u);
        EXPECT_EQ(minion.child(0)->name(), "MiniCircle");
    }
    int effects = 0;
    // An effect parented to the food would go with it; a null parent shows that it stands by
    // itself.
    for (SceneObject* o : engine->allObjects()) {
        effects += (o->name() == "SpawnEffect" && o->parent() == nullptr) ? 1 : 0;
    }
    EXPECT_EQ(effects, 3) << "each bite leaves an effect standing free";
    EXPECT_EQ(crowd->foodgankcount, 3);
    EXPECT_EQ(crowd->mass, 2);
    EXPECT_FLOAT_EQ(crowd->sizeupnum, 6.0f);
}

// Eating shows on the player's own crowd in its skin's colour: the new minion's ring and the
// burst take it, and the crowd's ring flashes bright for a moment and then settles back.
TEST_F(CrowdFixture, EatingShowsInTheSkinsColourAndFlashesTheRing) {
    spawnPlayer();
    frame();
    // ring follows the live renderer, while rest is a copy of its colour before the bite. Building
    // a Vec3 from a colour drops the alpha, so only red, green and blue are compared with the
    // skin.
    const SpriteRenderer& ring = *crowd->Circle->getInChildren<SpriteRenderer>();
    const Color rest = ring.color;
    EXPECT_EQ(Vec3{rest}, Vec3{kSkinColour});
    EXPECT_LT(rest.w, 1.0f) << "the ring stays see-through";

    addFood(Vec3{0.0f, 0.0f, 0.8f});
    // 0.05 s is short enough to catch the flash still under way; the 0.5 s further down lets it
    // run out.
    run(0.05f);
    ASSERT_EQ(crowd->minions.size(), 1u);
    const SceneObject& minion = *crowd->minions.front();
    EXPECT_EQ(Vec3{minion.child(0)->get<SpriteRenderer>()->color}, Vec3{kSkinColour});
    for (SceneObject* o : engine->allObjects()) {
        if (o->name() == "SpawnEffect") {
            const Vec3 burst{o->get<ParticleEffect>()->color};
            EXPECT_GT(burst.x, burst.z) << "the burst leans to the crowd's colour";
        }
    }
    EXPECT_GT(ring.color.y, rest.y + 0.2f) << "flashes toward white";
    EXPECT_GT(ring.color.w, rest.w);
    run(0.5f);
    // Compared without tolerance: the ring has to end on the very colour it started from, so that
    // repeated flashes cannot make it drift.
    EXPECT_EQ(ring.color, rest);
}

class FoodSound : public CrowdFixture, public ::testing::WithParamInterface<int> {};

// The volume comes from "sound line at least 1"; the bite itself only from a plain 1.
TEST_P(FoodSound, TheBitePlaysOnlyWhenTheSoundLineReadsOne) {
    const int line = GetParam();
    auto& audio = engine->addSystem(std::make_unique<HeardClips>());
    SaveLoad::Save(4, std::to_string(line));
    spawnPlayer();
    frame();
    addFood(Vec3{0.0f, 0.0f, 0.8f});
    // Drops what the start-up played, so only clips from here on are judged.
    audio.heard.clear();
    run(0.1f);
    ASSERT_EQ(crowd->minions.size(), 1u);
    std::vector<std::pair<std::string, float>> bites;
    for (const auto& clip : audio.heard) {
        if (clip.first == crowd->foodclip.name) {
            bites.push_back(clip);
        }
    }
    if (line == 1) {
        ASSERT_EQ(bites.size(), 1u);
        EXPECT_FLOAT_EQ(bites[0].second, 1.0f);
    } else {
        EXPECT_TRUE(bites.empty());
    }
}

// 2 is the row that tells "exactly 1" from "at least 1"; on 0 and 1 the two conditions agree.
INSTANTIATE_TEST_SUITE_P(SoundLine, FoodSound, ::testing::Values(0, 1, 2));

// With the real AI crowd and real contacts: a weaker, empty crowd is ganked on the first tick of
// the touch, and only once however long the two stay together.
TEST_F(CrowdFixture, AnEmptyWeakerAiCrowdIsGankedOnceThroughTheRing) {
    spawnPlayer();
    frame();
    crowd->mass = 3;
    addMinionAt(Vec3{-1.0f, 0.0f, -1.0f});
    addMinionAt(Vec3{1.0f, 0.0f, -1.0f});
    SceneObject* ai =
        engine->instantiate(Template{"AIPrefab/Crowd1"}, Vec3{1.6f, 0.0f, 0.0f}, Quat{1, 0, 0, 0});
    ASSERT_NE(ai, nullptr);
    AIController& rival = *ai->get<AIController>();
    run(1.0f);

    EXPECT_TRUE(rival.deadb);
    EXPECT_EQ(crowd->gankcount, 1);
    EXPECT_EQ(SaveLoad::LoadInt(10), 1);
    EXPECT_FALSE(crowd->deadb);
    EXPECT_EQ(crowd->runningRoutines("IncreaseMass"), 0);
}

// A crowd with no minion left dies on touching a crowd of another level, weaker or not, and
// the killer line names the rival's skin.
TEST_F(CrowdFixture, AnEmptyCrowdDiesOnTouchingAnyLiveCrowdOfAnotherLevel) {
    spawnPlayer();
    frame();
    crowd->mass = 2;
    SceneObject* ai =
        engine->instantiate(Template{"AIPrefab/Crowd1"}, Vec3{1.6f, 0.0f, 0.0f}, Quat{1, 0, 0, 0});
    ASSERT_NE(ai, nullptr);
    AIController& rival = *ai->get<AIController>();
    // Refs are taken because crowd and its root are destroyed during the run, and raw pointers
    // would dangle.
    Ref<SceneObject> root = crowdRoot->ref();
    Ref<SceneObject> killer = crowd->KilledBy;
    // One frame lets the rival put on its skin, which may be either of two. The name is read now
    // and matched with the killer line after the death.
    frame();
    ASSERT_TRUE(rival.mainminion);
    const std::string skin = rival.mainminion->name();
    run(0.5f);

    EXPECT_FALSE(root);
    ASSERT_TRUE(killer);
    EXPECT_EQ(killer->get<Text>()->text, skin == "Skin0" ? "Killed by SKIN0" : "Killed by SKIN1");
    EXPECT_FALSE(rival.deadb);
}

// The gank and the death are heard, at full volume, only while sound effects are switched on.
struct MomentSound {
    const char* clip;
    int soundLine;
};

class MomentSounds : public CrowdFixture, public ::testing::WithParamInterface<MomentSound> {};

TEST_P(MomentSounds, AreHeardOnlyWithSoundOn) {
    const MomentSound c = GetParam();
    auto& audio = engine->addSystem(std::make_unique<HeardClips>());
    SaveLoad::Save(4, std::to_string(c.soundLine));
    spawnPlayer();
    frame();
    const bool gank = std::string(c.clip) == "gank";
    // Only the player's strength tells the cases apart: level 3 with a minion ganks the rival,
    // level 2 with none dies on touching it.
    crowd->mass = gank ? 3 : 2;
    if (gank) {
        addMinionAt(Vec3{-1.0f, 0.0f, -1.0f});
    }
    ASSERT_NE(
        engine->instantiate(Template{"AIPrefab/Crowd1"}, Vec3{1.6f, 0.0f, 0.0f}, Quat{1, 0, 0, 0}),
        nullptr);
    run(1.0f);
    int heard = 0;
    for (const auto& [name, volume] : audio.heard) {
        // A clip played at volume 0 counts as not heard, so muting it is as good as not playing
        // it. With sound on the sum must be exactly 1, which also rules out a repeat.
        heard += name == c.clip && volume > 0.0f ? 1 : 0;
        EXPECT_LE(volume, 1.0f);
    }
    EXPECT_EQ(heard, c.soundLine == 1 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(SoundLine, MomentSounds,
                         ::testing::Values(MomentSound{"gank", 1}, MomentSound{"gank", 0},
                                           MomentSound{"death", 1}, MomentSound{"death", 0}),
                         [](const auto& info) {
                             // Gives gankOn, gankOff, deathOn and deathOff, since the clip alone
                             // would name two rows alike.
                             return std::string(info.param.clip) +
                                    (info.param.soundLine == 1 ? "On" : "Off");
                         });

} // namespace
} // namespace throng::testing

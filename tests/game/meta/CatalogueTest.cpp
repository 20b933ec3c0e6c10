/*
 * Registers the catalogue in a bare engine, then builds its templates and checks the structure
 * that other code looks up by name or index: bones, weapon hand, first child, matching list
 * positions. To prove that skins and icons can be told apart, each is reduced to a value, such as
 * a text signature, a colour or the pixels, and put in a set, where a duplicate shows as a failed
 * insert or a smaller set. Every test has its own engine, and registration has to come before
 * anything is built or painted.
 */
#include "content/catalogue/Catalogue.hpp"

#include "content/Scenes.hpp"
#include "crowd/CrowdColour.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/Animation.hpp"
#include "engine/scene/MeshRenderer.hpp"
#include "meta/AllFinder.hpp"
#include "meta/GameManager.hpp"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <set>

namespace throng::testing {
namespace {

// Counts the root as well as everything below it, so an object without children gives 1.
int countObjects(const SceneObject& root) {
    int count = 1;
    for (const SceneObject* child : root.children()) {
        count += countObjects(*child);
    }
    return count;
}

// What a player tells skins apart by: the shapes and their colours.
std::string looksOf(const SceneObject& root) {
    // Each drawn object adds its name, mesh number and colour in steps of 255: a Head with mesh 2
    // and colour (1, 0.5, 0) adds "Head:2:255,127,0;". Position and scale are left out, so figures
    // that differ only in those count as alike.
    std::string signature;
    if (const MeshRenderer* mesh = root.get<MeshRenderer>()) {
        const Color c = mesh->color;
        signature += root.name() + ":" + std::to_string(static_cast<int>(mesh->mesh)) + ":" +
                     std::to_string(static_cast<int>(c.x * 255)) + "," +
                     std::to_string(static_cast<int>(c.y * 255)) + "," +
                     std::to_string(static_cast<int>(c.z * 255)) + ";";
    }
    // Objects without a mesh add nothing themselves, but their children are still visited. Child
    // order is part of the signature.
    for (const SceneObject* child : root.children()) {
        signature += looksOf(*child);
    }
    return signature;
}

class Catalogue : public ::testing::Test {
  protected:
    void SetUp() override { registerCatalogue(engine); }
    SceneObject& make(const Template& what) {
        SceneObject* copy = engine.instantiate(what);
        EXPECT_NE(copy, nullptr) << what.path;
        return *copy;
    }
    Engine engine;
};

// Leaders, minions and icons belong together by index, so their three sizes must change together.
// With 28 skins, 14 effects and 16 weapons counted from 0, the last valid choices are 27, 13 and
// 15.
TEST_F(Catalogue, ListsHoldEveryItemInParallel) {
    GameManager manager;
    fillCatalogue(manager);
    EXPECT_EQ(manager.skinmodels.size(), 28u);
    EXPECT_EQ(manager.skinmobmodels.size(), 28u);
    EXPECT_EQ(manager.IconList.size(), 28u);
    EXPECT_EQ(manager.effmodels.size(), 14u);
    EXPECT_EQ(manager.wepmodels.size(), 16u);
    for (const auto* list :
         {&manager.skinmodels, &manager.skinmobmodels, &manager.effmodels, &manager.wepmodels}) {
        for (const Template& t : *list) {
            // Finds a list entry whose template was never registered, without building it.
            EXPECT_TRUE(engine.templates().has(t.path)) << t.path;
        }
    }
    for (const Texture& icon : manager.IconList) {
        EXPECT_TRUE(engine.textures().has(icon.name)) << icon.name;
    }
}

TEST_F(Catalogue, LeaderFiguresCarryTheirWeaponPointAndBones) {
    std::set<std::string> looks;
    for (const Template& skin : skinLeaderTemplates()) {
        SceneObject& figure = make(skin);
        const std::string& name = figure.name();
        // The suffix is 7 characters long. On a shorter name the unsigned subtraction below would
        // wrap round and substr would throw, so the test has to stop here first. "Classic_Leader"
        // has 14 characters, and its last 7 start at index 7.
        ASSERT_GT(name.size(), 7u);
        EXPECT_EQ(name.substr(name.size() - 7), "_Leader");
        EXPECT_NE(name.find('_'), 0u);
        EXPECT_NE(figure.get<Animator>(), nullptr) << name;
        SceneObject* hand = GameManager::RightHandOf(figure);
        ASSERT_NE(hand, nullptr) << name;
        EXPECT_EQ(hand->name(), "RightHand");
        // The hand has to be empty in the template, because the menu hangs the chosen weapon there
        // and expects it to be the only child.
        EXPECT_EQ(hand->childCount(), 0u);
        for (const char* bone : {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"}) {
            SceneObject* found = AllFinder::FindInChildrenIncludingInactive(figure, bone);
            ASSERT_NE(found, nullptr) << name << " " << bone;
            // The animator swings bones about their own axes: they are built unturned.
            EXPECT_EQ(found->transform().localRotation(), Quat(1, 0, 0, 0)) << name << bone;
        }
        // The second member is false when the set already held this signature, which means that an
        // earlier skin has the same shapes and colours.
        EXPECT_TRUE(looks.insert(looksOf(figure)).second) << name << " looks like another skin";
    }
}

TEST_F(Catalogue, MinionFiguresStayCheapAndDifferent) {
    std::set<std::string> looks;
    for (const Template& skin : skinMinionTemplates()) {
        SceneObject& figure = make(skin);
        EXPECT_NE(figure.get<Animator>(), nullptr) << figure.name();
        // Hundreds of them on an arena: legs, arms, torso, head and three headgear parts.
        EXPECT_LE(countObjects(figure), 15) << figure.name();
        EXPECT_NE(figure.name().find("_Minion"), std::string::npos);
        EXPECT_TRUE(looks.insert(looksOf(figure)).second) << figure.name();
    }
}

// A minion is its leader in small: it walks on the same bones, in the same colours, and is
// shorter; and it is drawn narrower than the body the crowd herds, so a packed band shows gaps.
TEST_F(Catalogue, MinionsAreTheirLeaderInSmall) {
    const auto leaders = skinLeaderTemplates();
    const auto minions = skinMinionTemplates();
    // Pairs are matched by index and the loop runs to the number of leaders, so the minion list
    // must be at least as long.
    for (std::size_t i = 0; i < leaders.size(); ++i) {
        SceneObject& leader = make(leaders[i]);
        SceneObject& minion = make(minions[i]);
        SCOPED_TRACE(minion.name());
        for (const char* bone : {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"}) {
            EXPECT_NE(AllFinder::FindInChildrenIncludingInactive(minion, bone), nullptr) << bone;
        }
        SceneObject* minionTorso = AllFinder::FindInChildrenIncludingInactive(minion, "Torso");
        SceneObject* leaderTorso = AllFinder::FindInChildrenIncludingInactive(leader, "Torso");
        ASSERT_TRUE(minionTorso && leaderTorso);
        EXPECT_EQ(minionTorso->get<MeshRenderer>()->color, leaderTorso->get<MeshRenderer>()->color);
        // The world height of the Body joint stands for the hip: with a leader's hip at 1.0, the
        // minion's must be below 0.75.
        const float minionHip =
            AllFinder::FindInChildrenIncludingInactive(minion, "Body")->transform().position().y;
        const float leaderHip =
            AllFinder::FindInChildrenIncludingInactive(leader, "Body")->transform().position().y;
        EXPECT_LT(minionHip, 0.75f * leaderHip);
        // The collider's diameter is the body's width. A radius of 0.4 gives 0.8, and the torso's
        // x scale must then stay under 0.68.
        const float bodyWidth = 2.0f * minion.get<SphereCollider>()->radius();
        EXPECT_LT(minionTorso->transform().localScale().x, 0.85f * bodyWidth);
    }
}

// Each skin gives its crowd a colour, bright enough for a ring on any floor and its own.
TEST_F(Catalogue, EverySkinGivesItsCrowdItsOwnColour) {
    std::set<std::array<int, 3>> colours;
    for (const Template& skin : skinLeaderTemplates()) {
        const CrowdColour* colour = make(skin).get<CrowdColour>();
        ASSERT_NE(colour, nullptr) << skin.path;
        const Color c = colour->color;
        // Only the strongest channel counts: a red of (0.8, 0, 0) passes, while a grey of 0.7
        // fails.
        EXPECT_GE(std::max({c.x, c.y, c.z}), 0.75f) << skin.path;
        colours.insert({static_cast<int>(c.x * 255), static_cast<int>(c.y * 255),
                        static_cast<int>(c.z * 255)});
    }
    // Two skins whose colours fall on the same three whole numbers share one entry, which leaves
    // the set smaller than the list.
    EXPECT_EQ(colours.size(), skinLeaderTemplates().size());
}

TEST_F(Catalogue, IconsAreRoundPortraits) {
    std::set<std::vector<std::uint32_t>> seen;
    for (const Texture& icon : skinIcons()) {
        const Pixels pixels = engine.textures().paint(icon.name);
        // The size is asserted before the pixels are indexed, as the index of the middle pixel
        // depends on a width of 64.
        ASSERT_EQ(pixels.width, 64);
        ASSERT_EQ(pixels.height, 64);
        // Alpha is in the top byte, so the shift leaves only that. Pixel 0 is a corner, and 32 *
        // 64 + 32 = 2080 is row 32, column 32, in the middle.
        EXPECT_EQ(pixels.rgba[0] >> 24, 0u) << icon.name << ": corners are clear";
        EXPECT_EQ(pixels.rgba[32 * 64 + 32] >> 24, 255u) << icon.name;
        EXPECT_TRUE(seen.insert(pixels.rgba).second) << icon.name;
    }
}

TEST_F(Catalogue, EffectsLoopAndWeaponsHaveShapes) {
    for (const Template& effect : effectTemplates()) {
        SceneObject& aura = make(effect);
        const ParticleEffect* stream = aura.get<ParticleEffect>();
        ASSERT_NE(stream, nullptr) << effect.path;
        EXPECT_TRUE(stream->looping);
        // The showcase scales the first child with the root.
        ASSERT_NE(aura.child(0), nullptr);
        EXPECT_NE(aura.child(0)->get<ParticleEffect>(), nullptr);
    }
    for (const Template& weapon : weaponTemplates()) {
        SceneObject& prop = make(weapon);
        // A weapon's root only groups its parts and draws nothing; the visible shapes are its
        // children, at least two of them.
        EXPECT_EQ(prop.get<MeshRenderer>(), nullptr);
        ASSERT_GE(prop.childCount(), 2u) << weapon.path;
        EXPECT_NE(prop.child(0)->get<MeshRenderer>(), nullptr);
    }
}

} // namespace
} // namespace throng::testing

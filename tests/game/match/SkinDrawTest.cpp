// The skins the crowds wear in real arenas, as a player meets them: the level's own crowds,
// dressed from the whole catalogue, under every skin the player may have chosen.
#include "ai/AIController.hpp"
#include "app/Game.hpp"
#include "app/Options.hpp"
#include "crowd/GameController.hpp"
#include "engine/core/Engine.hpp"
#include "meta/SaveLoad.hpp"
#include "tests/game/support/TestWorld.hpp"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace throng::testing {
namespace {

using SaveLoadSystem::SaveLoad;
namespace SaveLine = SaveLoadSystem::SaveLine;

constexpr int kLevels = 9;
constexpr int kSeedsPerLevel = 3;

struct Dressed {
    std::optional<std::size_t> player;
    std::vector<std::size_t> rivals;
    std::size_t undressed = 0;
};

// The match on `level` from `seed`, a second in, with the player's skin `chosen`.
Dressed dressedCrowds(int level, std::uint32_t seed, int chosen) {
    TestFolder data;
    RunOptions options;
    options.headless = true;
    options.scene = "Level" + std::to_string(level);
    options.seed = seed;
    options.seedGiven = true;
    options.frameTime = 0.1f;
    options.dataDir = data.path().string();
    Dressed dressed;
    {
        Game game(options);
        SaveLoad::UseFolder(game.engine());
        SaveLoad::SetDefault();
        SaveLoad::Save(SaveLine::ChosenSkin, std::to_string(chosen));
        EXPECT_TRUE(game.start());
        game.runHeadless(10, 0.1f);
        for (SceneObject* o : game.engine().allObjects()) {
            if (const auto* ai = o->get<AIController>()) {
                if (ai->wornSkin) {
                    dressed.rivals.push_back(*ai->wornSkin);
                } else {
                    ++dressed.undressed;
                }
            } else if (const auto* player = o->get<GameController>()) {
                dressed.player = player->wornSkin;
            }
        }
    }
    SaveLoad::ForgetFolder();
    return dressed;
}

TEST(SkinDraw, NoRivalWearsThePlayersSkinNorAnotherRivalsOnAnyLevel) {
    for (int level = 1; level <= kLevels; ++level) {
        for (int s = 0; s < kSeedsPerLevel; ++s) {
            const auto seed = static_cast<std::uint32_t>(1000 * level + 37 * s);
            const int chosen = (5 * level + 11 * s) % SaveLoad::kSkinCount;
            SCOPED_TRACE("Level" + std::to_string(level) + " seed " + std::to_string(seed) +
                         " skin " + std::to_string(chosen));
            const Dressed d = dressedCrowds(level, seed, chosen);
            EXPECT_EQ(d.player, std::optional<std::size_t>(static_cast<std::size_t>(chosen)));
            EXPECT_EQ(d.undressed, 0u);
            ASSERT_FALSE(d.rivals.empty());
            // Fewer rivals than skins in every arena, so none need share.
            ASSERT_LT(d.rivals.size(), static_cast<std::size_t>(SaveLoad::kSkinCount));
            const std::set<std::size_t> distinct(d.rivals.begin(), d.rivals.end());
            EXPECT_EQ(distinct.size(), d.rivals.size()) << "two rivals share a skin";
            EXPECT_EQ(distinct.count(static_cast<std::size_t>(chosen)), 0u)
                << "a rival wears the player's skin";
        }
    }
}

} // namespace
} // namespace throng::testing

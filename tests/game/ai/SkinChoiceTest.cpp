/*
 * Checks, as one table of cases, which skin indices may be drawn for a given catalogue size, list
 * of worn skins and player's skin; each row runs as its own named test.
 */
#include "ai/SkinChoice.hpp"

#include <gtest/gtest.h>

namespace throng::testing {
namespace {

// Skins are indices below `catalogue`; `worn` may repeat one, and `player` is nullopt when there
// is no player.
struct SkinCase {
    const char* name;
    std::size_t catalogue;
    std::vector<std::size_t> worn;
    std::optional<std::size_t> player;
    std::vector<std::size_t> choices;
};

class SkinsToDrawFrom : public ::testing::TestWithParam<SkinCase> {};

// Vector equality makes order count too: with 5 skins, {3, 1} worn and the player in 2, {4, 0}
// would fail where {0, 4} passes.
TEST_P(SkinsToDrawFrom, LeavesOutThePlayersSkinAndTheWornOnesWhileAnyRemain) {
    const SkinCase& c = GetParam();
    EXPECT_EQ(skinsToDrawFrom(c.catalogue, c.worn, c.player), c.choices);
}

// With no skin free, the worn ones come back once each, so {0, 2, 0, 2} gives {0, 2}; the player's
// own returns only when the catalogue holds nothing else. Row names become test names, so keep
// them unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkinsToDrawFrom,
    ::testing::Values(SkinCase{"NobodyDressedYet", 4, {}, 0, {1, 2, 3}},
                      SkinCase{"TheWornOnesAreLeftOut", 5, {3, 1}, 2, {0, 4}},
                      SkinCase{"OneLeft", 4, {0, 3}, 2, {1}},
                      SkinCase{
                          "AllTakenRivalsMayShareButNeverThePlayers", 4, {0, 1, 3}, 2, {0, 1, 3}},
                      SkinCase{"AllTakenTwiceOver", 3, {0, 2, 0, 2}, 1, {0, 2}},
                      SkinCase{"WornTwiceCountsOnce", 4, {1, 1}, 0, {2, 3}},
                      SkinCase{"NoPlayerInTheArena", 3, {1}, std::nullopt, {0, 2}},
                      SkinCase{"ACatalogueOfOneIsWornByAll", 1, {0}, 0, {0}},
                      SkinCase{"AnEmptyCatalogueHasNothing", 0, {}, 0, {}}),
    [](const ::testing::TestParamInfo<SkinCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace throng::testing

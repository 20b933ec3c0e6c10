#include "engine/platform/WindowIcon.hpp"

#include <gtest/gtest.h>

namespace throng {
namespace {

// The built-in icon is the game's art, whole: a rounded tile (its corners clear) with the gold
// leader in the middle. A build that embedded a cut-short or empty file decodes to nothing.
TEST(WindowIcon, IsTheGamesIconRenderedAtSixtyFourPixels) {
    const WindowIcon icon = windowIcon();
    ASSERT_EQ(icon.width, 64);
    ASSERT_EQ(icon.height, 64);
    ASSERT_EQ(icon.rgba.size(), 64u * 64u * 4u);
    const auto at = [&](int x, int y) {
        return &icon.rgba[(static_cast<std::size_t>(y) * 64 + x) * 4];
    };
    EXPECT_EQ(at(0, 0)[3], 0) << "the tile's corner is clear";
    EXPECT_EQ(at(63, 63)[3], 0);
    const std::uint8_t* leader = at(30, 36);
    EXPECT_EQ(leader[3], 255);
    EXPECT_GT(leader[0], 200) << "gold: much red";
    EXPECT_GT(leader[1], 120) << "and some green";
    EXPECT_LT(leader[2], 100) << "and little blue";
}

} // namespace
} // namespace throng

/*
 * Tests how the shop's JSON text becomes one kind per item, first with the shipped file, then with
 * text built in memory. The two small helpers write that text, so a case can spoil one field and
 * leave the others valid. Parsing gives back either the kinds or nothing plus an error text, and
 * the tests check that text for the source's name and the field at fault. The last test goes
 * through a running menu and counts log lines instead.
 */
#include "content/shop/ShopItems.hpp"

#include "MenuFixture.hpp"
#include "content/SourceContent.hpp"
#include "content/levels/LevelFiles.hpp"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace throng::testing {
namespace {

// The first entry has its own parameter because entry 0 must be "0" in a valid list. list(3) gives
// ["0", "4", "4"]; the loop starts at 1, so a count below 1 still gives one entry.
std::string list(int count, const std::string& first = "0", const std::string& rest = "4") {
    std::string text = "[\"" + first + "\"";
    for (int i = 1; i < count; ++i) {
        text += ", \"" + rest + "\"";
    }
    return text + "]";
}

// The arguments go in as raw JSON, so each must bring its own brackets and quotes.
std::string file(const std::string& skins, const std::string& effects, const std::string& weapons) {
    return "{\"skins\": " + skins + ", \"effects\": " + effects + ", \"weapons\": " + weapons + "}";
}

TEST(ShopItems, TheShippedFileReadsWithEveryKindOfGain) {
    std::string error;
    const auto kinds = loadShopItemsFile(shopItemsFilePath(sourceContentFolder()).string(), error);
    ASSERT_TRUE(kinds) << error;
    EXPECT_EQ(kinds->skins.size(), 28u);
    EXPECT_EQ(kinds->effects.size(), 14u);
    EXPECT_EQ(kinds->weapons.size(), 16u);
    for (ItemKind kind : {ItemKind::Ganks, ItemKind::Wins, ItemKind::Ads, ItemKind::Coins}) {
        EXPECT_NE(std::find(kinds->skins.begin(), kinds->skins.end(), kind), kinds->skins.end());
    }
}

// The file's digits stand for the kinds in their order; item 0 is always free.
TEST(ShopItems, EachDigitReadsAsItsKind) {
    const std::pair<const char*, ItemKind> cases[] = {{"0", ItemKind::Free},
                                                      {"1", ItemKind::Ganks},
                                                      {"2", ItemKind::Wins},
                                                      {"3", ItemKind::Ads},
                                                      {"4", ItemKind::Coins}};
    for (const auto& [digit, kind] : cases) {
        std::string error;
        // Only the weapons vary with the digit, so a failure points at the digit and not at the
        // other two lists.
        const auto kinds =
            parseShopItems(file(list(28), list(14), list(16, "0", digit)), "t", error);
        ASSERT_TRUE(kinds) << error;
        EXPECT_EQ(kinds->weapons[0], ItemKind::Free);
        EXPECT_EQ(kinds->weapons[15], kind) << digit;
    }
}

TEST(ShopItems, ABrokenFileNamesTheFieldAtFault) {
    // Each case expects the message for one fault: 27 skins is one short, and "5" is the first
    // digit past the known kinds.
    const std::pair<std::string, std::string> cases[] = {
        {"not json", "not a JSON object"},
        {file(list(27), list(14), list(16)), "\"skins\" has 27 entries; it needs 28"},
        {file(list(28), list(14, "4"), list(16)), "\"effects\" entry 0 must be \"0\""},
        {file(list(28), list(14), list(16, "0", "5")), "\"weapons\" entry 1 is \"5\""},
        {"{\"skins\": 3}", "\"skins\" must be a list of 28 item kinds"},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(parseShopItems(text, "items.json", error)) << text;
        EXPECT_NE(error.find("items.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(loadShopItemsFile("/no/such/items.json", error));
    EXPECT_NE(error.find("/no/such/items.json does not exist"), std::string::npos) << error;
}

// The menu is built again after every match; a broken shop file is worth one line a run.
TEST_F(SaveFileTest, ABrokenShopFileIsSaidOnceARun) {
    TestFolder content;
    std::filesystem::create_directories(content.path() / "shop");
    // The unnamed stream closes at the end of this statement, so the broken file is complete on
    // disk before the menu is registered with its folder.
    std::ofstream(shopItemsFilePath(content.path())) << "{\"skins\": 3}";
    registerCatalogue(engine());
    registerMenuScene(engine(), content.path());
    for (int load = 0; load < 3; ++load) {
        engine().loadSceneNow("Menu");
        engine().frame(kMenuFrame);
    }
    EXPECT_EQ(logLinesWith("shop: " + shopItemsFilePath(content.path()).string()), 1);
}

} // namespace
} // namespace throng::testing

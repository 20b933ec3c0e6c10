/*
 * Drives the shop inside the real menu and checks that its label, button, price and quest texts
 * follow the save file, and that buying or claiming an item writes back to it. The save lines are
 * the state the tests and the shop share. A test that changes a line while an item is on show has
 * the shop describe the item again before it reads the texts.
 */
#include "MenuFixture.hpp"
#include "engine/ui/Ui.hpp"
#include "meta/CosmeticManager.hpp"

#include <tuple>

namespace throng::testing {
namespace {

using SaveLoadSystem::SaveLoad;
namespace SaveLine = SaveLoadSystem::SaveLine;

// The real menu with its shop opened; the item kinds are the shop's data file.
class ShopTest : public MenuTest {
  protected:
    // Save lines that the menu should see as it starts must be written before this call. The shop
    // is found by name, switched on and given a frame before its manager is handed out.
    CosmeticManager& openShop() {
        startOnMenu();
        SceneObject* shop = nullptr;
        for (SceneObject* o : engine().allObjects()) {
            if (o->name() == "Shop") {
                shop = o;
            }
        }
        shop->setActive(true);
        engine().frame(kMenuFrame);
        return *shop->getInChildren<CosmeticManager>();
    }
    // Shows item `item` of type `type` as its tab and the arrows would.
    void show(CosmeticManager& shop, ItemType type, int item) {
        // The loop only steps right and ends only when the item is reached, so the target must
        // exist in the type and not lie before the item the tab opens on. From item 0, item 9
        // takes nine presses.
        shop.ChangeItemType(type);
        while (shop.curitem < item) {
            shop.RightArrow();
        }
        engine().frame(kMenuFrame);
    }
    static std::string label(CosmeticManager& shop) {
        return shop.ItemStateText->get<Text>()->text;
    }
    static bool buttonShown(CosmeticManager& shop) {
        // The label is a child of the button. Its text can be read while the button is hidden,
        // which is how a test can see "BUY" on an item that cannot be bought yet.
        return shop.ItemStateText->parent()->activeSelf();
    }
    static SceneObject* questPanel(CosmeticManager& shop) { return shop.QuestStatus->parent(); }
};

TEST_F(ShopTest, OnFirstStartEveryTypeShowsItsFirstItemSelected) {
    CosmeticManager& shop = openShop();
    for (ItemType type : {ItemType::Skin, ItemType::Effect, ItemType::Weapon}) {
        shop.ChangeItemType(type);
        shop.ChangeDiscrip();
        EXPECT_EQ(shop.curitem, 0);
        EXPECT_EQ(label(shop), "SELECTED") << static_cast<int>(type);
        EXPECT_TRUE(buttonShown(shop));
        EXPECT_FALSE(questPanel(shop)->activeSelf());
        EXPECT_FALSE(shop.ItemPriceText->activeSelf());
    }
}

TEST_F(ShopTest, APricedSkinIsBoughtWithExactlyItsPrice) {
    SaveLoad::SetDefault();
    // One coin short of the price of 80, to test the limit from both sides: 79 hides the button,
    // 80 shows it and leaves 0 coins.
    SaveLoad::Save(SaveLine::Coins, "79");
    CosmeticManager& shop = openShop();
    show(shop, ItemType::Skin, 9);
    EXPECT_EQ(shop.ItemPriceText->get<Text>()->text, "80");
    EXPECT_EQ(label(shop), "BUY");
    EXPECT_FALSE(buttonShown(shop));
    EXPECT_EQ(shop.LockedText->text, "NOT ENOUGH COINS") << "in the hidden button's place";

    SceneObject* showcase = engine().find("modelpoint");
    ASSERT_NE(showcase, nullptr);
    // Copied by value, since the purchase puts another model in this one's place.
    const std::string before = showcase->child(0)->name();
    SaveLoad::Save(SaveLine::Coins, "80");
    // Saving the coins changes the file only; this call makes the open shop look at them again.
    shop.ChangeDiscrip();
    ASSERT_TRUE(buttonShown(shop));
    shop.SelectOrBuy();
    EXPECT_EQ(SaveLoad::LoadInt(SaveLine::Coins), 0);
    // An owned item's entry holds its own index, so skin 9 is stored as "9" where an unowned one
    // has "0".
    EXPECT_EQ(SaveLoad::LoadSkins()[9], "9");
    EXPECT_EQ(SaveLoad::LoadInt(SaveLine::ChosenSkin), 9);
    EXPECT_EQ(label(shop), "SELECTED");
    EXPECT_EQ(shop.CoinNum->text, "0");
    engine().frame(kMenuFrame);
    // A single child shows that the new model replaced the old one instead of joining it.
    ASSERT_EQ(showcase->childCount(), 1u);
    EXPECT_NE(showcase->child(0)->name(), before) << "the showcase wears the new skin";
    SceneObject* hand = GameManager::RightHandOf(*showcase->child(0));
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->childCount(), 1u) << "and keeps the chosen weapon";
}

TEST_F(ShopTest, QuestItemsUnlockByTheirCounter) {
    SaveLoad::SetDefault();
    SaveLoad::Save(SaveLine::PlayerGanks, "12");
    CosmeticManager& shop = openShop();
    // After the menu's banner has been counted.
    SaveLoad::Save(SaveLine::Ads, "40");
    show(shop, ItemType::Skin, 1);
    EXPECT_EQ(shop.QuestText->get<Text>()->text, "Make 10 ganks");
    // The counter stands at 12, but the text stops at the goal of 10.
    EXPECT_EQ(shop.QuestCount->get<Text>()->text, "10/10");
    const Slider* bar = shop.QuestBar->get<Slider>();
    EXPECT_GE(bar->value, bar->maxValue);
    EXPECT_EQ(label(shop), "SELECT");
    ASSERT_TRUE(buttonShown(shop));
    // One press both records the unlocked skin as owned and makes it the chosen one.
    shop.SelectOrBuy();
    EXPECT_EQ(SaveLoad::LoadSkins()[1], "1");
    EXPECT_EQ(SaveLoad::LoadInt(SaveLine::ChosenSkin), 1);

    show(shop, ItemType::Effect, 4);
    EXPECT_EQ(shop.QuestText->get<Text>()->text, "Watch 125 ads");
    // Below the goal the true count is shown, and 40 of 125 keeps the item locked.
    EXPECT_EQ(shop.QuestCount->get<Text>()->text, "40/125");
    EXPECT_FALSE(buttonShown(shop));
    EXPECT_EQ(shop.LockedText->text, "LOCKED");
}

TEST_F(ShopTest, TheArrowsStopAtBothEndsOfEachType) {
    CosmeticManager& shop = openShop();
    // Right after start-up the weapon was previewed last; the skins' own end still counts.
    shop.LeftArrow();
    EXPECT_EQ(shop.curitem, 0);
    for (auto [type, last] :
         {std::pair{ItemType::Skin, 27}, {ItemType::Effect, 13}, {ItemType::Weapon, 15}}) {
        show(shop, type, last);
        EXPECT_EQ(shop.curitem, last);
        shop.RightArrow();
        EXPECT_EQ(shop.curitem, last) << static_cast<int>(type);
        shop.LeftArrow();
        // One step left from the end must move at once, so the extra press to the right left
        // nothing behind.
        EXPECT_EQ(shop.curitem, last - 1);
    }
}

TEST_F(ShopTest, TheShopSaysWhereInItsTypeTheShownItemStands) {
    CosmeticManager& shop = openShop();
    // The words count from 1 while items count from 0: item 2 reads as 3, and item 15 as the last
    // of 16.
    for (auto [type, item, words] : {std::tuple{ItemType::Skin, 2, "SKIN 3 OF 28"},
                                     {ItemType::Effect, 0, "EFFECT 1 OF 14"},
                                     {ItemType::Weapon, 15, "WEAPON 16 OF 16"}}) {
        show(shop, type, item);
        shop.ChangeDiscrip(); // as the tab does
        EXPECT_EQ(shop.ItemNumber->text, words);
    }
}

} // namespace
} // namespace throng::testing

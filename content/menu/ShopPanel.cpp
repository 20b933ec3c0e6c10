/*
 * Builds the shop screen in two passes. buildShop makes the preview stage and a panel object
 * carrying CosmeticManager, gives the manager its item kinds and leaves everything inactive;
 * buildShopUi later fills that panel with the bars, arrows and quest display. Each label the
 * manager must update is stored in it as a ref while the layout is built, and the buttons hold a
 * ref back to the manager and call it on a click. The second pass finds the panel by its place
 * among the shop's children, so the order of creation in the first pass matters.
 */
#include "content/menu/MenuParts.hpp"
#include "content/shop/ShopItems.hpp"
#include "content/ui/UiParts.hpp"
#include "engine/core/Engine.hpp"
#include "meta/CoinNum.hpp"
#include "meta/CosmeticManager.hpp"

#include <array>
#include <memory>

namespace throng {

using namespace uiparts;

namespace {
const Color kTab = kNavigate;
const Color kTabIdle = kQuiet;
const Color kArrow = kQuiet;

SceneObject& at(Engine& e, const char* name, SceneObject* parent, Vec3 position) {
    SceneObject& object = e.createObject(name, parent);
    object.transform().setLocalPosition(position);
    return object;
}

// What was said about the shop file in this run: the menu is built again after every match,
// and the same trouble is worth one line, not one a match.
struct ShopFileTrouble : EngineSystem {
    std::string said;
};

// Fills all three kind lists from one source, the file or the fallback. A fault in a single list
// rejects the whole file, so file kinds and fallback kinds never mix.
void setItemKinds(Engine& e, CosmeticManager& shop, const std::filesystem::path& folder) {
    std::string error;
    const std::string path = shopItemsFilePath(folder).string();
    ShopItemKinds kinds;
    if (auto read = loadShopItemsFile(path, error)) {
        kinds = std::move(*read);
    } else {
        // The last message lives in an engine system, added on the first failure, because nothing
        // built with the menu would carry it over to the next build.
        auto* trouble = e.system<ShopFileTrouble>();
        if (!trouble) {
            trouble = &e.addSystem(std::make_unique<ShopFileTrouble>());
        }
        // Only a changed message is logged: a file that fails the same way at the next build stays
        // quiet, while one that now fails at another entry is reported again.
        if (trouble->said != error) {
            trouble->said = error;
            e.log().warn("shop: " + error + "; every item is sold for coins instead");
        }
        kinds = fallbackShopItems();
    }
    shop.skinitemtype = kinds.skins;
    shop.effectitemtype = kinds.effects;
    shop.weaponitemtype = kinds.weapons;
}

using Tabs = std::array<Ref<Button>, 3>;

// The tab of the type shown stands out; the others are dimmed.
void markTab(const Tabs& tabs, int type) {
    for (int i = 0; i < 3; ++i) {
        // Types count from 1 and slots from 0, so type 2 lights slot 1, EFFECTS. A slot without a
        // live button is skipped.
        if (Button* tab = tabs[static_cast<std::size_t>(i)].get()) {
            const ButtonColors look = shades(i + 1 == type ? kTab : kTabIdle);
            tab->normalColor = look.normal;
            tab->highlightedColor = look.highlighted;
            tab->pressedColor = look.pressed;
        }
    }
}

void buildTopBar(Engine& e, SceneObject& ui, CosmeticManager& shop, const Ref<SceneObject>& root,
                 const Ref<SceneObject>& mainPanel, const Ref<SceneObject>& showcase) {
    // Offsets run downward from the anchor: a centre 52 below the top edge and a height of 84 put
    // the bar between 10 and 94, clear of the item number, which starts at 115.
    SceneObject& bar = box(e, "TopBar", ui, Vec2{0.5f, 0.0f}, Vec2{0.0f, 52.0f}, {1240, 84});
    cardFace(bar);
    SceneObject& title = box(e, "ShopTitle", bar, Vec2{0.0f, 0.5f}, Vec2{90.0f, 0.0f}, {160, 60});
    text(title, "SHOP", kHeadingSize, kGold);

    const Ref<CosmeticManager> manager = &shop;
    // Shared by the three click handlers, each of which is made before its own button exists.
    // Copying the array into a handler would freeze it half empty; through the pointer every
    // handler sees all three tabs once the loop is done.
    auto tabs = std::make_shared<Tabs>();
    const std::array<const char*, 3> names{"SKINS", "EFFECTS", "WEAPONS"};
    for (int type = 1; type <= 3; ++type) {
        // Types 1, 2 and 3 give -190, 0 and 190; with the shift of 60 the centres land at -250,
        // -60 and 130, leaving 14 pixels between tabs 176 wide.
        const float x = static_cast<float>(type - 2) * 190.0f;
        Button& tab =
            button(e, bar,
                   {.name = std::string("Tab") + names[static_cast<std::size_t>(type - 1)],
                    .offset = Vec2{x - 60.0f, 0.0f},
                    .size = {176, 58},
                    .caption = names[static_cast<std::size_t>(type - 1)],
                    .fontSize = 28.0f,
                    .color = kTabIdle,
                    .onClick = [manager, tabs, type] {
                        // The handler outlives this function, so it asks the ref each time instead
                        // of keeping a plain reference. The tab is marked even when the manager is
                        // gone.
                        if (CosmeticManager* m = manager.get()) {
                            m->ChangeItemType(static_cast<ItemType>(type));
                            m->ChangeDiscrip();
                        }
                        markTab(*tabs, type);
                    }});
        (*tabs)[static_cast<std::size_t>(type - 1)] = refTo(&tab);
    }
    // All tabs were built in the idle colour, so the first one has to be lit here; later changes
    // come from the clicks.
    markTab(*tabs, 1);

    SceneObject& coins = coinCounter(e, bar, Vec2{1.0f, 0.5f}, Vec2{-280.0f, 0.0f});
    // coinCounter returns the object that holds the number, not the pill around it, so CoinNum and
    // the manager's ref both end up on the same label.
    coins.add<CoinNum>();
    shop.CoinNum = refTo(coins.get<Text>());
    button(
        e, bar,
        {.name = "BackButton",
         .anchor = Vec2{1.0f, 0.5f},
         .offset = Vec2{-90.0f, 0.0f},
         .size = {150, 58},
         .caption = "BACK",
         .fontSize = 30.0f,
         .color = kArrow,
         .onClick = [root, mainPanel, showcase] { openShop(root, mainPanel, showcase, false); }});
}

void buildArrows(Engine& e, SceneObject& ui, CosmeticManager& shop) {
    SceneObject& number = box(e, "ItemNumber", ui, Vec2{0.5f, 0.0f}, Vec2{0.0f, 135.0f}, {420, 40});
    // On a dark pill: muted words were lost on the pale sky behind the preview.
    shop.ItemNumber = refTo(&banner(number, "", kSmallSize + 4.0f, Color{1.0f}));
    const Ref<CosmeticManager> manager = &shop;
    // No anchor is named, so the arrows hang from the screen's centre, 330 to either side of it
    // and 20 above.
    button(e, ui,
           {.name = "LeftArrow",
            .offset = Vec2{-330.0f, -20.0f},
            .size = {90, 130},
            .caption = "<",
            .fontSize = 64.0f,
            .color = kArrow,
            .onClick = [manager] {
                if (CosmeticManager* m = manager.get()) {
                    m->LeftArrow();
                }
            }});
    button(e, ui,
           {.name = "RightArrow",
            .offset = Vec2{330.0f, -20.0f},
            .size = {90, 130},
            .caption = ">",
            .fontSize = 64.0f,
            .color = kArrow,
            .onClick = [manager] {
                if (CosmeticManager* m = manager.get()) {
                    m->RightArrow();
                }
            }});
}

void buildBottomBar(Engine& e, SceneObject& ui, CosmeticManager& shop) {
    SceneObject& bar = box(e, "BottomBar", ui, Vec2{0.5f, 1.0f}, Vec2{0.0f, -125.0f}, {1240, 130});
    cardFace(bar);

    // The price, with its coin, to the left of the action button.
    SceneObject& price = box(e, "ItemPriceText", bar, Vec2{0.5f}, Vec2{-330.0f, 0.0f}, {220, 70});
    text(price, "0", 40.0f, kGold, TextAlign::Left).autoSizeMax = 40.0f;
    // The coin's centre lies 30 left of the price's left edge; being 40 wide, it ends 10 short of
    // the digits. Coin and caption are children of the price, so they follow it when it moves.
    SceneObject& coin = box(e, "PriceCoin", price, Vec2{0.0f, 0.5f}, Vec2{-30.0f, 0.0f}, {40, 40});
    fill(coin, kGold, 0.0f, "ui/circle");
    SceneObject& caption =
        box(e, "PriceCaption", price, Vec2{0.0f, 0.0f}, Vec2{60.0f, -8.0f}, {160, 24});
    text(caption, "PRICE", 20.0f, kMuted, TextAlign::Left);
    shop.ItemPriceText = price.ref();

    // Under the action button: what shows when it is hidden.
    SceneObject& locked = box(e, "Locked", bar, Vec2{0.5f}, Vec2{-40.0f, 0.0f}, {280, 90});
    fill(locked, kRowTint, kButtonRounding);
    SceneObject& lockedWords = panel(e, "LockedText", locked, kCaptionInset);
    Text& lockedText = text(lockedWords, "LOCKED", 34.0f, kMuted);
    lockedText.autoSize = true;
    lockedText.autoSizeMax = 34.0f;
    shop.LockedText = refTo(&lockedText);

    const Ref<CosmeticManager> manager = &shop;
    Button& action = button(e, bar,
                            {.name = "ActionButton",
                             .offset = Vec2{-40.0f, 0.0f},
                             .size = {280, 90},
                             .caption = "SELECT",
                             .fontSize = 44.0f,
                             .color = shop.selectbuttoncolor,
                             .onClick = [manager] {
                                 if (CosmeticManager* m = manager.get()) {
                                     m->SelectOrBuy();
                                 }
                             }});
    // button() puts its caption on a child object. Index 0 relies on that label being the button's
    // first child; the manager gets the label, not the button.
    shop.ItemStateText = action.object().child(0)->ref();

    // The quest: its wording, a bar and the count toward the target.
    SceneObject& quest =
        box(e, "QuestPanel", bar, Vec2{1.0f, 0.5f}, Vec2{-230.0f, 0.0f}, {420, 110});
    // Wording, bar and count all hang under this inner panel, so the manager's one ref to it
    // reaches the whole quest display, while QuestPanel only fixes its place.
    SceneObject& status = panel(e, "QuestStatus", quest);
    fill(status, kRowTint, 14.0f);
    shop.QuestStatus = status.ref();
    SceneObject& wording =
        box(e, "QuestText", status, Vec2{0.5f, 0.0f}, Vec2{0.0f, 30.0f}, {400, 40});
    text(wording, "", 28.0f);
    shop.QuestText = wording.ref();
    // Measured from the left of the 420 wide panel, the bar runs from 15 to 285 and the count from
    // 303 to 413; widening either one eats into the 18 pixels between them.
    SceneObject& progress =
        box(e, "QuestBar", status, Vec2{0.0f, 1.0f}, Vec2{150.0f, -32.0f}, {270, 22});
    Slider& slider = progress.add<Slider>();
    // The bar only displays progress, so the player must not be able to drag it.
    slider.interactable = false;
    slider.fillColor = kGold;
    shop.QuestBar = progress.ref();
    SceneObject& count =
        box(e, "QuestCount", status, Vec2{1.0f, 1.0f}, Vec2{-62.0f, -32.0f}, {110, 36});
    text(count, "0/0", 26.0f);
    shop.QuestCount = count.ref();
}
} // namespace

SceneObject& buildShop(Engine& e, const std::filesystem::path& contentFolder) {
    SceneObject& shop = e.createObject("Shop");
    // The preview stands where the showcase does; the showcase hides while the shop is open.
    SceneObject& stage = e.createObject("ShopStage", &shop);
    // No refs to these points are kept here, so code that needs one has to look it up by name or
    // through the stage; renaming a point is not a local change.
    at(e, "cosmeticmodelpoint", &stage, {0.0f, 0.0f, 0.0f})
        .transform()
        .setLocalRotation(fromEulerDegrees(Vec3{0.0f, -25.0f, 0.0f}));
    at(e, "cosmeticmob1modelpoint", &stage, {-1.1f, 0.0f, -0.6f});
    at(e, "cosmeticmob2modelpoint", &stage, {1.1f, 0.0f, -0.6f});
    at(e, "cosmeticeffpoint", &stage, {0.0f, 0.02f, 0.0f});

    SceneObject& ui = e.createObject("ShopPanel", &shop);
    ui.add<UiRect>().stretch();
    auto& cosmetics = ui.add<CosmeticManager>();
    ui.add<BackOut>();
    // The kinds are in place before the shop is switched off and returned, so the manager already
    // has them when the screen is first opened.
    setItemKinds(e, cosmetics, contentFolder);
    shop.setActive(false);
    return shop;
}

void buildShopUi(Engine& e, SceneObject& shop, const Ref<SceneObject>& mainPanel,
                 const Ref<SceneObject>& showcase) {
    SceneObject* ui = shop.child(1);
    CosmeticManager* cosmetics = ui ? ui->get<CosmeticManager>() : nullptr;
    if (!cosmetics) {
        return;
    }
    buildTopBar(e, *ui, *cosmetics, shop.ref(), mainPanel, showcase);
    if (BackOut* back = ui->get<BackOut>()) {
        // Makes the same call as the BACK button, so both ways out leave the menu in the same
        // state. Refs are captured because the handler runs long after this function has returned.
        back->onBack = [root = shop.ref(), mainPanel, showcase] {
            openShop(root, mainPanel, showcase, false);
        };
    }
    buildArrows(e, *ui, *cosmetics);
    buildBottomBar(e, *ui, *cosmetics);
}

} // namespace throng

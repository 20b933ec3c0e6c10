/*
 * Builds the menu scene in code and registers it under the name Menu. A load makes the manager
 * object, then the 3D showcase, the shop and last the canvas, because later steps look up or take
 * references to what earlier ones made. Screens change by switching objects on and off: the shop,
 * the map card and the main panel stay built, and opening one hides what it replaces. Click
 * handlers run long after the building functions have returned, so they hold Refs by value, which
 * are tested for null before use.
 */
#include "ads/AdsMain.hpp"
#include "content/Scenes.hpp"
#include "content/catalogue/Catalogue.hpp"
#include "content/menu/MenuParts.hpp"
#include "content/ui/UiParts.hpp"
#include "dressing/Rotate.hpp"
#include "dressing/SimpleLight.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Animation.hpp"
#include "engine/scene/Audio.hpp"
#include "engine/scene/MeshRenderer.hpp"
#include "meta/CoinNum.hpp"
#include "meta/CosmeticManager.hpp"
#include "meta/GameManager.hpp"
#include "meta/LoadingCircle.hpp"
#include "meta/MapChoose.hpp"
#include "meta/MenuManager.hpp"

namespace throng {

using namespace uiparts;

namespace {
constexpr float kMusicVolume = 0.6f;
const Color kPlayGreen = kGo;
const Color kOfferPurple = kVideo;
const Color kShopBlue = kNavigate;

// The position is local to `parent`, so what is placed under the showcase moves and hides with it.
SceneObject& at(Engine& e, const char* name, SceneObject* parent, Vec3 position) {
    SceneObject& object = e.createObject(name, parent);
    object.transform().setLocalPosition(position);
    return object;
}

// The object's name matters: the settings panel finds it as "GameManager", so this must run before
// the canvas is built. The catalogue is filled as soon as the component exists, ahead of the shop
// and the menu.
void buildGameManager(Engine& e) {
    SceneObject& object = e.createObject("GameManager");
    fillCatalogue(object.add<GameManager>());
    AudioSource& music = object.add<AudioSource>();
    music.clip = Sound{"music"};
    music.volume = kMusicVolume;
    music.loop = true;
    object.add<AdsMain>().settings = AdsSettings::fromEnvironment();
}

// The chosen figure and aura on a pedestal, seen by the menu camera.
SceneObject& buildShowcase(Engine& e) {
    SceneObject& camera = at(e, "Main Camera", nullptr, {0.0f, 1.7f, 4.6f});
    camera.setTag("MainCamera");
    camera.add<Camera>().clearColor = Vec4{0.36f, 0.62f, 0.9f, 1.0f};
    // From 1.7 up and 4.6 away the view drops 0.75 to its target, a downward tilt of about 9
    // degrees.
    camera.transform().lookAt(Vec3{0.0f, 0.95f, 0.0f});
    // The loading circle sits on the camera's object because buildMenuUi looks for it there when
    // it makes the loading shade.
    camera.add<LoadingCircle>();

    SceneObject& light = e.createObject("Directional Light");
    // From over the camera's shoulder, so the figure's face is lit.
    light.transform().setEulerAngles(Vec3{50.0f, 150.0f, 0.0f});
    light.add<Light>();
    // A warm or a cool afternoon, whichever the menu opens with.
    light.add<SimpleLight>().LightPresets = {Color{1.0f, 0.96f, 0.9f, 1.0f},
                                             Color{1.0f, 0.88f, 0.74f, 1.0f},
                                             Color{0.9f, 0.95f, 1.0f, 1.0f}};

    // openShop switches this whole subtree off. The camera and the light stand outside it, so they
    // stay on while the shop is open.
    SceneObject& showcase = e.createObject("Showcase");
    SceneObject& pedestal = at(e, "Pedestal", &showcase, {0.0f, -0.06f, 0.0f});
    pedestal.transform().setLocalScale(Vec3{2.4f, 0.12f, 2.4f});
    MeshRenderer& stone = pedestal.add<MeshRenderer>();
    stone.mesh = Mesh::Cylinder;
    stone.color = Color{0.92f, 0.9f, 0.84f, 1.0f};

    // Figures face +z, toward the camera; a slight turn shows the weapon in the right hand.
    at(e, "modelpoint", &showcase, {0.0f, 0.0f, 0.0f})
        .transform()
        .setLocalRotation(fromEulerDegrees(Vec3{0.0f, -25.0f, 0.0f}));
    at(e, "effmodelpoint", &showcase, {0.0f, 0.02f, 0.0f});
    // Two gold coins turning beside the figure.
    for (float side : {-1.0f, 1.0f}) {
        // `side` mirrors the pair: x is -1.45 and then 1.45, with yaws of -30 and 30 degrees.
        SceneObject& coin = at(e, "SpinningCoin", &showcase, {side * 1.45f, 1.35f, -0.3f});
        coin.transform().setLocalScale(Vec3{0.42f, 0.06f, 0.42f});
        // A cylinder's round faces point along y, so the 90 degrees about x bring one of them
        // toward the camera.
        coin.transform().setLocalRotation(fromEulerDegrees(Vec3{90.0f, side * 30.0f, 0.0f}));
        MeshRenderer& face = coin.add<MeshRenderer>();
        face.mesh = Mesh::Cylinder;
        face.color = kGold;
        coin.add<Rotate>();
    }
    return showcase;
}

// Swaps a card and the main panel: `open` goes to one and its opposite to the other, so with both
// alive one shows at a time. A Ref whose object is gone is passed over, and the other half still
// switches.
void showPanel(const Ref<SceneObject>& panel, const Ref<SceneObject>& mainPanel, bool open) {
    if (SceneObject* p = panel.get()) {
        p->setActive(open);
    }
    if (SceneObject* m = mainPanel.get()) {
        m->setActive(!open);
    }
}

// The maps: a card over the showcase with the three map groups and the wins each needs,
// opened from the menu's MAPS button; CLOSE or Escape gives the menu back.
void buildMapPanel(Engine& e, SceneObject& canvas, const Ref<SceneObject>& mainPanel) {
    // The card hangs from the canvas beside the main panel, not inside it: a child would vanish
    // together with the panel that opening the card hides.
    SceneObject& card = box(e, "MapPanel", canvas, Vec2{0.5f}, Vec2{0.0f, 10.0f}, {560, 500});
    cardFace(card, Color{kPanel.x, kPanel.y, kPanel.z, 1.0f});
    // Anchors run from 0,0 at the parent's top left to 1,1 at its bottom right, and offsets grow
    // to the right and downward. The title therefore sits 45 below the card's top edge, while the
    // close button's -50 lifts it up from the bottom edge.
    SceneObject& heading = box(e, "MapTitle", card, Vec2{0.5f, 0.0f}, Vec2{0.0f, 45.0f}, {480, 60});
    text(heading, "MAPS", kHeadingSize, kGold);

    auto& chooser = card.add<MapChoose>();
    chooser.Maps = mapPictures();
    SceneObject& map = box(e, "Map", card, Vec2{0.5f, 0.0f}, Vec2{0.0f, 185.0f}, {300, 200});
    fill(map, Color{1.0f}, 14.0f, "maps/group0").shadow = kButtonShadow;
    map.add<Animation>().clip = Animation::Clip::Pop;
    chooser.Map = map.ref();
    // A handler holding a plain reference could not tell when the component is gone; with the Ref
    // the arrows then do nothing.
    const Ref<MapChoose> maps = &chooser;
    button(e, card,
           {.name = "MapLeft",
            .anchor = Vec2{0.0f, 0.0f},
            .offset = Vec2{62.0f, 185.0f},
            .size = {64, 100},
            .caption = "<",
            .fontSize = 44.0f,
            .onClick = [maps] {
                if (MapChoose* m = maps.get()) {
                    m->LeftArrow();
                }
            }});
    button(e, card,
           {.name = "MapRight",
            .anchor = Vec2{1.0f, 0.0f},
            .offset = Vec2{-62.0f, 185.0f},
            .size = {64, 100},
            .caption = ">",
            .fontSize = 44.0f,
            .onClick = [maps] {
                if (MapChoose* m = maps.get()) {
                    m->RightArrow();
                }
            }});

    SceneObject& wording = box(e, "AchText", card, Vec2{0.5f, 0.0f}, Vec2{0.0f, 315.0f}, {440, 44});
    // The label here and the count below start with neutral text. The chooser is given their
    // objects rather than the Text components, so it has to fetch the component to change the
    // wording.
    text(wording, "Get 0 wins", kBodySize);
    chooser.AchText = wording.ref();
    SceneObject& progress =
        box(e, "WinProgress", card, Vec2{0.5f, 0.0f}, Vec2{0.0f, 362.0f}, {380, 40});
    // Within the 380 wide strip the bar covers 5 to 265 from the left and the count starts at 290,
    // which leaves 25 between them.
    SceneObject& bar = box(e, "AchBar", progress, Vec2{0.0f, 0.5f}, Vec2{135.0f, 0.0f}, {260, 22});
    Slider& slider = bar.add<Slider>();
    // Makes the slider a plain gauge: the player cannot drag it, and its value comes from code.
    slider.interactable = false;
    slider.fillColor = kGold;
    chooser.AchBar = bar.ref();
    SceneObject& count =
        box(e, "WinCount", progress, Vec2{1.0f, 0.5f}, Vec2{-45.0f, 0.0f}, {90, 40});
    text(count, "0/0", 26.0f);
    chooser.WinCount = count.ref();

    const Ref<SceneObject> cardRef = card.ref();
    button(e, card,
           {.name = "MapCloseButton",
            .anchor = Vec2{0.5f, 1.0f},
            .offset = Vec2{0.0f, -50.0f},
            .size = {220, 64},
            .caption = "CLOSE",
            .color = kQuiet,
            .onClick = [cardRef, mainPanel] { showPanel(cardRef, mainPanel, false); }});
    // Escape runs the same swap as the close button, so both ways out leave the same state.
    card.add<BackOut>().onBack = [cardRef, mainPanel] { showPanel(cardRef, mainPanel, false); };
    card.setActive(false);

    // The opening button lives on the main panel and so disappears while the card is up. With no
    // main panel the card is still built, but nothing here opens it.
    if (SceneObject* main = mainPanel.get()) {
        button(e, *main,
               {.name = "MapsButton",
                .anchor = Vec2{1.0f, 0.5f},
                .offset = Vec2{-170.0f, 60.0f},
                .size = {250, 84},
                .caption = "MAPS",
                .fontSize = 40.0f,
                .onClick = [cardRef, mainPanel] { showPanel(cardRef, mainPanel, true); }});
    }
}

// Left column: what a rewarded video gets the player in this menu.
void buildOffers(Engine& e, SceneObject& parent, MenuManager& menu, const Ref<SceneObject>& shop,
                 const Ref<SceneObject>& mainPanel, const Ref<SceneObject>& showcase) {
    // A click that comes after the manager is gone finds this Ref empty and does nothing. The
    // three buttons share one column, their centres 90 apart and each 74 tall, leaving 16 between
    // neighbours.
    const Ref<MenuManager> manager = &menu;
    Button& coins = button(e, parent,
                           {.name = "FreeCoinsButton",
                            .anchor = Vec2{0.0f, 0.5f},
                            .offset = Vec2{175.0f, -60.0f},
                            .size = {290, 74},
                            .caption = "+25 COINS  (video)",
                            .fontSize = 26.0f,
                            .color = kOfferPurple,
                            .onClick = [manager] {
                                if (MenuManager* m = manager.get()) {
                                    m->RewardFreeCoinButton();
                                }
                            }});
    Button& bonus = button(e, parent,
                           {.name = "BonusMinionsButton",
                            .anchor = Vec2{0.0f, 0.5f},
                            .offset = Vec2{175.0f, 30.0f},
                            .size = {290, 74},
                            .caption = "BONUS MINIONS  (video)",
                            .fontSize = 24.0f,
                            .color = kOfferPurple,
                            .onClick = [manager] {
                                if (MenuManager* m = manager.get()) {
                                    m->RewardBonusButton();
                                }
                            }});
    Button& skins = button(
        e, parent,
        {.name = "TrySkinsButton",
         .anchor = Vec2{0.0f, 0.5f},
         .offset = Vec2{175.0f, 120.0f},
         .size = {290, 74},
         .caption = "NEW SKINS!",
         .fontSize = 28.0f,
         .color = kShopBlue,
         .onClick = [shop, mainPanel, showcase] { openShop(shop, mainPanel, showcase, true); }});
    // Two of the three are set up as reward buttons; the third opens the shop directly, without
    // going through the manager.
    rewardButton(coins);
    rewardButton(bonus);
    // The offers start hidden. The manager receives their objects below, which is what lets it
    // bring them up.
    for (Button* offer : {&coins, &bonus, &skins}) {
        offer->object().setActive(false);
    }
    menu.donutfreebutton = coins.object().ref();
    menu.bonusmobbutton = bonus.object().ref();
    menu.costumfreebutton = skins.object().ref();
}

// Order counts here: the main panel and its manager come first because the offers, the shop's
// controls and the cards take references to them, and what is built later draws over what came
// before.
void buildMenuUi(Engine& e, SceneObject& showcase, SceneObject& shop) {
    SceneObject& canvas = e.createObject("Canvas");
    canvas.add<UiRect>().stretch();
    SceneObject& main = panel(e, "MainPanel", canvas);
    auto& menu = main.add<MenuManager>();
    // The search goes down the shop's tree. When it finds no manager the menu gets an empty
    // reference and the build goes on.
    CosmeticManager* cosmetics = shop.getInChildren<CosmeticManager>();
    menu.CosmeticManager = refTo(cosmetics ? &cosmetics->object() : nullptr);

    SceneObject& title = box(e, "Title", main, Vec2{0.5f, 0.0f}, Vec2{0.0f, 70.0f}, {600, 100});
    text(title, "THRONG", 84.0f, kGold);

    SceneObject& coins = coinCounter(e, main, Vec2{1.0f, 0.0f}, Vec2{-120.0f, 50.0f});
    // The counter component goes on the main panel itself, which is why the menu's DonutManager
    // reference is simply the panel's own object.
    auto& donuts = main.add<DonutManager>();
    donuts.CoinText = refTo(coins.get<Text>());
    menu.DonutManager = main.ref();

    const Ref<SceneObject> shopRef = shop.ref();
    const Ref<SceneObject> mainRef = main.ref();
    const Ref<SceneObject> showcaseRef = showcase.ref();
    buildOffers(e, main, menu, shopRef, mainRef, showcaseRef);

    const Ref<MenuManager> manager = &menu;
    SceneObject& lengthLabel =
        box(e, "MatchLengthLabel", main, Vec2{0.5f, 0.0f}, Vec2{-80.0f, 150.0f}, {220, 40});
    text(lengthLabel, "NEXT MATCH:", 28.0f, Color{1.0f}, TextAlign::Right);
    SceneObject& length =
        box(e, "MatchLength", main, Vec2{0.5f, 0.0f}, Vec2{124.0f, 150.0f}, {160, 40});
    text(length, "1 minute", 28.0f, kGold, TextAlign::Left);
    // Here the manager holds the Text itself and can rewrite it directly; "1 minute" stands until
    // it does.
    menu.time = refTo(length.get<Text>());

    Button& play = button(e, main,
                          {.name = "PlayButton",
                           .anchor = Vec2{0.5f, 1.0f},
                           .offset = Vec2{0.0f, -135.0f},
                           .size = {320, 90},
                           .caption = "PLAY",
                           .fontSize = 52.0f,
                           .color = kPlayGreen,
                           .onClick = [manager] {
                               if (MenuManager* m = manager.get()) {
                                   m->LoadRandomScene();
                               }
                           }});
    animatedButton(adButton(play));
    SceneObject& bar = box(e, "Progress", main, Vec2{0.5f, 1.0f}, Vec2{0.0f, -72.0f}, {320, 14});
    Slider& slider = bar.add<Slider>();
    slider.interactable = false;
    slider.fillColor = kPlayGreen;
    // The reference stays usable after the bar is hidden, since hiding an object does not destroy
    // it.
    menu.progress = refTo(&slider);
    // Shown once the play button has started a load.
    bar.setActive(false);

    button(e, main,
           {.name = "ShopButton",
            .anchor = Vec2{1.0f, 0.5f},
            .offset = Vec2{-170.0f, -40.0f},
            .size = {250, 84},
            .caption = "SHOP",
            .fontSize = 40.0f,
            .color = kShopBlue,
            .onClick = [shopRef, mainRef, showcaseRef] {
                openShop(shopRef, mainRef, showcaseRef, true);
            }});

    // These three calls take the main panel's Ref because opening their screens hides it and
    // closing them restores it. The settings and the maps also put their opening buttons on it, so
    // it has to exist by now.
    buildShopUi(e, shop, mainRef, showcaseRef);
    buildSettings(e, canvas, mainRef);
    buildMapPanel(e, canvas, mainRef);
    Camera* camera = Camera::main(e);
    // Without a main camera, or with one that has no loading circle, the menu is built without a
    // shade.
    if (LoadingCircle* loading = camera ? camera->object().get<LoadingCircle>() : nullptr) {
        loadingShade(e, canvas, *loading);
    }
}
} // namespace

// One flag drives three objects: true shows the shop and hides the main panel and the showcase,
// false does the reverse. Each Ref is tested by itself, so a missing showcase does not keep the
// panel from switching.
void openShop(const Ref<SceneObject>& shop, const Ref<SceneObject>& mainPanel,
              const Ref<SceneObject>& showcase, bool open) {
    if (SceneObject* s = shop.get()) {
        s->setActive(open);
    }
    if (SceneObject* m = mainPanel.get()) {
        m->setActive(!open);
    }
    if (SceneObject* c = showcase.get()) {
        c->setActive(!open);
    }
}

void registerMenuScene(Engine& engine, const std::filesystem::path& contentFolder) {
    registerMapPictures(engine);
    // The pictures above are registered once, while this builder runs at every load of the menu.
    // It outlives the call, so it keeps its own copy of the folder path.
    engine.scenes().add("Menu", [contentFolder](Engine& e) {
        buildGameManager(e);
        SceneObject& showcase = buildShowcase(e);
        SceneObject& shop = buildShop(e, contentFolder);
        // The shop is built first so the menu can reach it; the menu's panel hides while the
        // shop is open, and the loading shade, last of all, draws over both.
        buildMenuUi(e, showcase, shop);
    });
}

} // namespace throng

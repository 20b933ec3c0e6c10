#include "ads/AdsMain.hpp"
#include "content/Scenes.hpp"
#include "content/catalogue/Catalogue.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Audio.hpp"
#include "engine/scene/MeshRenderer.hpp"
#include "engine/ui/Ui.hpp"
#include "meta/GameManager.hpp"
#include "meta/QuickPlay.hpp"

namespace throng {

namespace {
constexpr float kMusicVolume = 0.6f;

SceneObject& at(Engine& e, const char* name, SceneObject* parent, Vec3 position) {
    SceneObject& object = e.createObject(name, parent);
    object.transform().setLocalPosition(position);
    return object;
}

void buildGameManager(Engine& e) {
    SceneObject& object = e.createObject("GameManager");
    fillCatalogue(object.add<GameManager>());
    AudioSource& music = object.add<AudioSource>();
    music.clip = Sound{"music"};
    music.volume = kMusicVolume;
    music.loop = true;
    object.add<AdsMain>();
}

// The chosen figure and aura on a pedestal, seen by the menu camera.
void buildShowcase(Engine& e) {
    SceneObject& camera = at(e, "Main Camera", nullptr, {0.0f, 1.7f, 4.6f});
    camera.setTag("MainCamera");
    camera.add<Camera>().clearColor = Vec4{0.36f, 0.62f, 0.9f, 1.0f};
    camera.transform().lookAt(Vec3{0.0f, 0.95f, 0.0f});

    SceneObject& light = e.createObject("Directional Light");
    // From over the camera's shoulder, so the figure's face is lit.
    light.transform().setEulerAngles(Vec3{50.0f, 150.0f, 0.0f});
    light.add<Light>();

    SceneObject& pedestal = at(e, "Pedestal", nullptr, {0.0f, -0.06f, 0.0f});
    pedestal.transform().setLocalScale(Vec3{2.4f, 0.12f, 2.4f});
    MeshRenderer& stone = pedestal.add<MeshRenderer>();
    stone.mesh = Mesh::Cylinder;
    stone.color = Color{0.92f, 0.9f, 0.84f, 1.0f};

    // Figures face +z, toward the camera; a slight turn shows the weapon in the right hand.
    at(e, "modelpoint", nullptr, {0.0f, 0.0f, 0.0f})
        .transform()
        .setLocalRotation(fromEulerDegrees(Vec3{0.0f, -25.0f, 0.0f}));
    at(e, "effmodelpoint", nullptr, {0.0f, 0.02f, 0.0f});
}

// Hidden until the shop is opened; the game manager finds its points all the same.
void buildShop(Engine& e) {
    SceneObject& shop = e.createObject("Shop");
    SceneObject& panel = e.createObject("ShopPanel", &shop);
    panel.add<UiRect>().stretch(40.0f);
    Image& backdrop = panel.add<Image>();
    backdrop.texture = Texture{"ui/white"};
    backdrop.color = Color{0.1f, 0.12f, 0.2f, 0.85f};
    backdrop.rounding = 24.0f;

    SceneObject& stage = e.createObject("ShopStage", &shop);
    at(e, "cosmeticmodelpoint", &stage, {0.0f, 0.0f, 0.0f});
    at(e, "cosmeticmob1modelpoint", &stage, {-1.1f, 0.0f, -0.6f});
    at(e, "cosmeticmob2modelpoint", &stage, {1.1f, 0.0f, -0.6f});
    at(e, "cosmeticeffpoint", &stage, {0.0f, 0.02f, 0.0f});
    shop.setActive(false);
}

void buildMenuUi(Engine& e) {
    SceneObject& canvas = e.createObject("Canvas");
    canvas.add<UiRect>().stretch();

    SceneObject& title = e.createObject("Title", &canvas);
    title.add<UiRect>().place(Vec2{0.5f, 0.0f}, Vec2{0.0f, 90.0f}, Vec2{600.0f, 110.0f});
    Text& name = title.add<Text>();
    name.text = "THRONG";
    name.fontSize = 84.0f;

    SceneObject& play = e.createObject("PlayButton", &canvas);
    play.add<UiRect>().place(Vec2{0.5f, 1.0f}, Vec2{0.0f, -110.0f}, Vec2{320.0f, 100.0f});
    Button& button = addButton(play, Texture{"ui/white"},
                               {Color{0.3f, 0.78f, 0.35f, 1.0f}, Color{0.4f, 0.86f, 0.45f, 1.0f},
                                Color{0.22f, 0.6f, 0.27f, 1.0f}},
                               22.0f);
    Ref<QuickPlay> starter = &play.add<QuickPlay>();
    button.onClick = [starter] {
        if (QuickPlay* quickPlay = starter.get()) {
            quickPlay->play();
        }
    };
    SceneObject& caption = e.createObject("Text", &play);
    caption.add<UiRect>().stretch();
    Text& label = caption.add<Text>();
    label.text = "PLAY";
    label.fontSize = 52.0f;
}
} // namespace

void registerMenuScene(Engine& engine) {
    engine.scenes().add("Menu", [](Engine& e) {
        buildGameManager(e);
        buildShowcase(e);
        buildShop(e);
        buildMenuUi(e);
    });
}

} // namespace throng

#include "content/crowd/HudPanels.hpp"
#include "content/crowd/PlayerParts.hpp"
#include "content/ui/UiParts.hpp"
#include "crowd/GameController.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Animation.hpp"
#include "engine/ui/Ui.hpp"
#include "hud/ClockWarning.hpp"
#include "hud/DeathStats.hpp"
#include "hud/MinionCount.hpp"
#include "hud/SecondChance.hpp"
#include "hud/SlotRowLook.hpp"
#include "meta/LoadingCircle.hpp"

#include <string>

namespace throng {

namespace {

constexpr int kSlotCount = 5;
const Color kHalfBlack{0.0f, 0.0f, 0.0f, 0.5f};

SceneObject& uiBox(Engine& engine, const std::string& name, SceneObject& parent, Vec2 anchor,
                   Vec2 offset, Vec2 size) {
    SceneObject& box = engine.createObject(name, &parent);
    box.add<UiRect>().place(anchor, offset, size);
    return box;
}

SceneObject& uiPanel(Engine& engine, const std::string& name, SceneObject& parent) {
    SceneObject& panel = engine.createObject(name, &parent);
    panel.add<UiRect>().stretch();
    return panel;
}

Text& addText(SceneObject& object, const std::string& words, float size,
              Color color = Color{1.0f}) {
    auto& text = object.add<Text>();
    text.text = words;
    text.fontSize = size;
    text.color = color;
    return text;
}

// A banner that shows only while its clip plays: it fades out from full at each play.
Animation& addBannerClip(SceneObject& object, float seconds) {
    auto& clip = object.add<Animation>();
    clip.clip = Animation::Clip::Fade;
    clip.duration = seconds;
    clip.alpha = 0.0f;
    return clip;
}

// The leaderboard column: one row background per place with the crowd's icon in it. The
// slots' names sort in display order, which is how the leaderboard orders them. The rows'
// colours are the leaderboard's own (the player's row lit); the style adds the corners and
// the shadow.
SceneObject& buildSlotColumn(Engine& engine, SceneObject& panel) {
    SceneObject& column =
        uiBox(engine, "SlotPanel", panel, Vec2{1.0f, 0.0f}, Vec2{-78.0f, 196.0f}, {124, 320});
    for (int i = 0; i < kSlotCount; ++i) {
        const std::string place = std::to_string(i);
        SceneObject& row = uiBox(engine, "Row" + place, column, Vec2{0.5f, 0.0f},
                                 Vec2{0.0f, 30.0f + 64.0f * static_cast<float>(i)}, {124, 58});
        auto& background = row.add<Image>();
        background.texture = Texture{"ui/white"};
        background.color = kHalfBlack;
        background.rounding = 14.0f;
        background.shadow = uiparts::kButtonShadow;
        SceneObject& number =
            uiBox(engine, "Place" + place, row, Vec2{0.0f, 0.5f}, Vec2{24.0f, 0.0f}, {34, 44});
        const Color placeColor = i == 0 ? uiparts::kGold : Color{1.0f};
        Text& placeText = addText(number, std::to_string(i + 1), 30.0f, placeColor);
        SceneObject& slot =
            uiBox(engine, "Slot" + place, row, Vec2{1.0f, 0.5f}, Vec2{-36.0f, 0.0f}, {50, 50});
        slot.setTag("Slots");
        // Clear until the leaderboard gives it a crowd's icon.
        slot.add<Image>().color = Color{1.0f, 1.0f, 1.0f, 0.0f};
        auto& look = row.add<SlotRowLook>();
        look.number = refTo(&placeText);
        look.numberColor = placeColor;
    }
    return column;
}

void buildGamePanel(Engine& engine, SceneObject& hud, GameController& controller) {
    using uiparts::banner;
    SceneObject& game = uiPanel(engine, "GameBG", hud);
    controller.GameBG = game.ref();

    // The clock on its own pill at the top, turning red and beating for the last 15 seconds.
    SceneObject& timer =
        uiBox(engine, "TimerText", game, Vec2{0.5f, 0.0f}, Vec2{0.0f, 44.0f}, {240, 64});
    controller.TimerText = refTo(&banner(timer, "00:00", 48.0f, Color{1.0f}));
    timer.add<ClockWarning>();

    SceneObject& ganks =
        uiBox(engine, "GankText", game, Vec2{0.0f, 0.0f}, Vec2{188.0f, 44.0f}, {200, 50});
    Text& gankCount = banner(ganks, "Ganks: 0", 30.0f, Color{1.0f});
    gankCount.align = TextAlign::Left;
    controller.GankText = ganks.ref();
    // The head count on a pill of the same look, under the gank counter.
    ganks.add<MinionCount>().crowd = refTo(&controller);

    SceneObject& gankMark =
        uiBox(engine, "GankAnimation", game, Vec2{0.0f, 0.0f}, Vec2{36.0f, 44.0f}, {40, 40});
    auto& mark = gankMark.add<Image>();
    mark.texture = Texture{"ui/circle"};
    mark.color = uiparts::kDanger;
    gankMark.add<Animation>().clip = Animation::Clip::Pop;
    controller.GankAnimation = gankMark.ref();

    // The gank banner with its streak title: bright red on a dark pill, popping in.
    SceneObject& killInfo =
        uiBox(engine, "KillInfo", game, Vec2{0.5f, 0.0f}, Vec2{0.0f, 166.0f}, {560, 70});
    addBannerClip(killInfo, 1.5f);
    SceneObject& streak = uiPanel(engine, "KillInfoText", killInfo);
    banner(streak, "FIRST GANK", 50.0f, Color{1.0f, 0.38f, 0.3f, 1.0f}).popIn = true;
    controller.KillInfo = killInfo.ref();

    SceneObject& sizeUp =
        uiBox(engine, "SizeUpInfo", game, Vec2{0.5f, 0.5f}, Vec2{0.0f, -112.0f}, {420, 70});
    banner(sizeUp, "SIZE UP!", 54.0f, uiparts::kGold).popIn = true;
    addBannerClip(sizeUp, 1.0f);
    controller.SizeUpInfo = sizeUp.ref();

    SceneObject& timeOut =
        uiBox(engine, "TimeOut", game, Vec2{0.5f, 0.0f}, Vec2{0.0f, 104.0f}, {520, 50});
    banner(timeOut, "15 SECONDS LEFT!", 34.0f, Color{1.0f, 0.42f, 0.36f, 1.0f}).popIn = true;
    addBannerClip(timeOut, 2.5f);
    controller.TimeOut = timeOut.ref();

    SceneObject& tip =
        uiBox(engine, "TipUI", game, Vec2{0.5f, 1.0f}, Vec2{0.0f, -110.0f}, {760, 60});
    banner(tip, "Hold and drag to lead your crowd", 32.0f, Color{1.0f});
    controller.TipUI = tip.ref();

    SceneObject& slots = buildSlotColumn(engine, game);

    // The offer sits inside the in-game panel, so hiding that panel hides the offer too.
    controller.SecondChanceUI = buildSecondChancePanel(engine, game, slots).ref();
}

} // namespace

SceneObject& buildPlayerCamera(Engine& engine, SceneObject& root, GameController& controller) {
    SceneObject& view = engine.createObject("Camera", &root);
    view.setTag("MainCamera");
    // Up and behind the leader, looking down over it at the arena ahead.
    const Vec3 lookAt{0.0f, 0.0f, 2.0f};
    const Vec3 offset = lookAt + (Vec3{0.0f, 11.0f, -8.0f} - lookAt) * kPlayerCameraReach;
    view.transform().setLocalPosition(offset);
    view.transform().setLocalRotation(lookRotation(lookAt - offset));
    auto& camera = view.add<Camera>();
    camera.fieldOfView = kPlayerCameraFieldOfView;
    controller.cam = refTo(&camera);
    view.add<LoadingCircle>();
    buildPlayerHud(engine, view, controller);
    return view;
}

void buildPlayerHud(Engine& engine, SceneObject& camera, GameController& controller) {
    SceneObject& hud = uiPanel(engine, "HUD", camera);
    buildGamePanel(engine, hud, controller);
    SceneObject& results = buildResultsPanel(engine, hud, controller);
    SceneObject& wheel = buildWheelPanel(engine, hud);
    if (auto* stats = results.get<DeathStats>()) {
        stats->FortuneWheelUI = wheel.ref();
        linkWheelToResults(wheel, *stats);
    }
    // The offer panel hangs in the in-game panel; it needs both panels beside it.
    if (SceneObject* offer = controller.SecondChanceUI.get()) {
        if (auto* chance = offer->get<SecondChance>()) {
            chance->GameBG = controller.GameBG;
            chance->DeathBG = results.ref();
        }
    }
    if (auto* loading = camera.get<LoadingCircle>()) {
        uiparts::loadingShade(engine, hud, *loading);
    }
}

} // namespace throng

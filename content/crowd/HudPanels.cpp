/*
 * Builds the three end-of-match screens as trees of UI objects and puts on each root the component
 * that runs it. Each builder stores references to the pieces that change in that component or in
 * the GameController, and binds button clicks to the component's methods. Each screen is returned
 * switched off. The screens also need one another, so some links are left to the caller:
 * buildPlayerHud sets the offer's panel references and the results' wheel reference, and calls
 * linkWheelToResults once both the results and the wheel exist.
 */
#include "content/crowd/HudPanels.hpp"

#include "content/ui/UiParts.hpp"
#include "crowd/GameController.hpp"
#include "engine/core/Engine.hpp"
#include "hud/DeathStats.hpp"
#include "hud/FortuneWheelManager.hpp"
#include "hud/SecondChance.hpp"
#include "meta/CoinNum.hpp"

#include <array>
#include <cmath>
#include <string>

namespace throng {

using namespace uiparts;

namespace {
// Button roles mapped to the shared palette, so a role's colour can change for these panels alone.
// kBuy also paints the double-coins button, whose price is a video and not coins.
const Color kWatch = kVideo;
const Color kBuy = kSpend;
const Color kLeave = kGo;
const Color kDecline = kQuiet;

// Turns a component method into a click handler. The handler keeps a copy of the Ref and looks the
// component up at each click, so a click that finds no component does nothing. T is deduced from
// both arguments and must come out the same, so `action` has to be declared in the component's own
// class, not inherited.
template <class T> std::function<void()> call(const Ref<T>& target, void (T::*action)()) {
    return [target, action] {
        if (T* t = target.get()) {
            (t->*action)();
        }
    };
}
} // namespace

// The component's GameBG and DeathBG are not set here, because the results panel is built later;
// the caller has to fill them in before the offer is used.
SceneObject& buildSecondChancePanel(Engine& e, SceneObject& game, SceneObject& slots) {
    SceneObject& offer = panel(e, "SecondChanceUI", game);
    fill(offer, kShade);
    offer.add<ScreenCover>();
    auto& chance = offer.add<SecondChance>();
    chance.Slots = slots.ref();
    const Ref<SecondChance> self = &chance;

    SceneObject& title =
        box(e, "SecondChanceTitle", offer, Vec2{0.5f, 0.0f}, Vec2{0.0f, 130.0f}, {700, 80});
    text(title, "SECOND CHANCE?", kTitleSize, kGold);
    SceneObject& line =
        box(e, "SecondChanceLine", offer, Vec2{0.5f, 0.0f}, Vec2{0.0f, 195.0f}, {700, 40});
    text(line, "Come back into the match with a new crowd", kBodySize, kMuted);

    SceneObject& ring = box(e, "TimeCircle", offer, Vec2{0.5f}, Vec2{0.0f, -10.0f}, {150, 150});
    // Drawn as a sweep whose share of the circle is set by fillAmount, as with the wheel's
    // sectors. SecondChance gets the Image itself, not its object, and so can set that share
    // directly.
    Image& circle = fill(ring, kDanger, 0.0f, "ui/ring");
    circle.radialFill = true;
    chance.TimeCircle = refTo(&circle);
    SceneObject& heart = panel(e, "ReviveMark", ring);
    text(heart, "REVIVE", kBodySize);

    // The watch button alone, or beside the buy button when the player can pay.
    SceneObject& watchOnly =
        box(e, "WatchOnlyGroup", offer, Vec2{0.5f, 1.0f}, Vec2{0.0f, -190.0f}, {700, 90});
    rewardButton(button(e, watchOnly,
                        {.name = "WatchButton",
                         .size = {340, 84},
                         .caption = "REVIVE (video)",
                         .color = kWatch,
                         .onClick = call(self, &SecondChance::ReviveForWatch)}));
    // Takes the same anchor and offset as WatchOnlyGroup, so only one of the two groups may be
    // active at a time. The two 340-wide buttons at -190 and 190 leave a gap of 40: one ends at
    // -20, the other starts at 20. Both groups hold a "WatchButton", so that name alone does not
    // tell them apart.
    SceneObject& watchBuy =
        box(e, "WatchBuyGroup", offer, Vec2{0.5f, 1.0f}, Vec2{0.0f, -190.0f}, {760, 90});
    rewardButton(button(e, watchBuy,
                        {.name = "WatchButton",
                         .offset = Vec2{-190.0f, 0.0f},
                         .size = {340, 84},
                         .caption = "REVIVE (video)",
                         .color = kWatch,
                         .onClick = call(self, &SecondChance::ReviveForWatch)}));
    // The price in the caption is fixed text, not read from SecondChance; a new price there has to
    // be repeated here.
    button(e, watchBuy,
           {.name = "BuyButton",
            .offset = Vec2{190.0f, 0.0f},
            .size = {340, 84},
            .caption = "REVIVE (50 coins)",
            .color = kBuy,
            .onClick = call(self, &SecondChance::ReviveForCoin)});
    watchBuy.setActive(false);
    chance.WatchOnlyGroup = watchOnly.ref();
    chance.WatchBuyGroup = watchBuy.ref();

    adButton(button(e, offer,
                    {.name = "NoThanksButton",
                     .anchor = Vec2{0.5f, 1.0f},
                     .offset = Vec2{0.0f, -85.0f},
                     .size = {260, 64},
                     .caption = "NO THANKS",
                     .fontSize = 28.0f,
                     .color = kDecline,
                     .onClick = call(self, &SecondChance::NoThanks)}));
    offer.setActive(false);
    return offer;
}

// The pieces go to two owners: the controller gets the panel and the killer line, DeathStats gets
// the title, the three figures, the coin counter and the three buttons. FortuneWheelUI stays unset
// here, since the wheel panel is built afterwards.
SceneObject& buildResultsPanel(Engine& e, SceneObject& hud, GameController& controller) {
    SceneObject& results = panel(e, "DeathBG", hud);
    fill(results, kShade);
    results.add<ScreenCover>();
    auto& stats = results.add<DeathStats>();
    // Both fields name the same object: DeathStats sits on the panel's root, so switching either
    // one switches the whole screen.
    controller.DeathBG = results.ref();
    controller.DeathStats = results.ref();
    const Ref<DeathStats> self = &stats;

    SceneObject& title =
        box(e, "VictoryText", results, Vec2{0.5f, 0.0f}, Vec2{0.0f, 120.0f}, {640, 100});
    Text& titleText = text(title, "DEFEAT", 80.0f, kDanger);
    titleText.autoSize = true;
    titleText.autoSizeMax = 80.0f;
    stats.victory_text = refTo(&titleText);

    SceneObject& killer =
        box(e, "KilledBy", results, Vec2{0.5f, 0.0f}, Vec2{0.0f, 195.0f}, {640, 46});
    text(killer, "Killed by", kBodySize, Color{1.0f, 0.62f, 0.55f, 1.0f});
    controller.KilledBy = killer.ref();

    SceneObject& card =
        box(e, "StatsCard", results, Vec2{0.5f, 0.0f}, Vec2{0.0f, 340.0f}, {480, 210});
    cardFace(card);
    // Adds one row to the card and returns its value text, the part DeathStats needs; the caption
    // stays fixed. Caption and value are aligned toward each other across a narrow gap: with boxes
    // centred on their offsets, the caption ends at -120 + 110 = -10 and the value starts at 110 -
    // 90 = 20.
    const auto line = [&](const std::string& name, const std::string& label, float y) {
        SceneObject& caption =
            box(e, name + "Label", card, Vec2{0.5f, 0.0f}, Vec2{-120.0f, y}, {220, 50});
        text(caption, label, 34.0f, kMuted, TextAlign::Right);
        SceneObject& value = box(e, name, card, Vec2{0.5f, 0.0f}, Vec2{110.0f, y}, {180, 50});
        return refTo(&text(value, "0", 38.0f, kGold, TextAlign::Left));
    };
    stats.ranks_text = line("RankText", "Place", 45.0f);
    stats.ganks_text = line("GanksText", "Ganks", 105.0f);
    stats.reward_text = line("RewardText", "Coins", 165.0f);

    SceneObject& coins = coinCounter(e, results, Vec2{1.0f, 0.0f}, Vec2{-120.0f, 50.0f});
    coins.add<CoinNum>();
    stats.CoinNumTXT = coins.ref();

    // Placed side by side round the middle by the screen itself, as it shows them.
    const float step = DeathStats::kButtonStep;
    // The only one of the three buttons that starts active; the other two are switched off below
    // until they are wanted.
    Button& wheel = button(e, results,
                           {.name = "WheelButton",
                            .anchor = Vec2{0.5f, 1.0f},
                            .offset = Vec2{-step, -110.0f},
                            .caption = "SPIN THE WHEEL (video)",
                            .fontSize = 26.0f,
                            .color = kWatch,
                            .onClick = call(self, &DeathStats::RewardWheelButton)});
    rewardButton(wheel);
    stats.WheelButton = wheel.object().ref();
    Button& bonus = button(e, results,
                           {.name = "BonusButton",
                            .anchor = Vec2{0.5f, 1.0f},
                            .offset = Vec2{0.0f, -110.0f},
                            .caption = "DOUBLE COINS (video)",
                            .fontSize = 26.0f,
                            .color = kBuy,
                            .onClick = call(self, &DeathStats::RewardBonusButton)});
    rewardButton(bonus);
    bonus.object().setActive(false);
    stats.BonusButton = bonus.object().ref();
    Button& leave = button(e, results,
                           {.name = "LeaveButton",
                            .anchor = Vec2{0.5f, 1.0f},
                            .offset = Vec2{step, -110.0f},
                            .caption = "CONTINUE",
                            .fontSize = 36.0f,
                            .color = kLeave,
                            .onClick = call(self, &DeathStats::LoadMenu)});
    adButton(leave);
    leave.object().setActive(false);
    // The field named Button holds the CONTINUE button's scene object, not a Button component.
    stats.Button = leave.object().ref();

    results.setActive(false);
    return results;
}

namespace {
// Radii from the wheel's centre. The wheel is 420 across and its rim 436, which leaves a border of
// 8 all round; the payouts sit at 150 of 210, where the wedges are wide enough for them.
constexpr float kWheelRadius = 210.0f;
constexpr float kLabelRadius = 150.0f;

// Twelve sectors; sector k, at 30 k degrees counter-clockwise from the top of the picture,
// carries the payout of the wheel resting at -30 k, so the pointer at the top reads it then.
void buildWheelFace(Engine& e, SceneObject& wheel) {
    const std::array<Color, 2> sectorColors{Color{0.95f, 0.45f, 0.35f, 1.0f},
                                            Color{0.98f, 0.85f, 0.4f, 1.0f}};
    // The 30-degree step and the 1/12 fill are written for twelve sectors, so a change of
    // kSectorCount needs both changed with it. An even count also keeps the two colours
    // alternating where the last sector meets the first.
    for (int k = 0; k < FortuneWheelManager::kSectorCount; ++k) {
        const float angle = 30.0f * static_cast<float>(k);
        SceneObject& wedge = panel(e, "Sector" + std::to_string(k), wheel);
        Image& face = fill(wedge, sectorColors[static_cast<std::size_t>(k % 2)], 0.0f, "ui/circle");
        face.radialFill = true;
        // A twelfth of the circle is 30 degrees. For k = 1 the turn below is 45, so the wedge
        // covers 15 to 45 degrees and its middle lies on 30, where its label goes.
        face.fillAmount = 1.0f / 12.0f;
        // The fill runs clockwise from the top: turned back by half a sector it is centred.
        wedge.transform().setLocalRotation(fromEulerDegrees(Vec3{0.0f, 0.0f, angle + 15.0f}));

        // The minus on the sine makes the labels run counter-clockwise like the wedges: k = 3 is
        // 90 degrees and lands at (-150, 0), to the left. Local positions grow upward here, while
        // the UiRect offsets in these panels grow downward.
        const float radians = angle * 3.14159265f / 180.0f;
        SceneObject& label =
            box(e, "Payout" + std::to_string(k), wheel, Vec2{0.5f}, Vec2{0.0f}, {90, 44});
        label.transform().setLocalPosition(
            Vec3{-kLabelRadius * std::sin(radians), kLabelRadius * std::cos(radians), 0.0f});
        label.transform().setLocalRotation(fromEulerDegrees(Vec3{0.0f, 0.0f, angle}));
        // Read from the manager's own PayoutAt, so the printed numbers follow any change to the
        // payouts.
        text(label, std::to_string(FortuneWheelManager::PayoutAt(-30 * k)), 34.0f,
             Color{0.15f, 0.1f, 0.1f, 1.0f})
            .outline = false;
    }
    SceneObject& hub = box(e, "Hub", wheel, Vec2{0.5f}, Vec2{0.0f}, {70, 70});
    fill(hub, Color{0.25f, 0.2f, 0.3f, 1.0f}, 0.0f, "ui/circle");
}
} // namespace

SceneObject& buildWheelPanel(Engine& e, SceneObject& hud) {
    SceneObject& root = panel(e, "FortuneWheelUI", hud);
    fill(root, Color{kShade.x, kShade.y, kShade.z, 0.88f});
    root.add<ScreenCover>();
    auto& manager = root.add<FortuneWheelManager>();
    const Ref<FortuneWheelManager> self = &manager;

    SceneObject& title = box(e, "WheelTitle", root, Vec2{0.5f, 0.0f}, Vec2{0.0f, 50.0f}, {700, 70});
    text(title, "REWARD WHEEL", kTitleSize, kGold);

    SceneObject& rim = box(e, "WheelRim", root, Vec2{0.5f}, Vec2{-220.0f, 30.0f},
                           {2.0f * kWheelRadius + 16.0f, 2.0f * kWheelRadius + 16.0f});
    fill(rim, Color{0.16f, 0.18f, 0.3f, 1.0f}, 0.0f, "ui/circle").shadow = kCardShadow;
    // Only this inner object is handed to the manager as the wheel. The wedges and labels are its
    // children and turn with it, while the rim and the pointer stay outside it and keep still.
    SceneObject& wheel =
        box(e, "Circle", rim, Vec2{0.5f}, Vec2{0.0f}, {2.0f * kWheelRadius, 2.0f * kWheelRadius});
    buildWheelFace(e, wheel);
    manager.Circle = wheel.ref();
    // The wheel's top edge is at 30 - 210 = -180, and the pointer's centre lies 6 above it at
    // -186. Turned by 45 degrees, the 34-wide square becomes a diamond whose lower corner reaches
    // about 18 into the wheel.
    SceneObject& pointer =
        box(e, "Pointer", root, Vec2{0.5f}, Vec2{-220.0f, 30.0f - kWheelRadius - 6.0f}, {34, 34});
    fill(pointer, Color{1.0f}, 4.0f).shadow = 4.0f;
    pointer.get<UiRect>()->rotation = 45.0f;

    SceneObject& caption =
        box(e, "CoinsCaption", root, Vec2{0.5f}, Vec2{250.0f, -150.0f}, {320, 40});
    text(caption, "YOUR COINS", 28.0f, kMuted);
    SceneObject& coins = coinCounter(e, root, Vec2{0.5f}, Vec2{250.0f, -100.0f});
    // Relies on coinCounter leaving the Text on the very object it returns, not on a child.
    manager.CurrentCoinsText = refTo(coins.get<Text>());
    SceneObject& delta = box(e, "CoinsDelta", root, Vec2{0.5f}, Vec2{250.0f, -40.0f}, {300, 60});
    manager.CoinsDeltaText = refTo(&text(delta, "+0", 48.0f, kGold));
    delta.setActive(false);

    Button& turn = button(e, root,
                          {.name = "TurnButton",
                           .offset = Vec2{250.0f, 60.0f},
                           .size = {300, 90},
                           .caption = "SPIN  (300 coins)",
                           .fontSize = 32.0f,
                           .color = kBuy,
                           .onClick = call(self, &FortuneWheelManager::TurnWheel)});
    manager.TurnButton = refTo(&turn);
    SceneObject& note = box(e, "TurnNote", root, Vec2{0.5f}, Vec2{250.0f, 125.0f}, {340, 36});
    text(note, "Win up to 100 coins", kSmallSize, kMuted);

    // Built without a click handler, because leaving goes through DeathStats, which this function
    // is not given; linkWheelToResults adds it.
    Button& onward = button(e, root,
                            {.name = "ContinueButton",
                             .offset = Vec2{250.0f, 210.0f},
                             .caption = "CONTINUE",
                             .fontSize = 36.0f,
                             .color = kLeave});
    adButton(onward);
    onward.object().setActive(false);
    manager.ContinueButton = onward.object().ref();
    root.setActive(false);
    return root;
}

// Must run after buildWheelPanel, which fills ContinueButton. Each lookup is checked, so if a
// piece is missing the function quietly leaves the button without an action. Setting onClick
// replaces any handler the button had.
void linkWheelToResults(SceneObject& wheel, DeathStats& stats) {
    if (auto* manager = wheel.get<FortuneWheelManager>()) {
        if (SceneObject* onward = manager->ContinueButton.get()) {
            if (auto* face = onward->get<Button>()) {
                face->onClick = call(Ref<DeathStats>(&stats), &DeathStats::LoadMenu);
            }
        }
    }
}

} // namespace throng

/*
 * Builds the banner, interstitial and video panels out of UI scene objects. Each node comes from
 * one helper that gives it a rectangle, and label, fill and button helpers dress it. The two
 * full-screen builders share a shaded root and a centred card, then add their own link and close
 * button. Nothing is remembered here between calls: presses go straight to the functions in the
 * caller's actions, and the returned root is the caller's handle on the panel. Each root is marked
 * to survive scene loads, so a load does not take it down.
 */
#include "engine/ads/AdPanels.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/Ui.hpp"

#include <string>

namespace throng {

namespace {
const Color kInk{0.12f, 0.12f, 0.16f, 1.0f};
const Color kLink{0.1f, 0.35f, 0.85f, 1.0f};

// Adds the UiRect straight away, which is why the builders dereference get<UiRect>() without a
// check. Panel roots pass a null parent.
SceneObject& uiObject(Engine& engine, const char* name, SceneObject* parent) {
    SceneObject& object = engine.createObject(name, parent);
    object.add<UiRect>();
    return object;
}

// Returns the Text so that buildVideoPanel can hand its countdown label to the caller.
Text& addLabel(SceneObject& object, const std::string& words, float size, Color color) {
    Text& text = object.add<Text>();
    text.text = words;
    text.fontSize = size;
    text.color = color;
    text.outline = false;
    return text;
}

Image& addFill(SceneObject& object, Color color, float rounding = 0.0f) {
    Image& image = object.add<Image>();
    image.texture = Texture{"ui/white"};
    image.color = color;
    image.rounding = rounding;
    return image;
}

// A full-screen shade whose button takes every press, so nothing under it can be reached.
SceneObject& fullScreenRoot(Engine& engine, const char* name, Color shade) {
    SceneObject& root = uiObject(engine, name, nullptr);
    root.get<UiRect>()->stretch();
    addFill(root, shade);
    // The ad hides the match: the markers drawn over the scene (the player's arrow, the head
    // count, the pick-up markers) keep off it.
    root.add<ScreenCover>();
    Button& blocker = root.add<Button>();
    // One colour for all three states keeps the shade from flickering under the pointer. No
    // onClick is set, so a press here ends without any action.
    blocker.normalColor = blocker.highlightedColor = blocker.pressedColor = shade;
    engine.keepAcrossLoads(root);
    return root;
}

void addCloseButton(Engine& engine, SceneObject& parent, const std::function<void()>& close) {
    SceneObject& button = uiObject(engine, "Close", &parent);
    // Offsets run from the anchor to the rectangle's centre, with y growing downward. Centred 50
    // in from the top right corner and 64 wide, the button leaves a gap of 18 to both edges.
    button.get<UiRect>()->place(Vec2{1.0f, 0.0f}, Vec2{-50.0f, 50.0f}, Vec2{64.0f, 64.0f});
    addButton(button, Texture{"ui/circle"},
              {Color{0.95f, 0.95f, 0.95f, 1.0f}, Color{1.0f}, Color{0.75f, 0.75f, 0.75f, 1.0f}})
        .onClick = close;
    SceneObject& cross = uiObject(engine, "Text", &button);
    cross.get<UiRect>()->stretch();
    addLabel(cross, "X", 32.0f, kInk);
}

// The anchor is relative to the parent: the banner hangs the link on its right edge, the
// full-screen ads on the bottom edge of their card.
void addVisitLink(Engine& engine, SceneObject& parent, Vec2 anchor, Vec2 offset, Vec2 size,
                  const std::function<void()>& visit, float fontSize) {
    SceneObject& link = uiObject(engine, "Visit", &parent);
    link.get<UiRect>()->place(anchor, offset, size);
    Button& button = addButton(link, Texture{"ui/white"},
                               {Color{0.92f, 0.95f, 1.0f, 1.0f}, Color{0.85f, 0.9f, 1.0f, 1.0f},
                                Color{0.7f, 0.78f, 0.95f, 1.0f}},
                               10.0f);
    button.onClick = visit;
    // The keys' and a controller's focus goes to an ad's close button, never to its link; and
    // the banner, up through a match, leaves the stick to steer.
    button.focusable = false;
    SceneObject& words = uiObject(engine, "Text", &link);
    words.get<UiRect>()->stretch();
    addLabel(words, "VISIT", fontSize, kLink);
}

// The placeholder's own face: a card with a heading and a line under it.
SceneObject& addCard(Engine& engine, SceneObject& root, const char* heading, const char* line,
                     Color cardColor) {
    SceneObject& card = uiObject(engine, "Card", &root);
    card.get<UiRect>()->place(Vec2{0.5f}, Vec2{0.0f}, Vec2{720.0f, 420.0f});
    addFill(card, cardColor, 24.0f);
    SceneObject& title = uiObject(engine, "Heading", &card);
    // Down the 420-high card the heading covers 40 to 120 and the line below it 130 to 190. What a
    // builder adds to the card has to start lower than that.
    title.get<UiRect>()->place(Vec2{0.5f, 0.0f}, Vec2{0.0f, 80.0f}, Vec2{640.0f, 80.0f});
    addLabel(title, heading, 54.0f, kInk);
    SceneObject& words = uiObject(engine, "Line", &card);
    words.get<UiRect>()->place(Vec2{0.5f, 0.0f}, Vec2{0.0f, 160.0f}, Vec2{640.0f, 60.0f});
    addLabel(words, line, 28.0f, kInk);
    return card;
}
} // namespace

SceneObject& buildBannerPanel(Engine& engine, bool atTop, const AdPanelActions& actions) {
    SceneObject& strip = uiObject(engine, "AdBanner", nullptr);
    // The offset is half the strip's height, so the strip sits flush with the chosen screen edge;
    // changing the height means changing 25 too.
    strip.get<UiRect>()->place(Vec2{0.5f, atTop ? 0.0f : 1.0f}, Vec2{0.0f, atTop ? 25.0f : -25.0f},
                               Vec2{320.0f, 50.0f});
    addFill(strip, Color{1.0f, 0.97f, 0.82f, 1.0f}, 4.0f);
    SceneObject& words = uiObject(engine, "Text", &strip);
    // Across the 320-wide strip the words cover 7 to 217 and the link 230 to 314, so they do not
    // overlap.
    words.get<UiRect>()->place(Vec2{0.0f, 0.5f}, Vec2{112.0f, 0.0f}, Vec2{210.0f, 44.0f});
    addLabel(words, "Ad: your banner here", 17.0f, kInk);
    // Only the visit action is used: the strip has no close button and no press-taking shade.
    addVisitLink(engine, strip, Vec2{1.0f, 0.5f}, Vec2{-48.0f, 0.0f}, Vec2{84.0f, 36.0f},
                 actions.visit, 18.0f);
    engine.keepAcrossLoads(strip);
    return strip;
}

SceneObject& buildInterstitialPanel(Engine& engine, const AdPanelActions& actions) {
    SceneObject& root = fullScreenRoot(engine, "AdInterstitial", Color{0.0f, 0.0f, 0.0f, 0.8f});
    SceneObject& card = addCard(engine, root, "Advertisement", "A full-page ad would be here.",
                                Color{0.98f, 0.93f, 0.8f, 1.0f});
    addVisitLink(engine, card, Vec2{0.5f, 1.0f}, Vec2{0.0f, -80.0f}, Vec2{240.0f, 70.0f},
                 actions.visit, 30.0f);
    addCloseButton(engine, root, actions.close);
    return root;
}

SceneObject& buildVideoPanel(Engine& engine, const AdPanelActions& actions, Ref<Text>& countdown) {
    SceneObject& root =
        fullScreenRoot(engine, "AdRewardedVideo", Color{0.02f, 0.02f, 0.05f, 0.92f});
    SceneObject& card = addCard(engine, root, "Reward video", "Watch to the end for your reward.",
                                Color{0.82f, 0.92f, 1.0f, 1.0f});
    SceneObject& seconds = uiObject(engine, "Countdown", &card);
    // Centred 30 below the card's middle, the number covers 195 to 285 down the card, between the
    // line ending at 190 and the link starting at 328.
    seconds.get<UiRect>()->place(Vec2{0.5f}, Vec2{0.0f, 30.0f}, Vec2{300.0f, 90.0f});
    // "5" is just the first text shown. Nothing here counts, so later values have to be written
    // through the reference.
    countdown = refTo(&addLabel(seconds, "5", 80.0f, kInk));
    addVisitLink(engine, card, Vec2{0.5f, 1.0f}, Vec2{0.0f, -60.0f}, Vec2{240.0f, 64.0f},
                 actions.visit, 30.0f);
    addCloseButton(engine, root, actions.close);
    return root;
}

} // namespace throng

#pragma once
// Small builders for the screen layouts of the menu and the HUD: boxes, panels, labels and
// captioned buttons in the reference layout of 1280x720.

#include "engine/core/Engine.hpp"
#include "engine/scene/Animation.hpp"
#include "engine/ui/Ui.hpp"
#include "engine/ui/UiEvents.hpp"
#include "meta/LoadingCircle.hpp"
#include "meta/UIButtonSound.hpp"

#include <algorithm>
#include <functional>
#include <string>

namespace throng::uiparts {

// The one look every screen shares: a deep navy card with a faint light edge and a soft
// shadow, gold headings, white body text, and rounded buttons coloured by what they do.
inline const Color kGold{1.0f, 0.82f, 0.2f, 1.0f};
inline const Color kPanel{0.08f, 0.1f, 0.18f, 0.88f};
inline const Color kShade{0.02f, 0.03f, 0.08f, 0.72f};
inline const Color kRowTint{1.0f, 1.0f, 1.0f, 0.07f};
inline const Color kMuted{0.72f, 0.76f, 0.86f, 1.0f};
inline const Color kDanger{1.0f, 0.32f, 0.28f, 1.0f};
// Button colours by role.
inline const Color kGo{0.24f, 0.72f, 0.32f, 1.0f};      // play, continue, resume
inline const Color kVideo{0.56f, 0.34f, 0.88f, 1.0f};   // a rewarded video
inline const Color kSpend{0.96f, 0.62f, 0.1f, 1.0f};    // pays coins
inline const Color kNavigate{0.2f, 0.52f, 0.92f, 1.0f}; // opens a screen, tabs
inline const Color kQuiet{0.38f, 0.42f, 0.52f, 1.0f};   // back, close, no thanks
// Type sizes in reference pixels.
inline constexpr float kTitleSize = 64.0f;
inline constexpr float kHeadingSize = 44.0f;
inline constexpr float kBodySize = 30.0f;
inline constexpr float kSmallSize = 22.0f;
inline constexpr float kButtonSize = 32.0f;
// Corners and shadows.
inline constexpr float kCardRounding = 22.0f;
inline constexpr float kButtonRounding = 16.0f;
inline constexpr float kCardShadow = 12.0f;
inline constexpr float kButtonShadow = 6.0f;
// The clear space between a button's edge and its caption.
inline constexpr float kCaptionInset = 14.0f;

inline SceneObject& box(Engine& e, const std::string& name, SceneObject& parent, Vec2 anchor,
                        Vec2 offset, Vec2 size) {
    SceneObject& object = e.createObject(name, &parent);
    object.add<UiRect>().place(anchor, offset, size);
    return object;
}

inline SceneObject& panel(Engine& e, const std::string& name, SceneObject& parent,
                          float margin = 0.0f) {
    SceneObject& object = e.createObject(name, &parent);
    object.add<UiRect>().stretch(margin);
    return object;
}

inline Text& text(SceneObject& object, const std::string& words, float size,
                  Color color = Color{1.0f}, TextAlign align = TextAlign::Center) {
    Text& t = object.add<Text>();
    t.text = words;
    t.fontSize = size;
    t.color = color;
    t.align = align;
    return t;
}

inline Image& fill(SceneObject& object, Color color, float rounding = 0.0f,
                   const char* texture = "ui/white") {
    Image& image = object.add<Image>();
    image.texture = Texture{texture};
    image.color = color;
    image.rounding = rounding;
    return image;
}

// The family's card face on `object`: the navy panel, rounded, edged and shadowed.
inline Image& cardFace(SceneObject& object, Color color = kPanel) {
    Image& face = fill(object, color, kCardRounding);
    face.shadow = kCardShadow;
    face.borderWidth = 2.0f;
    return face;
}

// A card of `size` at an anchor point.
inline SceneObject& card(Engine& e, const std::string& name, SceneObject& parent, Vec2 anchor,
                         Vec2 offset, Vec2 size, Color color = kPanel) {
    SceneObject& object = box(e, name, parent, anchor, offset, size);
    cardFace(object, color);
    return object;
}

// Words on a dark pill that reads over any floor or sky: the HUD's banners and clock.
inline Text& banner(SceneObject& object, const std::string& words, float size, Color color) {
    Text& t = text(object, words, size, color);
    t.backing = Color{0.04f, 0.05f, 0.12f, 0.78f};
    return t;
}

// A base colour and the lighter and darker faces a button shows when pointed at and pressed.
inline ButtonColors shades(Color base) {
    const auto scaled = [&](float k) {
        return Color{std::min(1.0f, base.x * k), std::min(1.0f, base.y * k),
                     std::min(1.0f, base.z * k), base.w};
    };
    return {base, scaled(1.15f), scaled(0.75f)};
}

// What a button is made of; a caller names only what differs (`{.name = ..., .caption = ...}`).
// `anchor` and `offset` place its centre as box() does.
struct ButtonDef {
    std::string name = "Button";
    Vec2 anchor{0.5f};
    Vec2 offset{0.0f};
    Vec2 size{300.0f, 84.0f};
    std::string caption{};
    float fontSize = kButtonSize;
    Color color = kNavigate;
    // Runs on a release over the button.
    std::function<void()> onClick{};
};

// A rounded button with a caption under `parent`. It clicks when pressed and never brings an
// interstitial unless marked with adButton.
inline Button& button(Engine& e, SceneObject& parent, ButtonDef def) {
    SceneObject& object = box(e, def.name, parent, def.anchor, def.offset, def.size);
    Button& b = addButton(object, Texture{"ui/white"}, shades(def.color), kButtonRounding);
    if (Image* face = object.get<Image>()) {
        face->shadow = kButtonShadow;
        face->borderWidth = 2.0f;
        face->borderColor = Color{1.0f, 1.0f, 1.0f, 0.22f};
    }
    b.onClick = std::move(def.onClick);
    object.add<UIButtonSound>().isadbutton = false;
    SceneObject& label = panel(e, "Text", object);
    // The words keep clear of the rounded edge; a caption too long for that shrinks.
    if (auto* inside = label.get<UiRect>()) {
        inside->offsetMin.x += kCaptionInset;
        inside->offsetMax.x -= kCaptionInset;
    }
    Text& words = text(label, def.caption, def.fontSize);
    words.autoSize = true;
    words.autoSizeMax = def.fontSize;
    return b;
}

// Marks a button that moves the player on between screens: a press there may bring an
// interstitial. Navigation inside a screen (arrows, tabs) and buying never do.
inline Button& adButton(Button& b) {
    if (auto* feedback = b.object().get<UIButtonSound>()) {
        feedback->isadbutton = true;
    }
    return b;
}

// Marks a button that offers a rewarded video: hidden when its screen opens offline, and never
// an interstitial on top of the video.
inline Button& rewardButton(Button& b) {
    if (auto* feedback = b.object().get<UIButtonSound>()) {
        feedback->isrewardbutton = true;
        feedback->isadbutton = false;
    }
    return b;
}

// Gives a button a pop when it is clicked, played through its feedback component.
inline Button& animatedButton(Button& b, Animation::Clip clip = Animation::Clip::Pop) {
    auto* feedback = b.object().get<UIButtonSound>();
    if (!feedback) {
        return b;
    }
    b.object().add<Animation>().clip = clip;
    feedback->isanimated = true;
    const Ref<UIButtonSound> handle = feedback;
    b.onClick = [handle, click = std::move(b.onClick)] {
        if (UIButtonSound* f = handle.get()) {
            f->PlayButtonAnim();
        }
        if (click) {
            click();
        }
    };
    return b;
}

// A gold coin with the count beside it, left-aligned; returns the count's object.
inline SceneObject& coinCounter(Engine& e, SceneObject& parent, Vec2 anchor, Vec2 offset) {
    SceneObject& holder = box(e, "Coins", parent, anchor, offset, Vec2{200.0f, 56.0f});
    Image& pill = fill(holder, kPanel, 28.0f);
    pill.shadow = kButtonShadow;
    pill.borderWidth = 2.0f;
    SceneObject& coin =
        box(e, "CoinIcon", holder, Vec2{0.0f, 0.5f}, Vec2{30.0f, 0.0f}, Vec2{40.0f, 40.0f});
    fill(coin, kGold, 0.0f, "ui/circle");
    SceneObject& count =
        box(e, "CoinNum", holder, Vec2{0.0f, 0.5f}, Vec2{120.0f, 0.0f}, Vec2{136.0f, 50.0f});
    text(count, "0", 32.0f, kGold, TextAlign::Left);
    return count;
}

// The keys' and a controller's focus: a gold ring clear of the control's edge, with a dark line
// outside it, so it reads on a navy card, beside the orange and gold buttons and over the arena.
inline void useFocusRing(Engine& e) {
    if (UiEvents* ui = e.system<UiEvents>()) {
        ui->focusLook = UiEvents::FocusLook{kGold, Color{0.02f, 0.03f, 0.08f, 0.75f}, 5.0f, 5.0f};
    }
}

// The shade with a filling circle shown while a rewarded video is fetched, under `parent`,
// hidden; `loading` drives it.
void loadingShade(Engine& e, SceneObject& parent, LoadingCircle& loading);

} // namespace throng::uiparts

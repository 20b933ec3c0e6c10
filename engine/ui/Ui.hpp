#pragma once
// Screen-space UI as scene objects. Every UI object carries a UiRect that places it relative
// to its nearest UiRect ancestor (or the screen); UI components on the same object draw into
// that rectangle. The UI backend draws them with ImGui draw lists after the 3D scene, in
// hierarchy order, and routes pointer presses to buttons, switches and sliders.

#include "engine/core/Component.hpp"
#include "engine/scene/Texture.hpp"

#include <functional>
#include <string>
#include <vector>

namespace throng {

struct Rect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
    }
};

// Anchors are fractions of the parent rectangle (0,0 top-left .. 1,1 bottom-right); offsets are
// pixels added to the anchored corners, scaled by the UI scale so that layouts fit any window.
class UiRect : public Component {
  public:
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 offsetMin{-50.0f};
    Vec2 offsetMax{50.0f};
    // Turns the drawing about `pivot` (fractions of the rectangle), in degrees, clockwise.
    float rotation = 0.0f;
    Vec2 pivot{0.5f};

    // Convenience: a fixed-size box at an anchor point.
    void place(Vec2 anchor, Vec2 offset, Vec2 size);
    // Fill the parent with a margin in pixels.
    void stretch(float margin = 0.0f);

    // The rectangle on screen this frame, in pixels. The object's transform moves it too: its
    // local position is an offset in reference pixels (y up, as clips slide it) and its local
    // scale grows it about the pivot (as a pop scales it); a parent's rectangle carries both
    // to its children.
    Rect screenRect() const;
};

// UI scale: reference layout is 1280x720; everything scales with the smaller ratio.
float uiScale(const Engine& engine);

enum class TextAlign { Left, Center, Right };

class Text : public Component {
  public:
    std::string text;
    Color color{1.0f};
    float fontSize = 28.0f;
    // With autoSize, the largest size (at most autoSizeMax) at which the text fits its rect.
    bool autoSize = false;
    float autoSizeMax = 72.0f;
    TextAlign align = TextAlign::Center;
    bool outline = true;
    // A rounded plate drawn behind the words (hugging them, not the whole rect), so a banner
    // reads over any floor; transparent draws none.
    Color backing{0.0f, 0.0f, 0.0f, 0.0f};
    // With a Fade clip on the object: the words start large and settle to their size in the
    // first part of the fade, so a banner pops in as it shows.
    bool popIn = false;
};

class Image : public Component {
  public:
    Texture texture;
    Color color{1.0f};
    // 0..1 of a radial fill clockwise from the top (the loading circle, the wheel).
    float fillAmount = 1.0f;
    bool radialFill = false;
    // Rounded corners in pixels (reference layout) for panels and buttons.
    float rounding = 0.0f;
    // A soft shadow dropped this far down (reference pixels) under the shape; 0 draws none.
    float shadow = 0.0f;
    // An inner line along the edge, in reference pixels; 0 draws none.
    float borderWidth = 0.0f;
    Color borderColor{1.0f, 1.0f, 1.0f, 0.18f};
};

// Marks a panel that covers the match (the end screens, the pause): while one shows, the
// immediate-mode match markers keep off the screen (GuiPainter::matchCovered).
class ScreenCover : public Component {};

// Marks a panel that Escape closes, giving back the screen it opened from (the shop, the
// settings and the maps give the menu back). `onBack` does the closing.
class BackOut : public Component {
  public:
    std::function<void()> onBack;
};
// Closes the open BackOut panel drawn last (the one on top); false when none is open, so the
// key may do what it does elsewhere.
bool backOutOfPanel(Engine& engine);

// A clickable control. Its Image (if any) takes the colour of the current state.
class Button : public Component {
  public:
    Color normalColor{1.0f};
    Color highlightedColor{0.9f, 0.9f, 0.9f, 1.0f};
    Color pressedColor{0.7f, 0.7f, 0.7f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    bool interactable = true;
    // False keeps the keys' and a controller's focus off it (an ad's link in a corner).
    bool focusable = true;
    std::function<void()> onClick;
    // Runs when a press goes down on this control (before the click).
    std::function<void()> onPointerDown;

    enum class State { Normal, Highlighted, Pressed };
    State state = State::Normal;
    // What the game calls when a hand (or the autoplay bot) clicks it.
    void click();
};

// The colours of a button's face in its three states.
struct ButtonColors {
    Color normal{1.0f};
    Color highlighted{0.9f, 0.9f, 0.9f, 1.0f};
    Color pressed{0.7f, 0.7f, 0.7f, 1.0f};
};

// Gives `object` a clickable face: an Image of `face` in the normal colour, rounded by
// `rounding` reference pixels, and a Button that tints it by state.
Button& addButton(SceneObject& object, const Texture& face, const ButtonColors& colors,
                  float rounding = 0.0f);

// A switch. Without an Image of its own it is drawn as a sliding pill in these colours.
class Toggle : public Component {
  public:
    bool isOn = true;
    bool interactable = true;
    Color onColor{0.3f, 0.82f, 0.4f, 1.0f};
    Color offColor{0.45f, 0.45f, 0.5f, 1.0f};
    Color knobColor{1.0f};
    std::function<void(bool)> onValueChanged;
    void setIsOn(bool on);
};

// A bar filled from the left up to its value, with a handle when it is interactable.
class Slider : public Component {
  public:
    bool interactable = true;
    Color backgroundColor{0.0f, 0.0f, 0.0f, 0.45f};
    Color fillColor{0.35f, 0.8f, 0.35f, 1.0f};
    Color handleColor{1.0f};
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    std::function<void(float)> onValueChanged;
    void setValue(float v);
};

// A component on a control's object that wants to hear the press going down on it (the
// button click sound), beside the control's own onPointerDown.
class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void onUiPointerDown() = 0;
};

// Every active object with a UiRect in drawing order: top-level objects in the engine's order,
// each followed by its children depth first. Later ones are drawn over earlier ones.
std::vector<SceneObject*> uiDrawOrder(const Engine& engine);

// Immediate-mode drawing for onGui hooks: labels and boxes in screen pixels, optionally turned
// clockwise about a pivot (screen pixels). Implemented by the UI backend and found with
// engine.system<GuiPainter>() during the GUI pass; headless runs have none. Drawings land
// over the scene-object UI. `image` draws a texture in the box, tinted.
class GuiPainter {
  public:
    virtual ~GuiPainter() = default;
    virtual void box(const Rect& rect, Color color, float rotationDegrees = 0.0f,
                     Vec2 pivot = Vec2{0.0f}) = 0;
    virtual void label(const Rect& rect, const std::string& text, Color color, float fontSize,
                       float rotationDegrees = 0.0f, Vec2 pivot = Vec2{0.0f}) = 0;
    virtual void image(const Rect& rect, const Texture& /*texture*/, Color tint,
                       float rotationDegrees = 0.0f, Vec2 pivot = Vec2{0.0f}) {
        box(rect, tint, rotationDegrees, pivot);
    }
    // `words` in `rect` in the look of the Text `style` (its colour, alignment, outline and
    // backing plate), at `fontSize` screen pixels: a counter drawn here sits beside the scene's
    // own texts as one of them.
    virtual void text(const Rect& rect, const std::string& words, const Text& style,
                      float fontSize) {
        label(rect, words, style.color, fontSize);
    }
    // True when the scene UI drawn last showed a ScreenCover: markers that belong to the
    // match view draw nothing then, as they would otherwise land over the end screens.
    virtual bool matchCovered() const { return false; }
};

} // namespace throng

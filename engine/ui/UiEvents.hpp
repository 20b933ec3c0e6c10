#pragma once
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/System.hpp"
#include "engine/scene/Texture.hpp"

#include <string>
#include <vector>

namespace throng {

class Button;
class Component;
class Engine;
class SceneObject;
class Slider;
class Toggle;

// Routes the pointer to the UI controls before the game sees it. Installed on the engine's
// Input, so a press fed by the window, a test or the autoplay bot takes the same path: a press
// that lands on a button, switch or slider is captured (Input::pointerHeld stays false) and
// works the control; a press anywhere else is the arena's.
//
// Buttons go Pressed on the press (onPointerDown and PointerDownHandlers run then) and click
// when the press is released over them; switches flip on release over them; sliders follow
// the pointer while held. A mouse hovering over a button highlights it.
//
// The same highlight is the keyboard's and a game controller's focus: the arrow keys move it
// to the nearest control that way, and "Return" presses the focused control as a hand would
// (the first key on a screen with nothing focused just shows the focus: back on the control a
// panel had covered, once the panel is gone, else on the screen's largest button).
// On a slider, "Left" and "Right" slide it a step instead. While the keys lead, the window
// rings the focused control in `focusLook`, so it reads from across the room; the mouse's
// next move hands the highlight back to the hover tint.
class UiEvents : public EngineSystem {
  public:
    explicit UiEvents(Engine& engine);
    ~UiEvents() override;
    UiEvents(const UiEvents&) = delete;
    UiEvents& operator=(const UiEvents&) = delete;

    // The topmost interactable control under the point (drawn last wins), or none.
    SceneObject* controlAt(Vec2 point) const;
    // What the focus can move between: switches, sliders, and buttons that do something and
    // may take the focus, on screen and not under another control. In drawing order.
    std::vector<SceneObject*> focusTargets() const;
    // The highlighted control: under the mouse, or where the keys moved the focus.
    SceneObject* focused() const { return hoveredObject_.get(); }
    // The control to ring: the focus, while the keys or a controller moved it last and it can
    // still take the focus (a shade or a panel that came over it hides the ring).
    SceneObject* ringed() const;

    // A slider moves by this share of its range for each "Left" or "Right".
    static constexpr float kSliderStep = 0.05f;

    // How the focus ring looks; the game sets its own colours (in reference pixels).
    struct FocusLook {
        Color color{1.0f, 0.82f, 0.2f, 1.0f};
        // A darker line just outside, so the ring reads on light faces and floors too.
        Color edge{0.0f, 0.0f, 0.0f, 0.55f};
        float width = 4.0f;
        // Between the control's edge and the ring.
        float gap = 4.0f;
    };
    FocusLook focusLook;

  private:
    void keyed(const std::string& key);
    void moveFocus(Vec2 direction);
    // "Left" or "Right" on a focused slider: true when it took the key.
    bool slideFocused(float way);
    // The focus a panel covered or hid, newest last, to go back to when it shows again.
    void rememberLeft(SceneObject& object);
    SceneObject* rememberedAmong(const std::vector<SceneObject*>& targets);
    static constexpr std::size_t kRemembered = 8;
    void pressFocused();
    bool pressed(Vec2 point);
    void moved(Vec2 point);
    void released(Vec2 point);
    void dragSlider(Slider& slider, Vec2 point) const;
    void setHovered(SceneObject* object);

    Engine& engine_;
    Ref<SceneObject> pressedObject_;
    Ref<SceneObject> hoveredObject_;
    bool keysLead_ = false;
    std::vector<Ref<SceneObject>> left_;
};

} // namespace throng

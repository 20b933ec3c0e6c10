#pragma once
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/System.hpp"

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
// (the first key on a screen with nothing focused just shows the focus on its largest button).
class UiEvents : public EngineSystem {
  public:
    explicit UiEvents(Engine& engine);
    ~UiEvents() override;
    UiEvents(const UiEvents&) = delete;
    UiEvents& operator=(const UiEvents&) = delete;

    // The topmost interactable control under the point (drawn last wins), or none.
    SceneObject* controlAt(Vec2 point) const;
    // What the focus can move between: switches, and buttons that do something and may take
    // the focus, on screen and not under another control. In drawing order.
    std::vector<SceneObject*> focusTargets() const;
    // The highlighted control: under the mouse, or where the keys moved the focus.
    SceneObject* focused() const { return hoveredObject_.get(); }

  private:
    void keyed(const std::string& key);
    void moveFocus(Vec2 direction);
    void pressFocused();
    bool pressed(Vec2 point);
    void moved(Vec2 point);
    void released(Vec2 point);
    void dragSlider(Slider& slider, Vec2 point) const;
    void setHovered(SceneObject* object);

    Engine& engine_;
    Ref<SceneObject> pressedObject_;
    Ref<SceneObject> hoveredObject_;
};

} // namespace throng

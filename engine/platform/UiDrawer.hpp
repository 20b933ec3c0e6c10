#pragma once
#include "engine/ui/Ui.hpp"

#include <functional>
#include <imgui.h>
#include <string>

namespace throng {

class Engine;
class SceneObject;
class UiFonts;

// Draws the scene's UI objects (images, texts, buttons, switches, sliders) into an ImGui draw
// list in drawing order, and last the focus ring (UiEvents::ringed) in its look. An object's UiRect
// rotation, its transform's turn about z (as the reward wheel spins) and its ancestors' turns all
// apply; Animation alphas multiply down the tree, so fading a panel fades what is on it.
class UiDrawer {
  public:
    using TextureLookup = std::function<ImTextureID(const std::string&)>;
    UiDrawer(const UiFonts& fonts, TextureLookup textures);

    // True when a ScreenCover was among what it drew.
    bool draw(const Engine& engine, ImDrawList& list);

  private:
    void drawObject(const SceneObject& object, ImDrawList& list, float scale);
    void drawImage(const SceneObject& object, const Image& image, const Rect& rect, float alpha,
                   float scale, ImDrawList& list);
    void drawToggle(const Toggle& toggle, const Rect& rect, float alpha, ImDrawList& list);
    void drawSlider(const Slider& slider, const Rect& rect, float alpha, ImDrawList& list);
    void drawLabel(const SceneObject& object, const Text& text, const Rect& rect, float alpha,
                   float scale, ImDrawList& list);
    // The ring round the control the keys or a controller focused, over everything else.
    void drawFocusRing(const Engine& engine, float scale, ImDrawList& list);

    const UiFonts& fonts_;
    TextureLookup textures_;
};

// Product of the Animation alphas on the object and every ancestor (1 without any).
float inheritedAlpha(const SceneObject& object);
// Clockwise degrees the object is drawn turned by: its UiRect rotation less its transform's
// local turn about z (counter-clockwise, as a wheel spins).
float ownTurn(const SceneObject& object);
// How much larger popping words are drawn at a point of their fade (its alpha, 1 .. 0).
float popInScale(float fadeAlpha);
// The box a focus ring goes round, and its corners' radius, in screen pixels: the control's
// rect (a slider's with its handle, which stands out past the bar) grown by the look's gap
// and half the ring's width.
struct FocusRingPlace {
    Rect box;
    float rounding = 0.0f;
};
FocusRingPlace focusRingPlace(const SceneObject& control, float gap, float width, float scale);

} // namespace throng

#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Texture.hpp"
#include "engine/ui/Ui.hpp"

namespace throng {

class Camera;

// How a marker box is painted: its background, the caption colour (markers carry none) and
// the tint of its picture.
struct GuiStyle {
    Color background{0.0f, 0.0f, 0.0f, 0.0f};
    Color textColor{1.0f};
    Color tint{1.0f};
};

// Put on a scene object with a renderer: while a camera sees it, a square marker is drawn on
// the screen where the target shows, kept inside a margin of the screen's edges, and turned to
// point at it. No other component talks to it.
class TargetIndicator : public Component {
  public:
    Texture icon;
    // Marker side before scaling, in screen pixels.
    float iconSize = 50.0f;
    GuiStyle gooey;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onGui() override;

    // Half-extents of the area the marker may take up, for a screen of `screen` pixels.
    static Vec2 rangeFor(Vec2 screen);
    // Marker scaling for a screen `width` pixels wide: one step for every 500 pixels.
    static float scaleFor(float width);

    // The box the marker is drawn in and its turn in degrees, clockwise about the box's
    // centre (0 points up); none when the target is not seen.
    struct Placement {
        Rect box;
        float angle = 0.0f;
    };
    bool placement(Placement& out) const;

    // Where on a screen the marker of a target goes, from the target's projection: `point` in
    // screen pixels and `depth` in front of the camera (negative behind it). The marker sits on
    // the point while it lies within `range` of `centre`, else where the line from the centre
    // to it leaves that box; it points from the centre toward the target, up when the target
    // is straight ahead.
    struct Aim {
        Vec2 at{0.0f};
        float angle = 0.0f;
    };
    static Aim aimAt(Vec2 centre, Vec2 range, Vec2 point, float depth);

    bool visible() const { return visible_; }

  private:
    Vec2 indRange{0.0f};
    float scaleRes = 0.0f;
    Ref<Camera> cam;
    bool visible_ = true;
    bool logged_ = false;
};

} // namespace throng

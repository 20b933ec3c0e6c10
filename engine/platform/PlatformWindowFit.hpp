#pragma once
// A frame drawn at a size of its own and shown fitted into the window: a replay runs its world
// at the recorded screen size whatever the window is, and the window shows that screen whole,
// scaled, with dark bars where the shapes differ.

#include "engine/core/Math.hpp"
#include "engine/ui/Ui.hpp"

namespace throng {

struct GlApi;

// Where a picture of `picture` pixels lies in a window of `window` pixels: as large as fits
// with its own shape, centred, on whole pixels.
Rect fitInto(Vec2 picture, Vec2 window);

class FittedFrame {
  public:
    explicit FittedFrame(const GlApi& gl) : gl_(gl) {}
    ~FittedFrame();
    FittedFrame(const FittedFrame&) = delete;
    FittedFrame& operator=(const FittedFrame&) = delete;

    // Makes the frame's own framebuffer (`size` pixels, with depth) the one drawn into. False
    // when the driver will not make it: then draw to the window as it is.
    bool begin(Vec2 size, Vec2 window);
    // Shows what was drawn fitted into the window and draws into the window again.
    void present();

  private:
    struct Target {
        unsigned framebuffer = 0;
        unsigned color = 0;
        unsigned depth = 0;
        int width = 0;
        int height = 0;
    };
    bool make(Target& target, int width, int height, bool withDepth);
    void release(Target& target);

    const GlApi& gl_;
    // The frame at its own size, and one at the window's size that the fitted frame is
    // scaled into (a window with multisampling takes a copy only at its own size).
    Target frame_;
    Target window_;
};

} // namespace throng

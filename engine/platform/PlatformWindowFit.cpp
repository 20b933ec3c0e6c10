/*
 * Lets a frame be drawn at one size and shown in a window of another. begin prepares two offscreen
 * targets and binds the frame's own, the caller draws, and present scales that picture into the
 * window-sized target, then copies it to the window's framebuffer. The targets are kept between
 * frames and rebuilt only when their size changes. present takes its sizes from them, so it must
 * follow a begin that returned true.
 */
#include "engine/platform/PlatformWindowFit.hpp"

#include "engine/platform/GlApi.hpp"

#include <algorithm>
#include <cmath>

namespace throng {

// The smaller of the two ratios wins, so neither side overflows. A 1000x500 picture in an 800x600
// window scales by 0.8 to 800x400 and lies from (0, 100) to (800, 500).
Rect fitInto(Vec2 picture, Vec2 window) {
    // An empty picture would divide by zero below, so it gets the whole window.
    if (picture.x <= 0.0f || picture.y <= 0.0f) {
        return Rect{Vec2{0.0f}, window};
    }
    const float scale = std::min(window.x / picture.x, window.y / picture.y);
    const Vec2 size{std::round(picture.x * scale), std::round(picture.y * scale)};
    const Vec2 min{std::floor((window.x - size.x) * 0.5f), std::floor((window.y - size.y) * 0.5f)};
    return Rect{min, min + size};
}

FittedFrame::~FittedFrame() {
    release(frame_);
    release(window_);
}

// Zero names are skipped and the target is reset, so this also works on a half-built target or one
// already released. The GL context must still be current.
void FittedFrame::release(Target& t) {
    if (t.framebuffer) {
        gl_.DeleteFramebuffers(1, &t.framebuffer);
    }
    if (t.color) {
        gl_.DeleteRenderbuffers(1, &t.color);
    }
    if (t.depth) {
        gl_.DeleteRenderbuffers(1, &t.depth);
    }
    t = Target{};
}

bool FittedFrame::make(Target& t, int width, int height, bool withDepth) {
    if (t.framebuffer && t.width == width && t.height == height) {
        return true;
    }
    release(t);
    gl_.GenFramebuffers(1, &t.framebuffer);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    gl_.GenRenderbuffers(1, &t.color);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, t.color);
    gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    if (withDepth) {
        gl_.GenRenderbuffers(1, &t.depth);
        gl_.BindRenderbuffer(GL_RENDERBUFFER, t.depth);
        gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                    t.depth);
    }
    gl_.BindRenderbuffer(GL_RENDERBUFFER, 0);
    // The check looks at the bound framebuffer, so it has to come before the unbinding.
    const bool complete = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        release(t);
        return false;
    }
    // Stored only on success: after a failure the target stays empty and the next call tries
    // again.
    t.width = width;
    t.height = height;
    return true;
}

bool FittedFrame::begin(Vec2 size, Vec2 window) {
    const int w = static_cast<int>(size.x);
    const int h = static_cast<int>(size.y);
    if (w < 1 || h < 1 || !make(frame_, w, h, true) ||
        !make(window_, static_cast<int>(window.x), static_cast<int>(window.y), false)) {
        return false;
    }
    // Bound last, because make leaves framebuffer 0 bound whenever it builds a target.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, frame_.framebuffer);
    return true;
}

void FittedFrame::present() {
    const Rect fit =
        fitInto(Vec2{static_cast<float>(frame_.width), static_cast<float>(frame_.height)},
                Vec2{static_cast<float>(window_.width), static_cast<float>(window_.height)});
    // A scissor rectangle left on would clip both the clear and the blits.
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, window_.framebuffer);
    gl_.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl_.Clear(GL_COLOR_BUFFER_BIT);
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, frame_.framebuffer);
    // GL counts rows from the bottom; the bars are the same top and bottom, so only the
    // rectangle's own rows flip.
    const int x0 = static_cast<int>(fit.min.x);
    const int x1 = static_cast<int>(fit.max.x);
    const int y0 = window_.height - static_cast<int>(fit.max.y);
    const int y1 = window_.height - static_cast<int>(fit.min.y);
    gl_.BlitFramebuffer(0, 0, frame_.width, frame_.height, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT,
                        GL_LINEAR);
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, window_.framebuffer);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl_.BlitFramebuffer(0, 0, window_.width, window_.height, 0, 0, window_.width, window_.height,
                        GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace throng

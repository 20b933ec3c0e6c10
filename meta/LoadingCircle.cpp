#include "meta/LoadingCircle.hpp"

#include "engine/ads/AdsSdk.hpp"
#include "engine/core/Engine.hpp"
#include "engine/ui/Ui.hpp"

#include <algorithm>

namespace throng {

namespace {
// The line's plate and words, in reference pixels, where the circle's "Loading video..." was.
constexpr Vec2 kLineSize{520.0f, 60.0f};
constexpr float kLineBelowMiddle = 80.0f;
constexpr float kLineFontSize = 30.0f;
// The line fades over its last half second.
constexpr float kFadeSeconds = 0.5f;
} // namespace

void LoadingCircle::StartLoading() {
    startLoading = true;
    noVideoLeft_ = 0.0f;
    videoSeen_ = videoShowing();
    if (Image* circle = Circle.get()) {
        circle->fillAmount = 0.0f;
    }
    if (SceneObject* shade = LoadingBG.get()) {
        shade->setActive(true);
    }
}

bool LoadingCircle::videoShowing() {
    AdsSdk* sdk = engine().system<AdsSdk>();
    return sdk && sdk->rewardBasedVideo().isShowing();
}

void LoadingCircle::onFrame() {
    const float dt = engine().time().deltaTime;
    noVideoLeft_ = std::max(noVideoLeft_ - dt, 0.0f);
    if (!startLoading) {
        return;
    }
    // The video plays while the game stands still (frames of no game time), so the circle
    // sees it before it fills.
    videoSeen_ = videoSeen_ || videoShowing();
    Image* circle = Circle.get();
    if (circle) {
        circle->fillAmount += dt / kSeconds;
    }
    if (!circle || circle->fillAmount >= 1.0f) {
        finish();
    }
}

void LoadingCircle::finish() {
    startLoading = false;
    if (SceneObject* shade = LoadingBG.get()) {
        shade->setActive(false);
    }
    if (!videoSeen_) {
        noVideoLeft_ = kNoVideoSeconds;
        engine().log().write("NO REWARD AD");
    }
}

void LoadingCircle::onGui() {
    GuiPainter* painter = noVideoShown() ? engine().system<GuiPainter>() : nullptr;
    if (!painter) {
        return;
    }
    const float scale = uiScale(engine());
    const Vec2 middle = engine().screenSize() * 0.5f + Vec2{0.0f, kLineBelowMiddle * scale};
    const Vec2 half = kLineSize * (0.5f * scale);
    const float alpha = std::min(noVideoLeft_ / kFadeSeconds, 1.0f);
    // The line on a dark plate that hugs it, drawn as the HUD's own texts are.
    Text look;
    look.color = Color{1.0f, 1.0f, 1.0f, alpha};
    look.backing = Color{0.05f, 0.06f, 0.12f, 0.85f * alpha};
    look.outline = false;
    painter->text(Rect{middle - half, middle + half}, kNoVideoLine, look, kLineFontSize * scale);
}

} // namespace throng

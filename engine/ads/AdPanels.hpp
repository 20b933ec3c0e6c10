#pragma once
// The stand-in SDK's ads as UI scene objects, kept across scene loads while they show. They are
// plainly our own placeholders: a strip, a page and a counting "video".

#include "engine/core/Ref.hpp"

#include <functional>

namespace throng {

class Engine;
class SceneObject;
class Text;

struct AdPanelActions {
    std::function<void()> close;
    std::function<void()> visit;
};

// A 320x50 strip at the bottom of the screen with a "visit" link.
SceneObject& buildBannerPanel(Engine& engine, bool atTop, const AdPanelActions& actions);
// A full-screen page that swallows presses, with a close button and a "visit" link.
SceneObject& buildInterstitialPanel(Engine& engine, const AdPanelActions& actions);
// A full-screen "video": a countdown (returned in `countdown`), a close button that ends it
// early and a "visit" link.
SceneObject& buildVideoPanel(Engine& engine, const AdPanelActions& actions, Ref<Text>& countdown);

} // namespace throng

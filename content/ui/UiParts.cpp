/*
 * Builds the loading shade as one tree, with the ring and the words under the shade, so switching
 * the shade's object on or off affects them together.
 */
#include "content/ui/UiParts.hpp"

namespace throng::uiparts {

void loadingShade(Engine& e, SceneObject& parent, LoadingCircle& loading) {
    const Color shadeColor{0.0f, 0.0f, 0.0f, 0.55f};
    SceneObject& shade = panel(e, "LoadingBG", parent);
    fill(shade, shadeColor);
    shade.add<ScreenCover>();
    // It takes the presses meant for what lies under it while the video comes.
    Button& blocker = shade.add<Button>();
    // All three states share one colour, so the shade does not change when pointed at or pressed.
    blocker.normalColor = blocker.highlightedColor = blocker.pressedColor = shadeColor;
    SceneObject& ring = box(e, "Circle", shade, Vec2{0.5f}, Vec2{0.0f, -20.0f}, {120, 120});
    Image& circle = fill(ring, kGold, 0.0f, "ui/ring");
    circle.radialFill = true;
    // Starts empty, ready for `loading` to fill.
    circle.fillAmount = 0.0f;
    SceneObject& words = box(e, "LoadingText", shade, Vec2{0.5f}, Vec2{0.0f, 80.0f}, {500, 50});
    text(words, "Loading video...", kBodySize);
    shade.setActive(false);
    loading.LoadingBG = shade.ref();
    loading.Circle = refTo(&circle);
}

} // namespace throng::uiparts

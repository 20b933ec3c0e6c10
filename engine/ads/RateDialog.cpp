/*
 * Builds the modal rate-the-app panel from UI scene objects and takes it down again. The
 * constructor registers a star texture that is painted in code, and ForceShow then builds the
 * shade, the window, its labels and its buttons and keeps a reference to the root. A star press
 * runs through rate, which records and logs the number before closing, while "Later" closes
 * directly. That root reference is the state that showing and closing both turn on: while it is
 * set, a further ForceShow does nothing.
 */
#include "engine/ads/RateDialog.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/Ui.hpp"

#include <cmath>

namespace throng {

namespace {
const char* const kStarTexture = "ui/star";

// A five-pointed star, white on clear, for tinting.
Pixels paintStar() {
    constexpr int kSize = 64;
    Pixels p;
    p.resize(kSize, kSize);
    Vec2 corners[10];
    for (int i = 0; i < 10; ++i) {
        // Even corners are the tips at radius 30, odd ones the notches at 12.5. Corners lie 36
        // degrees apart, starting at -90 degrees, so corner 0 has y = 33 - 30 = 3 and the lowest
        // tips reach about 57, inside the 64 rows.
        const float radius = (i % 2 == 0) ? 30.0f : 12.5f;
        const float angle = -1.5707963f + static_cast<float>(i) * 0.6283185f;
        corners[i] = Vec2{31.5f + radius * std::cos(angle), 33.0f + radius * std::sin(angle)};
    }
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Vec2 at{static_cast<float>(x), static_cast<float>(y)};
            bool inside = false;
            // Even-odd test: each outline edge crossed on one side of the pixel flips the answer.
            // j trails i by one, and starting it at 9 adds the edge that closes the outline.
            for (int i = 0, j = 9; i < 10; j = i++) {
                const Vec2 a = corners[i];
                const Vec2 b = corners[j];
                // Comparing both ends strictly counts a corner shared by two edges once. It also
                // skips level edges, so b.y - a.y is not zero in the division.
                if ((a.y > at.y) != (b.y > at.y) &&
                    at.x < (b.x - a.x) * (at.y - a.y) / (b.y - a.y) + a.x) {
                    inside = !inside;
                }
            }
            if (inside) {
                p.set(x, y, packRgba(1, 1, 1, 1));
            }
        }
    }
    return p;
}

// Gives the new object its UiRect at once, so callers can use get<UiRect>() without checking it.
SceneObject& uiObject(Engine& engine, const char* name, SceneObject* parent) {
    SceneObject& object = engine.createObject(name, parent);
    object.add<UiRect>();
    return object;
}

Text& addLabel(SceneObject& object, const std::string& text, float size) {
    Text& label = object.add<Text>();
    label.text = text;
    label.fontSize = size;
    label.color = Color{0.15f, 0.15f, 0.2f, 1.0f};
    label.outline = false;
    return label;
}
} // namespace

RateDialog::RateDialog(Engine& engine, std::string appName)
    : engine_(engine), appName_(std::move(appName)) {
    // The name may already be registered by an earlier dialog on the same engine; its texture is
    // then reused.
    if (!engine_.textures().has(kStarTexture)) {
        engine_.textures().add(kStarTexture, paintStar);
    }
}

void RateDialog::ForceShow() {
    if (isShowing()) {
        return;
    }
    // Counts panels put up, not calls: a call made while one is showing has already returned.
    ++timesShown_;
    engine_.build([&] {
        // A full-screen shade that swallows presses keeps the game behind it out of reach.
        SceneObject& root = uiObject(engine_, "RateDialog", nullptr);
        root.get<UiRect>()->stretch();
        const Color shade{0.0f, 0.0f, 0.0f, 0.6f};
        Image& backdrop = root.add<Image>();
        backdrop.texture = Texture{"ui/white"};
        backdrop.color = shade;
        Button& blocker = root.add<Button>();
        // All three states share one colour, so the shade does not change when it is hovered or
        // pressed.
        blocker.normalColor = blocker.highlightedColor = blocker.pressedColor = shade;

        SceneObject& window = uiObject(engine_, "Window", &root);
        window.get<UiRect>()->place(Vec2{0.5f}, Vec2{0.0f}, Vec2{540.0f, 360.0f});
        Image& card = window.add<Image>();
        card.texture = Texture{"ui/white"};
        card.color = Color{0.97f, 0.96f, 0.92f, 1.0f};
        card.rounding = 20.0f;

        SceneObject& title = uiObject(engine_, "Title", &window);
        title.get<UiRect>()->place(Vec2{0.5f, 0.0f}, Vec2{0.0f, 56.0f}, Vec2{480.0f, 60.0f});
        addLabel(title, appName_, 46.0f);

        SceneObject& message = uiObject(engine_, "Message", &window);
        message.get<UiRect>()->place(Vec2{0.5f, 0.0f}, Vec2{0.0f, 116.0f}, Vec2{480.0f, 40.0f});
        addLabel(message, "Enjoying " + appName_ + "? Tap a star to rate it.", 24.0f);

        SceneObject& stars = uiObject(engine_, "Stars", &window);
        stars.get<UiRect>()->place(Vec2{0.5f}, Vec2{0.0f, 20.0f}, Vec2{400.0f, 72.0f});
        // Star 3 sits in the middle: the offsets are -156, -78, 0, 78 and 156. At 68 wide that
        // leaves gaps of 10 and outer edges at 190 either side, within the row's 400.
        for (int i = 1; i <= 5; ++i) {
            const std::string name = "Star" + std::to_string(i);
            SceneObject& star = engine_.createObject(name, &stars);
            star.add<UiRect>().place(Vec2{0.5f}, Vec2{static_cast<float>(i - 3) * 78.0f, 0.0f},
                                     Vec2{68.0f, 68.0f});
            Button& button =
                addButton(star, Texture{kStarTexture},
                          {Color{1.0f, 0.78f, 0.1f, 1.0f}, Color{1.0f, 0.88f, 0.4f, 1.0f},
                           Color{0.85f, 0.6f, 0.05f, 1.0f}});
            // i is copied because the press comes after the loop has ended. The handler also keeps
            // a bare this, so the dialog object must outlive its buttons.
            button.onClick = [this, i] { rate(i); };
        }

        SceneObject& later = uiObject(engine_, "Later", &window);
        later.get<UiRect>()->place(Vec2{0.5f, 1.0f}, Vec2{0.0f, -52.0f}, Vec2{200.0f, 60.0f});
        Button& button =
            addButton(later, Texture{"ui/white"},
                      {Color{0.78f, 0.8f, 0.84f, 1.0f}, Color{0.86f, 0.88f, 0.92f, 1.0f},
                       Color{0.62f, 0.64f, 0.7f, 1.0f}},
                      14.0f);
        button.onClick = [this] { close(); };
        SceneObject& caption = uiObject(engine_, "Text", &later);
        caption.get<UiRect>()->stretch();
        addLabel(caption, "Later", 30.0f);

        engine_.keepAcrossLoads(root);
        panel_ = root.ref();
    });
}

void RateDialog::close() {
    // The reference may be empty here, so closing with nothing up is harmless.
    if (SceneObject* root = panel_.get()) {
        engine_.destroy(*root);
    }
    panel_.reset();
}

void RateDialog::rate(int stars) {
    // Stays until another star is pressed; "Later" leaves an earlier rating as it was.
    rating_ = stars;
    engine_.log().write("rate dialog: " + std::to_string(stars) + " stars");
    close();
}

} // namespace throng

#include "engine/platform/UiBackend.hpp"

#include "engine/platform/UiDrawer.hpp"
#include "engine/platform/UiFonts.hpp"
#include "engine/platform/UiShapes.hpp"
#include "engine/scene/Animation.hpp"
#include "engine/ui/UiEvents.hpp"
#include "tests/engine/support/ScreenFixture.hpp"

#include <functional>
#include <imgui.h>

namespace throng::testing {
namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Draws through whatever painter the GUI pass offers, as game components do.
class Marker : public Component {
  public:
    bool found = false;
    float turn = 0.0f;
    void onGui() override {
        GuiPainter* painter = engine().system<GuiPainter>();
        found = painter != nullptr;
        if (painter) {
            painter->box(Rect{{100, 100}, {140, 120}}, Color{1, 0, 0, 1}, turn, Vec2{100, 100});
        }
    }
};

Rect bounds(const ImDrawList& list, int from = 0) {
    Rect r{Vec2{1e9f}, Vec2{-1e9f}};
    for (int i = from; i < list.VtxBuffer.Size; ++i) {
        const ImVec2 p = list.VtxBuffer[i].pos;
        r.min = glm::min(r.min, Vec2{p.x, p.y});
        r.max = glm::max(r.max, Vec2{p.x, p.y});
    }
    return r;
}

class UiDrawing : public ScreenTest {
  protected:
    UiDrawing() : ui(engine.addSystem(std::make_unique<UiBackend>(engine, kFont))) {}
    UiBackend& ui;
};

TEST_F(UiDrawing, PainterIsFoundDuringTheGuiPassAndTurnsAboutItsPivot) {
    auto& marker = engine.createObject("Marker").add<Marker>();
    engine.frame(kFrame);
    ASSERT_TRUE(marker.found);
    const Rect straight = bounds(*ui.immediateList());
    EXPECT_NEAR(straight.min.x, 100.0f, 0.01f);
    EXPECT_NEAR(straight.max.x, 140.0f, 0.01f);

    marker.turn = 90.0f; // clockwise on screen: the box swings down-left of the pivot
    engine.frame(kFrame);
    const Rect turned = bounds(*ui.immediateList());
    EXPECT_NEAR(turned.min.x, 80.0f, 0.01f);
    EXPECT_NEAR(turned.max.x, 100.0f, 0.01f);
    EXPECT_NEAR(turned.min.y, 100.0f, 0.01f);
    EXPECT_NEAR(turned.max.y, 140.0f, 0.01f);

    // Outside the pass the painter draws nothing.
    const int before = ui.immediateList()->VtxBuffer.Size;
    ui.box(Rect{{0, 0}, {10, 10}}, Color{1.0f}, 0.0f, Vec2{0.0f});
    EXPECT_EQ(ui.immediateList()->VtxBuffer.Size, before);
}

TEST_F(UiDrawing, SceneUiIsDrawnWhereItsRectIsAndFadesWithItsPanel) {
    SceneObject& panel = uiBox("Panel", {640, 360}, {400, 200});
    auto& back = panel.add<Image>();
    back.color = {0, 0, 1, 1};
    auto& fade = panel.add<Animation>();
    fade.clip = Animation::Clip::Fade;
    SceneObject& title = uiBox("Title", {200, 40}, {300, 60}, &panel);
    title.add<Text>().text = "RESULTS";
    engine.frame(kFrame);
    const Rect drawn = bounds(*ui.sceneUiList());
    EXPECT_NEAR(drawn.min.x, 440.0f, 0.5f);
    EXPECT_NEAR(drawn.max.y, 460.0f, 0.5f);
    EXPECT_GT(ui.sceneUiList()->VtxBuffer.Size, 4 + 4 * 7) << "the panel and its text";

    EXPECT_FLOAT_EQ(inheritedAlpha(title), 1.0f);
    fade.alpha = 0.0f;
    EXPECT_FLOAT_EQ(inheritedAlpha(title), 0.0f);
    engine.frame(kFrame);
    EXPECT_EQ(ui.sceneUiList()->VtxBuffer.Size, 0) << "a faded-out panel draws nothing";
}

// Text is rasterised at the size it is shown: a window twice as large bakes the ladder again
// so the largest titles still come from a bake at least that large, and a smaller one lets the
// big bakes go.
TEST_F(UiDrawing, FontsAreBakedAgainForTheWindowTheyAreShownIn) {
    engine.setScreenSize({1280, 720});
    engine.frame(kFrame);
    const float title = 150.0f; // a 75-pixel title on a screen twice the reference size
    EXPECT_LT(ui.fonts().forSize(title)->FontSize, title);

    engine.setScreenSize({2560, 1440});
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(ui.fonts().bakedScale(), 2.0f);
    EXPECT_GE(ui.fonts().forSize(title)->FontSize, title);

    engine.setScreenSize({2500, 1400}); // a little smaller: the bakes stand
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(ui.fonts().bakedScale(), 2.0f);
    engine.setScreenSize({800, 600});
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(ui.fonts().bakedScale(), 0.625f);
}

// A banner's plate hugs its words, wherever the words sit in a wider rect, so a short title
// does not carry a slab across the screen.
TEST_F(UiDrawing, ABannerPlateHugsItsWords) {
    const TextAlign aligns[] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    for (TextAlign align : aligns) {
        SceneObject& line = uiBox("Banner", {640, 100}, {1000, 80});
        Text& words = line.add<Text>();
        words.text = "GANK";
        words.fontSize = 40.0f;
        words.align = align;
        words.outline = false;
        engine.frame(kFrame);
        const Rect bare = bounds(*ui.sceneUiList());
        words.backing = Color{0, 0, 0, 0.8f};
        engine.frame(kFrame);
        const Rect plated = bounds(*ui.sceneUiList());
        EXPECT_LT(plated.min.x, bare.min.x) << static_cast<int>(align);
        EXPECT_GT(plated.max.x, bare.max.x) << static_cast<int>(align);
        EXPECT_LT(plated.size().x, bare.size().x + 2.0f * 40.0f + 1.0f) << static_cast<int>(align);
        engine.destroy(&line);
        engine.frame(kFrame);
    }
}

// Words the painter draws in a Text's look land where, and as large as, the Text's own, plate
// and all, over the scene's UI.
class WordsLike : public Component {
  public:
    const Text* style = nullptr;
    Rect rect;
    void onGui() override {
        if (GuiPainter* painter = engine().system<GuiPainter>(); painter && style) {
            painter->text(rect, style->text, *style, style->fontSize);
        }
    }
};

TEST_F(UiDrawing, ThePaintersWordsTakeATextsLook) {
    SceneObject& line = uiBox("Banner", {300, 100}, {400, 60});
    Text& words = line.add<Text>();
    words.text = "Minions: 12";
    words.fontSize = 30.0f;
    words.align = TextAlign::Left;
    words.backing = Color{0, 0, 0, 0.6f};
    engine.frame(kFrame);
    const Rect scene = bounds(*ui.sceneUiList());

    auto& copy = engine.createObject("Copy").add<WordsLike>();
    copy.style = &words;
    copy.rect = line.get<UiRect>()->screenRect();
    line.setActive(false);
    engine.frame(kFrame);
    const Rect painted = bounds(*ui.immediateList());
    EXPECT_NEAR(painted.min.x, scene.min.x, 0.01f);
    EXPECT_NEAR(painted.max.x, scene.max.x, 0.01f);
    EXPECT_NEAR(painted.min.y, scene.min.y, 0.01f);
    EXPECT_NEAR(painted.max.y, scene.max.y, 0.01f);
    EXPECT_GT(painted.size().x, 0.0f);
}

// A banner pops in: large as its fade starts, at its own size for most of the fade.
TEST_F(UiDrawing, PoppingWordsStartLargeAndSettle) {
    EXPECT_NEAR(popInScale(1.0f), 1.45f, 1e-4f);
    EXPECT_GT(popInScale(0.9f), 1.0f);
    EXPECT_LT(popInScale(0.9f), popInScale(0.95f));
    EXPECT_FLOAT_EQ(popInScale(0.8f), 1.0f);
    EXPECT_FLOAT_EQ(popInScale(0.0f), 1.0f);
}

TEST_F(UiDrawing, AnEndScreenShowingCoversTheMatchForMarkers) {
    SceneObject& results = uiBox("Results", {640, 360}, {1280, 720});
    results.add<Image>();
    results.add<ScreenCover>();
    results.setActive(false);
    engine.frame(kFrame);
    EXPECT_FALSE(ui.matchCovered());
    results.setActive(true);
    engine.frame(kFrame);
    EXPECT_TRUE(ui.matchCovered());
}

TEST_F(UiDrawing, WheelTurnOfTheTransformTurnsTheDrawing) {
    SceneObject& wheel = uiBox("Wheel", {640, 360}, {200, 100});
    wheel.add<Image>();
    // A counter-clockwise quarter turn about z, as the reward wheel is driven.
    wheel.transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), Vec3{0, 0, 1}));
    EXPECT_NEAR(ownTurn(wheel), -90.0f, 1e-3f);
    engine.frame(kFrame);
    const Rect drawn = bounds(*ui.sceneUiList());
    EXPECT_NEAR(drawn.size().x, 100.0f, 0.5f);
    EXPECT_NEAR(drawn.size().y, 200.0f, 0.5f);
}

// Runs a drawing inside the GUI pass, where draw lists take new shapes.
class DuringGui : public Component {
  public:
    std::function<void()> draw;
    void onGui() override { draw(); }
};

TEST_F(UiDrawing, RadialFillSweepsClockwiseFromTwelve) {
    const Rect box{{0, 0}, {100, 100}};
    Rect quarter;
    Rect whole;
    int emptyAdds = -1;
    engine.createObject("Drawer").add<DuringGui>().draw = [&] {
        ImDrawList& list = *ui.immediateList();
        int from = list.VtxBuffer.Size;
        radialImage(list, ImTextureID{}, box, 0.25f, 0xffffffff);
        quarter = bounds(list, from);
        from = list.VtxBuffer.Size;
        radialImage(list, ImTextureID{}, box, 1.0f, 0xffffffff);
        whole = bounds(list, from);
        from = list.VtxBuffer.Size;
        radialImage(list, ImTextureID{}, box, 0.0f, 0xffffffff);
        emptyAdds = list.VtxBuffer.Size - from;
    };
    engine.frame(kFrame);
    EXPECT_NEAR(quarter.min.x, 50.0f, 0.01f); // the top-right quarter only
    EXPECT_NEAR(quarter.max.x, 100.0f, 0.01f);
    EXPECT_NEAR(quarter.min.y, 0.0f, 0.01f);
    EXPECT_NEAR(quarter.max.y, 50.0f, 0.01f);
    EXPECT_NEAR(whole.min.x, 0.0f, 0.01f);
    EXPECT_NEAR(whole.max.y, 100.0f, 0.01f);
    EXPECT_EQ(emptyAdds, 0);
}

TEST_F(UiDrawing, AutoSizeTakesTheLargestSizeThatFits) {
    engine.frame(kFrame);
    const ImFont& font = *ImGui::GetIO().Fonts->Fonts.back();
    EXPECT_FLOAT_EQ(fitTextSize(font, "VICTORY", {900, 200}, 90.0f), 90.0f);
    const float narrow = fitTextSize(font, "VICTORY", {150, 200}, 90.0f);
    EXPECT_LT(narrow, 90.0f);
    const auto lines = layoutText(font, narrow, "VICTORY", 150.0f);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LE(lines[0].width, 150.5f);
    // Words wrap onto lines of their own before the text shrinks further.
    const auto wrapped = layoutText(font, 40.0f, "one two three four", 150.0f);
    EXPECT_GT(wrapped.size(), 1u);
    for (const TextLine& line : wrapped) {
        EXPECT_LE(line.width, 150.5f);
    }
}

// The keys' focus is ringed in its look round the control, over everything else drawn; the
// mouse's hover shows no ring.
TEST_F(UiDrawing, TheKeysFocusIsRingedInItsLook) {
    auto& events = engine.addSystem(std::make_unique<UiEvents>(engine));
    events.focusLook.color = Color{0.0f, 1.0f, 0.0f, 1.0f};
    events.focusLook.width = 4.0f;
    events.focusLook.gap = 6.0f;
    SceneObject& play = uiBox("Play", {640, 500}, {300, 80});
    addButton(play, Texture{"ui/white"}, ButtonColors{}, 16.0f).onClick = [] {};
    uiBox("Cover", {640, 200}, {600, 120}).add<Image>();
    engine.frame(kFrame);
    const Rect unringed = bounds(*ui.sceneUiList());

    engine.input().keyDown("Down");
    engine.frame(kFrame);
    const ImDrawList& list = *ui.sceneUiList();
    Rect ring{Vec2{1e9f}, Vec2{-1e9f}};
    for (int i = 0; i < list.VtxBuffer.Size; ++i) {
        if (list.VtxBuffer[i].col == toImColor(events.focusLook.color)) {
            const ImVec2 p = list.VtxBuffer[i].pos;
            ring.min = glm::min(ring.min, Vec2{p.x, p.y});
            ring.max = glm::max(ring.max, Vec2{p.x, p.y});
        }
    }
    // Gap and width outside the button's rect (490..790 x 460..540), on every side.
    EXPECT_NEAR(ring.min.x, 490.0f - 6.0f - 4.0f, 0.6f);
    EXPECT_NEAR(ring.max.x, 790.0f + 6.0f + 4.0f, 0.6f);
    EXPECT_NEAR(ring.min.y, 460.0f - 6.0f - 4.0f, 0.6f);
    EXPECT_NEAR(ring.max.y, 540.0f + 6.0f + 4.0f, 0.6f);

    engine.input().pointerHover({100, 100});
    engine.frame(kFrame);
    const Rect hovered = bounds(*ui.sceneUiList());
    EXPECT_EQ(hovered.min, unringed.min);
    EXPECT_EQ(hovered.max, unringed.max);
}

TEST(FocusRingPlace, GoesRoundWhatTheControlDraws) {
    Engine engine;
    engine.setScreenSize({1280, 720});
    const auto control = [&](const char* name) -> SceneObject& {
        SceneObject& o = engine.createObject(name);
        o.add<UiRect>().place({0.0f, 0.0f}, {640, 360}, {200, 40});
        return o;
    };
    addButton(control("Button"), Texture{"ui/white"}, ButtonColors{}, 10.0f);
    control("Switch").add<Toggle>();
    control("Slider").add<Slider>();
    struct Case {
        const char* name;
        Rect box;
        float rounding;
    };
    // Gap 4, width 2: one pixel of ring beyond the gap's middle line, 5 out from the edge.
    const Case cases[] = {
        {"Button", Rect{{535, 335}, {745, 385}}, 15.0f},
        {"Switch", Rect{{535, 335}, {745, 385}}, 25.0f},
        // The handle stands 30 px past each end and 10 above and below the bar.
        {"Slider", Rect{{505, 325}, {775, 395}}, 35.0f},
    };
    for (const Case& c : cases) {
        const FocusRingPlace place = focusRingPlace(*engine.find(c.name), 4.0f, 2.0f, 1.0f);
        EXPECT_EQ(place.box.min, c.box.min) << c.name;
        EXPECT_EQ(place.box.max, c.box.max) << c.name;
        EXPECT_FLOAT_EQ(place.rounding, c.rounding) << c.name;
    }
}

} // namespace
} // namespace throng::testing

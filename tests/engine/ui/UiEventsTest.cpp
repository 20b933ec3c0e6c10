#include "engine/ui/UiEvents.hpp"

#include "tests/engine/support/ScreenFixture.hpp"

#include <set>
#include <string>
#include <vector>

namespace throng::testing {
namespace {

// Hears the press on its object, as the button click sound does.
class PressListener : public Component, public PointerDownHandler {
  public:
    int presses = 0;
    void onUiPointerDown() override { ++presses; }
};

class UiPointer : public ScreenTest {
  protected:
    UiPointer() { engine.addSystem(std::make_unique<UiEvents>(engine)); }

    Button& button(const char* name, Vec2 center, std::vector<std::string>& journal) {
        SceneObject& o = uiBox(name, center, {200, 80});
        auto& b = o.add<Button>();
        b.onPointerDown = [&journal, name] { journal.push_back(std::string(name) + " down"); };
        b.onClick = [&journal, name] { journal.push_back(std::string(name) + " click"); };
        return b;
    }
    Input& input() { return engine.input(); }
};

TEST_F(UiPointer, PressOnAButtonIsNotAnArenaPress) {
    std::vector<std::string> journal;
    Button& play = button("Play", {300, 200}, journal);
    auto& listener = play.object().add<PressListener>();

    input().pointerDown({310, 210});
    EXPECT_FALSE(input().pointerHeld()) << "the arena must not steer";
    EXPECT_TRUE(input().pointerHeldAnywhere());
    EXPECT_TRUE(input().capturedByUi());
    EXPECT_EQ(play.state, Button::State::Pressed);
    EXPECT_EQ(listener.presses, 1);
    engine.frame(kFrame);
    input().pointerMove({900, 500}); // dragging off a captured press still does not steer
    EXPECT_FALSE(input().pointerHeld());
    input().pointerMove({300, 190});
    input().pointerUp();
    EXPECT_EQ(journal, (std::vector<std::string>{"Play down", "Play click"}));
    engine.frame(kFrame);

    // The next press, on open ground, is the arena's.
    input().pointerDown({900, 600});
    EXPECT_TRUE(input().pointerHeld());
    EXPECT_FALSE(input().capturedByUi());
    input().pointerUp();
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(UiPointer, ReleasedOffTheButtonDoesNotClick) {
    std::vector<std::string> journal;
    Button& play = button("Play", {300, 200}, journal);
    input().pointerDown({300, 200});
    input().pointerMove({700, 200});
    EXPECT_EQ(play.state, Button::State::Normal);
    input().pointerUp();
    EXPECT_EQ(journal, (std::vector<std::string>{"Play down"}));
}

TEST_F(UiPointer, TopmostInteractableControlTakesThePress) {
    std::vector<std::string> journal;
    button("Under", {300, 200}, journal);
    Button& over = button("Over", {320, 210}, journal);
    input().pointerDown({320, 210});
    input().pointerUp();
    EXPECT_EQ(journal, (std::vector<std::string>{"Over down", "Over click"}));

    journal.clear();
    over.interactable = false;
    input().pointerDown({320, 210});
    input().pointerUp();
    EXPECT_EQ(journal, (std::vector<std::string>{"Under down", "Under click"}));

    journal.clear();
    engine.find("Under")->setActive(false);
    input().pointerDown({320, 210});
    EXPECT_TRUE(input().pointerHeld()) << "a hidden or dead control is no control";
    input().pointerUp();
    EXPECT_TRUE(journal.empty());
}

TEST_F(UiPointer, ChildRectsFollowTheirParentOnAnyScreen) {
    std::vector<std::string> journal;
    SceneObject& panel = engine.createObject("Panel");
    panel.add<UiRect>().place({1.0f, 1.0f}, {-150, -100}, {300, 200}); // bottom right
    SceneObject& ok = uiBox("Ok", {150, 100}, {100, 50}, &panel);
    ok.add<Button>().onClick = [&journal] { journal.push_back("ok"); };

    engine.setScreenSize({2560, 1440}); // everything doubles
    input().pointerDown({2560 - 300, 1440 - 200});
    input().pointerUp();
    EXPECT_EQ(journal, (std::vector<std::string>{"ok"}));
}

TEST_F(UiPointer, SwitchFlipsOnReleaseAndSliderFollowsTheDrag) {
    SceneObject& sound = uiBox("Sound", {100, 100}, {80, 40});
    auto& toggle = sound.add<Toggle>();
    std::vector<bool> changes;
    toggle.onValueChanged = [&changes](bool on) { changes.push_back(on); };
    input().pointerDown({100, 100});
    EXPECT_TRUE(toggle.isOn) << "flips on release, like a click";
    input().pointerUp();
    EXPECT_FALSE(toggle.isOn);
    EXPECT_EQ(changes, std::vector<bool>{false});

    SceneObject& volume = uiBox("Volume", {600, 300}, {400, 20});
    auto& slider = volume.add<Slider>();
    slider.minValue = 0;
    slider.maxValue = 10;
    input().pointerDown({500, 300}); // a quarter along
    EXPECT_FLOAT_EQ(slider.value, 2.5f);
    EXPECT_FALSE(input().pointerHeld());
    input().pointerMove({2000, 300});
    EXPECT_FLOAT_EQ(slider.value, 10.0f);
    input().pointerUp();
}

TEST_F(UiPointer, HoverHighlightsAButton) {
    std::vector<std::string> journal;
    Button& play = button("Play", {300, 200}, journal);
    input().pointerHover({300, 200});
    EXPECT_EQ(play.state, Button::State::Highlighted);
    input().pointerHover({900, 200});
    EXPECT_EQ(play.state, Button::State::Normal);
}

TEST_F(UiPointer, ClickThatDestroysItsOwnPanelIsSafe) {
    SceneObject& panel = uiBox("Panel", {300, 200}, {200, 80});
    auto& b = panel.add<Button>();
    b.onPointerDown = [this, &panel] { engine.destroy(panel); };
    input().pointerDown({300, 200});
    engine.frame(kFrame); // the panel goes at the end of the frame
    input().pointerUp();
    EXPECT_EQ(engine.find("Panel"), nullptr);
}

// A menu the way the keys and a controller see it: a row of three along the bottom, the play
// button the largest, a small one in the top corner, and controls no hand could press.
class UiFocus : public UiPointer {
  protected:
    UiFocus() {
        button("Shop", {200, 600}, journal);
        play = &button("Play", {640, 600}, journal);
        play->object().get<UiRect>()->place({0.0f, 0.0f}, {640, 600}, {320, 90});
        button("Maps", {1080, 600}, journal);
        button("Settings", {1200, 60}, journal);
        button("Disabled", {640, 300}, journal).interactable = false;
        button("Elsewhere", {640, 900}, journal); // below the screen's edge
        button("AdLink", {640, 420}, journal).focusable = false;
        button("Covered", {200, 300}, journal);
        // A shade over the last one: it takes presses but does nothing itself.
        uiBox("Shade", {200, 300}, {300, 120}).add<Button>();
    }
    std::string focused() const {
        const SceneObject* f = engine.system<UiEvents>()->focused();
        return f ? f->name() : "none";
    }
    std::vector<std::string> journal;
    Button* play = nullptr;
};

TEST_F(UiFocus, TheFirstKeyShowsTheLargestButtonThenEachGoesToTheNearestThatWay) {
    struct Step {
        const char* key;
        const char* focused;
    };
    const Step steps[] = {
        {"Down", "Play"},
        {"Left", "Shop"},
        {"Left", "Shop"},
        {"Right", "Play"},
        {"Right", "Maps"},
        {"Down", "Maps"},
        {"Up", "Settings"},
        {"Down", "Maps"},
        // Nothing in line further right: the nearest that way at all, so that none is out of
        // reach.
        {"Right", "Settings"},
        {"Right", "Settings"},
    };
    for (const Step& step : steps) {
        input().keyDown(step.key);
        EXPECT_EQ(focused(), step.focused) << "after " << step.key;
    }
    EXPECT_EQ(play->state, Button::State::Normal) << "one highlight at a time";
    EXPECT_TRUE(journal.empty()) << "moving the focus presses nothing";
}

TEST_F(UiFocus, TheFocusVisitsOnlyWhatAHandCouldPress) {
    std::set<std::string> visited;
    for (int round = 0; round < 4; ++round) {
        for (const char* key : {"Up", "Left", "Down", "Right", "Up", "Right", "Down", "Left"}) {
            input().keyDown(key);
            visited.insert(focused());
        }
    }
    EXPECT_EQ(visited, (std::set<std::string>{"Shop", "Play", "Maps", "Settings"}));
}

TEST_F(UiFocus, ReturnPressesTheFocusedControlAsAHandWould) {
    auto& listener = play->object().add<PressListener>();
    input().keyDown("Return"); // nothing focused yet: only shows where the focus is
    EXPECT_EQ(focused(), "Play");
    EXPECT_TRUE(journal.empty());
    input().keyDown("Return");
    EXPECT_EQ(journal, (std::vector<std::string>{"Play down", "Play click"}));
    EXPECT_EQ(listener.presses, 1) << "the click sound hears it";
    EXPECT_EQ(play->state, Button::State::Highlighted) << "the focus stays on it";
    EXPECT_FALSE(input().pointerHeldAnywhere());

    // Not while the hand holds the pointer: that press is the hand's.
    input().pointerDown({900, 300});
    input().keyDown("Return");
    input().pointerUp();
    EXPECT_EQ(journal.size(), 2u);

    SceneObject& sound = uiBox("Sound", {640, 200}, {80, 40});
    auto& toggle = sound.add<Toggle>();
    input().keyDown("Up");
    ASSERT_EQ(focused(), "Sound");
    input().keyDown("Return");
    EXPECT_FALSE(toggle.isOn) << "a focused switch flips";
}

TEST_F(UiFocus, TheMouseAndTheKeysShareOneHighlight) {
    input().pointerHover({1080, 600});
    EXPECT_EQ(focused(), "Maps");
    input().keyDown("Left");
    EXPECT_EQ(focused(), "Play");
    input().pointerHover({200, 600});
    EXPECT_EQ(focused(), "Shop");
    EXPECT_EQ(play->state, Button::State::Normal);
}

} // namespace
} // namespace throng::testing

namespace throng::testing {
namespace {

TEST_F(UiFocus, AFocusedSliderSlidesAStepAtATimeOnLeftAndRight) {
    SceneObject& bar = uiBox("Volume", {640, 200}, {300, 20});
    auto& slider = bar.add<Slider>();
    slider.minValue = 0.0f;
    slider.maxValue = 2.0f;
    slider.value = 0.93f; // where a drag left it, between the steps of 0.1
    input().keyDown("Down");
    input().keyDown("Up");
    ASSERT_EQ(focused(), "Volume");
    struct Step {
        const char* key;
        float value;
    };
    const Step steps[] = {
        {"Right", 1.0f}, {"Right", 1.1f}, {"Left", 1.0f}, {"Return", 1.0f}, {"Left", 0.9f},
    };
    for (const Step& step : steps) {
        input().keyDown(step.key);
        EXPECT_NEAR(slider.value, step.value, 1e-4f) << "after " << step.key;
        EXPECT_EQ(focused(), "Volume") << "after " << step.key;
    }
    for (int i = 0; i < 30; ++i) {
        input().keyDown("Right");
    }
    EXPECT_EQ(slider.value, 2.0f) << "held at its end";
    input().keyDown("Down");
    EXPECT_EQ(focused(), "Play") << "Up and Down still leave it";
    slider.interactable = false;
    input().keyDown("Up");
    EXPECT_NE(focused(), "Volume") << "a progress bar is no control";
}

// A panel opened from a button (the settings) takes the focus; closed, the next key brings
// the focus back to that button, not to the screen's largest.
TEST_F(UiFocus, AClosedPanelGivesTheFocusBackWhereItWas) {
    input().keyDown("Down");
    input().keyDown("Right");
    ASSERT_EQ(focused(), "Maps");
    SceneObject& panel = uiBox("Panel", {640, 360}, {1280, 720});
    panel.add<Button>(); // its shade takes the presses meant for the menu
    SceneObject& close = uiBox("Close", {640, 600}, {200, 60}, &panel);
    close.add<Button>().onClick = [] {};
    input().keyDown("Down");
    EXPECT_EQ(focused(), "Close");
    panel.setActive(false);
    input().keyDown("Down");
    EXPECT_EQ(focused(), "Maps");
    input().keyDown("Left");
    EXPECT_EQ(focused(), "Play") << "and moves on from there as before";
}

TEST_F(UiFocus, TheRingShowsWhileTheKeysLeadAndTheMouseTakesItBack) {
    const UiEvents& ui = *engine.system<UiEvents>();
    input().pointerHover({1080, 600});
    EXPECT_EQ(ui.ringed(), nullptr) << "the mouse's hover is a tint, no ring";
    input().keyDown("Left");
    ASSERT_NE(ui.ringed(), nullptr);
    EXPECT_EQ(ui.ringed()->name(), "Play");
    input().pointerHover({1000, 100});
    EXPECT_EQ(ui.ringed(), nullptr);

    input().keyDown("Right");
    ASSERT_NE(ui.ringed(), nullptr);
    // A loading shade comes over the screen: the ring goes with the focus it covers.
    uiBox("LoadingShade", {640, 360}, {1280, 720}).add<Button>();
    EXPECT_EQ(ui.ringed(), nullptr);
}

// A settings card: switches at the ends of their rows over a wide button. Up from the button
// goes to the row just above, whose switch stands over the button's end, before the rows
// further up that lie more straight ahead.
TEST_F(UiPointer, UpFromAWideButtonGoesToTheSwitchJustAboveIt) {
    std::vector<std::string> journal;
    SceneObject& close = button("Close", {640, 577}, journal).object();
    close.get<UiRect>()->place({0.0f, 0.0f}, {640, 577}, {220, 60});
    const std::pair<const char*, float> rows[] = {
        {"Sound", 237.0f}, {"Music", 322.0f}, {"Vibration", 407.0f}, {"LowDetail", 492.0f}};
    for (const auto& [name, y] : rows) {
        uiBox(name, {785, y}, {100, 46}).add<Toggle>();
    }
    const UiEvents& ui = *engine.system<UiEvents>();
    std::vector<std::string> visited;
    for (const char* key : {"Up", "Up", "Up", "Up", "Up", "Down", "Down", "Down", "Down"}) {
        input().keyDown(key);
        visited.push_back(ui.focused() ? ui.focused()->name() : "none");
    }
    EXPECT_EQ(visited,
              (std::vector<std::string>{"Close", "LowDetail", "Vibration", "Music", "Sound",
                                        "Music", "Vibration", "LowDetail", "Close"}));
}

} // namespace
} // namespace throng::testing

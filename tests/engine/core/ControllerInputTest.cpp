// A controller through the engine's Input: the stick as a held pointer in the arena, as focus
// steps on a screen with buttons, and its buttons as the keys they stand for.
#include "engine/core/ControllerInput.hpp"

#include "engine/core/Input.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace throng {
namespace {

using Kind = Input::Event::Kind;
using Button = ControllerInput::Button;

const Vec2 kScreen{1280.0f, 720.0f};
const Vec2 kCentre = kScreen * 0.5f;
const float kReach = ControllerInput::kReach * 720.0f;

class Controller : public ::testing::Test {
  protected:
    Controller() {
        input.setObserver([this](const Input::Event& e) { heard.push_back(e); });
    }
    // One frame (a sixtieth of a second) with the stick at `stick`.
    void frame(Vec2 stick, bool navigating = false, bool pointerFree = true) {
        pad.setStick(stick);
        pad.update(ControllerInput::centreOf(kScreen), navigating, pointerFree, kFrame);
    }
    static constexpr float kFrame = 1.0f / 60.0f;
    std::vector<Kind> kinds() const {
        std::vector<Kind> k;
        for (const Input::Event& e : heard) {
            k.push_back(e.kind);
        }
        return k;
    }
    std::vector<std::string> keys() const {
        std::vector<std::string> k;
        for (const Input::Event& e : heard) {
            if (e.kind == Kind::Key) {
                k.push_back(e.key);
            }
        }
        return k;
    }
    Input input;
    ControllerInput pad{input};
    std::vector<Input::Event> heard;
};

TEST_F(Controller, TheStickHoldsThePointerAFixedWayFromTheCentreInItsDirection) {
    struct Case {
        const char* what;
        Vec2 stick;
        // Where the pointer is held, as a direction from the centre; none: not held.
        std::optional<Vec2> towards;
    };
    const float diagonal = std::sqrt(0.5f);
    const Case cases[] = {
        {"at rest", {0.0f, 0.0f}, std::nullopt},
        {"a worn stick's drift", {0.2f, -0.1f}, std::nullopt},
        {"just past the dead zone", {0.26f, 0.0f}, Vec2{1.0f, 0.0f}},
        {"pushed all the way up", {0.0f, -1.0f}, Vec2{0.0f, -1.0f}},
        {"half way to the lower left", {-0.4f, 0.4f}, Vec2{-diagonal, diagonal}},
        {"in the corner of its travel", {1.0f, 1.0f}, Vec2{diagonal, diagonal}},
    };
    for (const Case& c : cases) {
        Input fresh;
        ControllerInput stick(fresh);
        stick.setStick(c.stick);
        stick.update(ControllerInput::centreOf(kScreen), false, true, 0.0f);
        EXPECT_EQ(fresh.pointerHeld(), c.towards.has_value()) << c.what;
        EXPECT_EQ(stick.holding(), c.towards.has_value()) << c.what;
        if (c.towards) {
            const Vec2 expected = kCentre + *c.towards * kReach;
            EXPECT_NEAR(fresh.pointerPosition().x, expected.x, 0.01f) << c.what;
            EXPECT_NEAR(fresh.pointerPosition().y, expected.y, 0.01f) << c.what;
        }
    }
}

// The window aims from the crowd on screen along the camera's own axes: a view tilted down
// shortens the screen's "down", and a push still walks the crowd the way it points.
TEST_F(Controller, ThePushIsMappedThroughTheAimTheWindowGives) {
    const ControllerInput::Aim aim{{600.0f, 420.0f}, {200.0f, 10.0f}, {-20.0f, 150.0f}};
    pad.setStick({0.6f, 0.8f});
    pad.update(aim, false, true, 0.0f);
    EXPECT_NEAR(input.pointerPosition().x, 600.0f + 0.6f * 200.0f - 0.8f * 20.0f, 0.01f);
    EXPECT_NEAR(input.pointerPosition().y, 420.0f + 0.6f * 10.0f + 0.8f * 150.0f, 0.01f);
}

TEST_F(Controller, APushPressesTurningDragsAndLettingGoReleases) {
    frame({0.0f, -0.9f});
    frame({0.0f, -0.9f}); // held still: nothing new to say
    frame({0.9f, 0.0f});
    frame({0.1f, 0.0f}); // back inside the dead zone
    frame({0.0f, 0.0f});
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::PointerDown, Kind::PointerMove, Kind::PointerUp}));
    EXPECT_TRUE(input.pointerPressed());
    EXPECT_TRUE(input.pointerReleased());
    EXPECT_FALSE(pad.holding());
}

TEST_F(Controller, TheStickLeavesAPointerTheMouseHoldsAlone) {
    input.pointerDown({100.0f, 100.0f});
    heard.clear();
    frame({1.0f, 0.0f}, false, false);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(pad.holding());
}

TEST_F(Controller, OnAScreenWithButtonsTheStickStepsTheFocusOncePerPush) {
    frame({0.0f, 0.0f}, true);
    frame({0.5f, 0.0f}, true);  // not far enough for a step
    frame({0.7f, 0.2f}, true);  // right, mostly
    frame({1.0f, 0.0f}, true);  // still the same push
    frame({0.45f, 0.0f}, true); // easing off, not yet back
    frame({0.0f, 0.0f}, true);
    frame({-0.1f, 0.8f}, true); // down, mostly
    frame({0.0f, 0.0f}, true);
    frame({0.0f, -1.0f}, true);
    EXPECT_EQ(keys(), (std::vector<std::string>{"Right", "Down", "Up"}));
    EXPECT_FALSE(input.pointerHeldAnywhere()) << "no press on a screen of buttons";
}

// Held, a way is said again after the first delay and then at the steady rate, from the stick
// and the d-pad alike, until it is let go; a new way is said at once.
TEST_F(Controller, AHeldWayRepeatsAsAHeldKeyDoes) {
    const auto framesFor = [](float seconds) {
        return static_cast<int>(std::lround(seconds * 60.0f));
    };
    // Past the first delay and three steady steps, short of a fourth: said five times.
    const int held = framesFor(HeldRepeat::kFirstDelay + 3.5f * HeldRepeat::kInterval);
    frame({0.0f, 0.0f}, true);
    for (int i = 0; i < held; ++i) {
        frame({0.0f, 0.9f}, true);
    }
    EXPECT_EQ(keys(), std::vector<std::string>(5, "Down"));
    heard.clear();
    frame({0.9f, 0.0f}, true); // turned: the new way at once
    frame({0.0f, 0.0f}, true);
    EXPECT_EQ(keys(), std::vector<std::string>{"Right"});

    heard.clear();
    pad.buttonDown(Button::Left);
    for (int i = 0; i < held; ++i) {
        frame({0.0f, 0.0f}, true);
    }
    pad.buttonUp(Button::Left);
    for (int i = 0; i < held; ++i) {
        frame({0.0f, 0.0f}, true);
    }
    EXPECT_EQ(keys(), std::vector<std::string>(5, "Left")) << "the d-pad stops when let go";
}

TEST_F(Controller, AScreenOpeningMidSteerLetsGoWithoutTakingTheStickAsAStep) {
    frame({0.0f, 1.0f});
    ASSERT_TRUE(input.pointerHeld());
    frame({0.0f, 1.0f}, true); // the results come up under a pushed stick
    EXPECT_FALSE(input.pointerHeldAnywhere());
    EXPECT_TRUE(keys().empty());
    frame({0.0f, 0.0f}, true);
    frame({0.0f, 1.0f}, true);
    EXPECT_EQ(keys(), std::vector<std::string>{"Down"});
    frame({0.0f, 1.0f}); // the screen closed: the stick steers again
    EXPECT_TRUE(input.pointerHeld());
}

TEST_F(Controller, ButtonsAreTheKeysAKeyboardPlayerPresses) {
    for (Button b : {Button::A, Button::B, Button::Start, Button::Up, Button::Down, Button::Left,
                     Button::Right}) {
        pad.buttonDown(b);
    }
    EXPECT_EQ(keys(), (std::vector<std::string>{"Return", "Escape", "Escape", "Up", "Down", "Left",
                                                "Right"}));
}

TEST_F(Controller, AControllerThatGoesAwayLetsGoOfThePointer) {
    frame({-1.0f, 0.0f});
    pad.release();
    EXPECT_FALSE(input.pointerHeldAnywhere());
    pad.release();
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::PointerDown, Kind::PointerUp}));
}

} // namespace
} // namespace throng

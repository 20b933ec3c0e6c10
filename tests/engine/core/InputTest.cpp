// The feeding calls as a replay sees them: every event is heard in order, and a muted input
// takes only what a replay applies.
#include "engine/core/Input.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace throng {
namespace {

using Kind = Input::Event::Kind;

TEST(InputFeeds, TheObserverHearsEveryCallInOrderAndAppliedEventsActTheSame) {
    Input input;
    std::vector<Input::Event> heard;
    // The observer is handed a reference, so the list stores its own copy of each event.
    input.setObserver([&heard](const Input::Event& e) { heard.push_back(e); });
    input.pointerHover({1.0f, 2.0f});
    input.pointerDown({3.0f, 4.0f});
    input.pointerDown({5.0f, 6.0f}); // already held: a drag
    input.keyDown("Escape");
    input.pointerUp();
    const std::vector<Input::Event> expected = {
        {Kind::PointerHover, {1.0f, 2.0f}, {}},
        {Kind::PointerDown, {3.0f, 4.0f}, {}},
        {Kind::PointerDown, {5.0f, 6.0f}, {}},
        {Kind::Key, {}, "Escape"},
        {Kind::PointerUp, {}, {}},
    };
    EXPECT_EQ(heard, expected);

    // A second input gets the same events through apply instead of the live calls. The checks
    // compare the two inputs with each other, so they hold both paths equal without fixing what
    // either state must be.
    Input replayed;
    for (const Input::Event& e : expected) {
        replayed.apply(e);
    }
    EXPECT_EQ(replayed.pointerPosition(), input.pointerPosition());
    EXPECT_EQ(replayed.pointerPressed(), input.pointerPressed());
    EXPECT_EQ(replayed.pointerReleased(), input.pointerReleased());
    EXPECT_EQ(replayed.keyPressed("Escape"), input.keyPressed("Escape"));
}

TEST(InputFeeds, AMutedInputIgnoresTheHandButTakesWhatIsApplied) {
    Input input;
    int hooked = 0;
    // The hook counts the call, then returns false; the applied press below still ends up held
    // after that answer. The other two hooks stay empty.
    input.setPointerHooks({[&hooked](Vec2) { return ++hooked, false; }, {}, {}});
    input.muteLiveFeeds(true);
    input.pointerDown({9.0f, 9.0f});
    input.keyDown("Space");
    EXPECT_FALSE(input.pointerHeldAnywhere());
    EXPECT_FALSE(input.keyPressed("Space"));
    EXPECT_EQ(hooked, 0) << "the UI never hears a muted press";
    // An applied press passes the mute and still goes through the hook, so the count rises from 0
    // to 1.
    input.apply({Kind::PointerDown, {2.0f, 3.0f}, {}});
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), (Vec2{2.0f, 3.0f}));
    EXPECT_EQ(hooked, 1);
    // The hold begun by the applied press must outlast this call, since the mute drops live
    // releases as well as presses.
    input.pointerUp();
    EXPECT_TRUE(input.pointerHeldAnywhere()) << "a muted release is the hand's, not the replay's";
}

} // namespace
} // namespace throng

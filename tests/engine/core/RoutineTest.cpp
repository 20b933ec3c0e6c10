#include "tests/engine/core/EngineFixture.hpp"

#include <gtest/gtest.h>

namespace throng::testing {
namespace {

// A component whose routines write into a log of (frame, event) pairs.
class Ticker : public Component {
  public:
    std::vector<std::string> events;

    Routine every(float seconds, std::string label) {
        for (;;) {
            events.push_back(label + "@" + std::to_string(engine().time().frameCount));
            co_await WaitSeconds{seconds};
        }
    }
    // Waits, then starts a new copy of itself by name: the game's way of repeating.
    Routine chain() {
        events.push_back("chain@" + std::to_string(engine().time().frameCount));
        co_await WaitSeconds{0.5f};
        start(kChain);
    }
    static constexpr NamedRoutine<Ticker> kChain{"chain", &Ticker::chain};
    Routine nextFrame() {
        events.push_back("before@" + std::to_string(engine().time().frameCount));
        co_await WaitFrame{};
        events.push_back("after@" + std::to_string(engine().time().frameCount));
    }
    Routine endOfFrame(SceneObject* victim) {
        co_await WaitEndOfFrame{};
        events.push_back(std::string("eof victim ") + (victim->destroyPending() ? "pending" : "?"));
    }
};

void runFrames(Engine& engine, int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) {
        engine.frame(dt);
    }
}

TEST(Routines, StartRunsToTheFirstWaitAndResumesOnTime) {
    Engine engine;
    auto& t = engine.createObject("t").add<Ticker>();
    t.startRoutine("tick", t.every(0.25f, "tick"));
    EXPECT_EQ(t.events, (std::vector<std::string>{"tick@0"}));
    runFrames(engine, 5); // time 0.1 .. 0.5
    // 0.25 s after frame 0 is first reached at time 0.3 (frame 3); then 0.55 is not reached.
    EXPECT_EQ(t.events, (std::vector<std::string>{"tick@0", "tick@3"}));
}

TEST(Routines, StopByNameEndsEveryCopyEvenDuringAWait) {
    Engine engine;
    auto& t = engine.createObject("t").add<Ticker>();
    t.startRoutine("tick", t.every(0.1f, "a"));
    t.startRoutine("tick", t.every(0.1f, "b"));
    t.startRoutine("other", t.every(0.1f, "o"));
    EXPECT_EQ(t.runningRoutines("tick"), 2);
    t.stopRoutine("tick");
    EXPECT_EQ(t.runningRoutines("tick"), 0);
    EXPECT_EQ(t.runningRoutines("other"), 1);
    t.events.clear();
    runFrames(engine, 2);
    EXPECT_EQ(t.events, (std::vector<std::string>{"o@1", "o@2"}));
}

TEST(Routines, AChainRestartsItselfByName) {
    Engine engine;
    auto& t = engine.createObject("t").add<Ticker>();
    t.startRoutine("chain", t.chain());
    runFrames(engine, 12);
    EXPECT_EQ(t.events, (std::vector<std::string>{"chain@0", "chain@5", "chain@10"}));
    EXPECT_EQ(t.runningRoutines("chain"), 1);
    t.stopRoutine("chain");
    runFrames(engine, 10);
    EXPECT_EQ(t.events.size(), 3u);
}

// A base class's routine, bound once in the base, renewing itself on a derived component, and
// a second binding of the derived class beside it.
class Pulse : public Component {
  public:
    std::vector<std::string> beats;
    Routine Beat() {
        beats.push_back("beat@" + std::to_string(engine().time().frameCount));
        co_await WaitSeconds{0.25f};
        start(kBeat);
    }
    static constexpr NamedRoutine<Pulse> kBeat{"Beat", &Pulse::Beat};
};

class LoudPulse : public Pulse {
  public:
    Routine Echo() {
        beats.push_back("echo@" + std::to_string(engine().time().frameCount));
        co_await WaitSeconds{0.5f};
        start(kEcho);
    }
    static constexpr NamedRoutine<LoudPulse> kEcho{"Echo", &LoudPulse::Echo};
};

TEST(Routines, ABoundRoutineStartsRenewsAndStopsUnderItsOneName) {
    Engine engine;
    auto& p = engine.createObject("p").add<LoudPulse>();
    p.start(Pulse::kBeat);
    p.start(LoudPulse::kEcho);
    // The bound name is the one the string calls see.
    EXPECT_EQ(p.runningRoutines("Beat"), 1);
    EXPECT_EQ(p.running(LoudPulse::kEcho), 1);
    runFrames(engine, 6); // time 0.1 .. 0.6
    EXPECT_EQ(p.beats,
              (std::vector<std::string>{"beat@0", "echo@0", "beat@3", "echo@5", "beat@6"}));
    EXPECT_EQ(p.running(Pulse::kBeat), 1) << "each renewal replaces the pass that started it";

    p.stop(Pulse::kBeat);
    EXPECT_EQ(p.running(Pulse::kBeat), 0);
    EXPECT_EQ(p.running(LoudPulse::kEcho), 1);
    p.beats.clear();
    runFrames(engine, 5); // time 0.7 .. 1.1
    EXPECT_EQ(p.beats, (std::vector<std::string>{"echo@10"}));

    // Started twice, stopped once: a stop ends every copy of the name.
    p.start(Pulse::kBeat);
    p.start(Pulse::kBeat);
    EXPECT_EQ(p.running(Pulse::kBeat), 2);
    p.stop(Pulse::kBeat);
    EXPECT_EQ(p.runningRoutines("Beat"), 0);
}

TEST(Routines, WaitFrameResumesOnTheNextFrame) {
    Engine engine;
    auto& t = engine.createObject("t").add<Ticker>();
    engine.frame(0.1f);
    t.startRoutine("n", t.nextFrame());
    engine.frame(0.1f);
    EXPECT_EQ(t.events, (std::vector<std::string>{"before@1", "after@2"}));
}

TEST(Routines, EndOfFrameRunsBeforeDestructionTakesEffect) {
    Engine engine;
    auto& t = engine.createObject("t").add<Ticker>();
    SceneObject& victim = engine.createObject("victim");
    t.startRoutine("eof", t.endOfFrame(&victim));
    engine.destroy(victim);
    engine.frame(0.1f);
    EXPECT_EQ(t.events, (std::vector<std::string>{"eof victim pending"}));
}

TEST(Routines, EndWithTheirObjectButNotWhenOnlyTheComponentIsDisabled) {
    Engine engine;
    SceneObject& object = engine.createObject("t");
    auto& t = object.add<Ticker>();
    t.startRoutine("tick", t.every(0.1f, "x"));
    t.setEnabled(false);
    runFrames(engine, 2);
    EXPECT_EQ(t.events.size(), 3u); // a disabled component's routine goes on

    object.setActive(false);
    EXPECT_EQ(t.runningRoutines("tick"), 0); // deactivation ends them
    object.setActive(true);
    t.startRoutine("tick", t.every(0.1f, "y"));
    engine.destroy(object);
    engine.frame(0.1f);
    EXPECT_EQ(engine.routines().size(), 0u);
}

} // namespace
} // namespace throng::testing

namespace throng::testing {
namespace {

// A component that starts a routine from its own destruction hooks, as a farewell effect might.
class Farewell : public Component {
  public:
    int* resumed = nullptr;
    Routine wave() {
        co_await WaitSeconds{0.05f};
        ++*resumed;
    }
    void onDisable() override { startRoutine("wave", wave()); }
    void onDestroy() override { startRoutine("wave", wave()); }
};

TEST(Routines, OnesStartedByDestructionHooksEndWithTheComponent) {
    int resumed = 0;
    Engine engine;
    SceneObject& object = engine.createObject("leaving");
    object.add<Farewell>().resumed = &resumed;
    engine.destroy(object);
    engine.frame(0.1f);
    EXPECT_EQ(engine.routines().size(), 0u);
    engine.frame(0.1f);
    EXPECT_EQ(resumed, 0);
}

} // namespace
} // namespace throng::testing

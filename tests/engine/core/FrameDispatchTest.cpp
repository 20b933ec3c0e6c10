/*
 * Checks which components the engine visits in each pass of a frame, and in what order. Small
 * component classes override hooks in different ways and write "name:hook" to a journal, which the
 * tests compare with the expected sequence. Later tests destroy objects between frames and check
 * that the survivors' ticks, lookups and routines carry on undisturbed.
 */
#include "tests/engine/core/EngineFixture.hpp"

#include <gtest/gtest.h>

namespace throng::testing {
namespace {

// The frame loop visits only the components whose class has a hook for the pass; these cover
// the ways a class comes by one.
class Base : public Component {
  public:
    // Null until addNamed sets it, and note() does not check, so a class that notes its hooks must
    // be given a journal before the next frame.
    std::vector<std::string>* journal = nullptr;
    std::string name;
    void note(const char* hook) { journal->push_back(name + ":" + hook); }
};
class FrameOnly : public Base {
  public:
    void onFrame() override { note("frame"); }
};
class InheritsFrame : public FrameOnly {};
class PhysicsAndGui : public Base {
  public:
    void onPhysicsTick() override { note("physics"); }
    void onGui() override { note("gui"); }
};
class NoHooks : public Base {};
// The override is private here, yet the hook must still be detected and called.
class PrivateFrame : public Base {
    void onFrame() override { note("frame"); }
};
class Listener : public Base {
  public:
    void onTriggerEnter(Collider&) override {}
    void onCollisionEnter(Collider&) override {}
};
// Adds one hook to the two it inherits, so its mask must be the union of both classes' hooks.
class InheritsListening : public Listener {
    void onTriggerExit(Collider&) override {}
};

// The journal and name are set only after add() returns, so a hook run inside add() could not use
// note().
template <class T>
T& addNamed(SceneObject& o, std::vector<std::string>& journal, const std::string& name) {
    T& c = o.add<T>();
    c.journal = &journal;
    c.name = name;
    return c;
}

TEST(FrameDispatch, AClassHasTheHooksItOrAnyBaseBetweenOverrides) {
    using C = Component;
    EXPECT_EQ(C::hooksOf<NoHooks>(), 0);
    EXPECT_EQ(C::hooksOf<FrameOnly>(), C::kFrameHook);
    EXPECT_EQ(C::hooksOf<InheritsFrame>(), C::kFrameHook);
    EXPECT_EQ(C::hooksOf<PrivateFrame>(), C::kFrameHook);
    EXPECT_EQ(C::hooksOf<PhysicsAndGui>(), C::kPhysicsTickHook | C::kGuiHook);
    EXPECT_EQ(C::hooksOf<Listener>(), C::kTriggerEnterHook | C::kCollisionEnterHook);
    EXPECT_EQ(C::hooksOf<InheritsListening>(),
              C::kTriggerEnterHook | C::kTriggerExitHook | C::kCollisionEnterHook);
}

// The passes run physics, frame, then gui. Within a pass the order is that in which the components
// were added, not their objects: b1 comes before a2 although object a was made first.
TEST(FrameDispatch, EachPassReachesTheClassesWithItsHookInCreationOrder) {
    std::vector<std::string> journal;
    Engine engine;
    SceneObject& a = engine.createObject("a");
    SceneObject& b = engine.createObject("b");
    addNamed<PhysicsAndGui>(b, journal, "b1");
    addNamed<NoHooks>(a, journal, "a0");
    addNamed<FrameOnly>(a, journal, "a1");
    addNamed<InheritsFrame>(b, journal, "b2");
    addNamed<PhysicsAndGui>(a, journal, "a2");
    engine.frame(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"b1:physics", "a2:physics", "a1:frame", "b2:frame",
                                                 "b1:gui", "a2:gui"}));
}

// Objects going in every pattern (every other one, a run, the first and the last, children
// with their parents) leave the survivors ticking in their order, found and ranked as before.
TEST(FrameDispatch, SurvivorsOfEveryPatternOfDestructionKeepTheirOrder) {
    // Each list holds the indices of the objects to destroy; the empty one is the control, where
    // everything survives.
    const std::vector<std::vector<int>> patterns = {
        {0, 2, 4, 6, 8}, {3, 4, 5, 6}, {0, 9}, {1}, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {}};
    for (const auto& pattern : patterns) {
        std::vector<std::string> journal;
        Engine engine;
        std::vector<SceneObject*> objects;
        for (int i = 0; i < 10; ++i) {
            SceneObject& o = engine.createObject("o" + std::to_string(i));
            o.setTag(i % 2 == 0 ? "Even" : "Odd");
            addNamed<FrameOnly>(o, journal, std::to_string(i));
            // A child of its own, made later than every object, goes with it.
            objects.push_back(&o);
        }
        // A second loop, so that every child's component is newer than every parent's. The
        // children's ticks then follow all the parents' ticks instead of alternating with them.
        for (SceneObject* o : objects) {
            addNamed<FrameOnly>(engine.createObject("child", o), journal, "c" + o->name());
        }
        // One full frame with everything alive, so the objects are destroyed after they have
        // already been ticking.
        engine.frame(kFrame);
        // Destroyed from the highest index down, so requests arrive against creation order. The
        // pointers stay valid throughout, as nothing goes before the end of the next frame.
        for (auto it = pattern.rbegin(); it != pattern.rend(); ++it) {
            engine.destroy(objects[static_cast<std::size_t>(*it)]);
        }
        engine.frame(kFrame); // destruction takes effect at its end
        // Drops the ticks of the frames in which the doomed objects still ran.
        journal.clear();
        engine.frame(kFrame);

        std::vector<std::string> ticks, children, names, evens;
        for (int i = 0; i < 10; ++i) {
            if (std::find(pattern.begin(), pattern.end(), i) != pattern.end()) {
                continue;
            }
            ticks.push_back(std::to_string(i) + ":frame");
            children.push_back("co" + std::to_string(i) + ":frame");
            names.push_back("o" + std::to_string(i));
            if (i % 2 == 0) {
                evens.push_back("o" + std::to_string(i));
            }
        }
        // For pattern {0, 9} this is 1:frame to 8:frame, then co1:frame to co8:frame.
        ticks.insert(ticks.end(), children.begin(), children.end());
        EXPECT_EQ(journal, ticks);
        std::vector<std::string> found, foundEven;
        for (SceneObject* o : engine.allObjects()) {
            if (o->name() != "child") {
                found.push_back(o->name());
            }
        }
        // The children were given no tag, so unlike the list above this one needs no filtering.
        for (SceneObject* o : engine.findAllWithTag("Even")) {
            foundEven.push_back(o->name());
        }
        EXPECT_EQ(found, names);
        EXPECT_EQ(foundEven, evens);
        // Each survivor keeps its one child: pattern {0, 9} leaves 8 names and 16 objects.
        EXPECT_EQ(engine.objectCount(), 2 * names.size());
    }
}

// Renews its routine on every frame.
class Chain : public Component {
  public:
    int ticks = 0;
    Routine tick() {
        ++ticks;
        co_await WaitFrame{};
        // Starts its successor just before it ends, so the component's set of routines changes
        // while one of them is running.
        start(kTick);
    }
    // The name must match the "tick" the test passes to startRoutine, runningRoutines and
    // stopRoutine, or the renewed routine would not be found.
    static constexpr NamedRoutine<Chain> kTick{"tick", &Chain::tick};
};

// A component that never ran a routine goes without disturbing anyone else's routines.
TEST(FrameDispatch, RoutinesOfOthersRunOnWhenObjectsGo) {
    Engine engine;
    auto& kept = engine.createObject("kept").add<Chain>();
    auto& gone = engine.createObject("gone").add<Chain>();
    SceneObject& idle = engine.createObject("idle");
    idle.add<NoHooks>();
    kept.startRoutine("tick", kept.tick());
    gone.startRoutine("tick", gone.tick());
    engine.frame(kFrame);
    engine.destroy(idle);
    engine.destroy(gone.object());
    engine.frame(kFrame);
    // The routine of the destroyed object went with it, and only the kept one remains.
    EXPECT_EQ(engine.routines().size(), 1u);
    // Counting from here leaves out the ticks of the start and the earlier frames; each further
    // frame must add exactly one.
    const int before = kept.ticks;
    engine.frame(kFrame);
    engine.frame(kFrame);
    EXPECT_EQ(kept.ticks, before + 2);
    // Still one after several renewals, so finished routines do not pile up under the name.
    EXPECT_EQ(kept.runningRoutines("tick"), 1);
    kept.stopRoutine("tick");
    EXPECT_EQ(kept.runningRoutines("tick"), 0);
    EXPECT_EQ(engine.routines().size(), 0u);
}

} // namespace
} // namespace throng::testing

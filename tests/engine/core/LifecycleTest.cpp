#include "tests/engine/core/EngineFixture.hpp"

#include <gtest/gtest.h>

namespace throng::testing {
namespace {

TEST(Lifecycle, HooksRunInFrameOrder) {
    std::vector<std::string> journal; // outlives the engine, whose teardown still records
    Engine engine;
    SceneObject& object = engine.createObject("a");
    object.add<Recorder>(journal, "a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:create", "a:enable"}));
    journal.clear();

    engine.frame(0.02f); // exactly one physics tick
    EXPECT_EQ(journal, (std::vector<std::string>{"a:start", "a:physics", "a:frame", "a:gui"}));
    journal.clear();

    engine.frame(kFrame); // 0.0167 s: no physics tick is due yet
    EXPECT_EQ(journal, (std::vector<std::string>{"a:frame", "a:gui"}));
}

TEST(Lifecycle, BuildDefersCreationUntilFieldsAreSet) {
    struct Probe : Component {
        int value = 0;
        int seenAtCreate = -1;
        void onCreate() override { seenAtCreate = value; }
    };
    Engine engine;
    Probe* probe = engine.build([&] {
        auto& p = engine.createObject("p").add<Probe>();
        p.value = 7;
        return &p;
    });
    EXPECT_EQ(probe->seenAtCreate, 7);
}

TEST(Lifecycle, DisabledComponentAndInactiveObjectGetNoTicks) {
    std::vector<std::string> journal; // outlives the engine, whose teardown still records
    Engine engine;
    SceneObject& parent = engine.createObject("parent");
    SceneObject& child = engine.createObject("child", &parent);
    auto& onChild = child.add<Recorder>(journal, "c");
    auto& onParent = parent.add<Recorder>(journal, "p");
    engine.frame(kFrame);
    journal.clear();

    onParent.setEnabled(false);
    parent.setActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"p:disable", "c:disable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    journal.clear();
    engine.frame(kFrame);
    EXPECT_TRUE(journal.empty());

    parent.setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:enable"}));
    EXPECT_FALSE(onParent.isActiveAndEnabled());
    EXPECT_TRUE(onChild.isActiveAndEnabled());
}

TEST(Lifecycle, StartWaitsUntilTheObjectIsActive) {
    std::vector<std::string> journal; // outlives the engine, whose teardown still records
    Engine engine;
    SceneObject& hidden = engine.createObject("hidden");
    hidden.setActive(false);
    hidden.add<Recorder>(journal, "h");
    engine.frame(0.005f);
    EXPECT_EQ(journal, (std::vector<std::string>{"h:create"}));
    hidden.setActive(true);
    journal.clear();
    engine.frame(0.005f); // too short for a physics tick
    EXPECT_EQ(journal, (std::vector<std::string>{"h:start", "h:frame", "h:gui"}));
}

TEST(Lifecycle, ObjectsMadeDuringStartStartInTheSameFrame) {
    struct Spawner : Component {
        std::vector<std::string>* journal;
        void onStart() override { engine().createObject("spawned").add<Recorder>(*journal, "s"); }
    };
    std::vector<std::string> journal; // outlives the engine, whose teardown still records
    Engine engine;
    engine.createObject("spawner").add<Spawner>().journal = &journal;
    engine.frame(kFrame);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"s:create", "s:enable", "s:start", "s:frame", "s:gui"}));
}

TEST(Lifecycle, DestructionTakesEffectAtTheEndOfTheFrame) {
    struct Destroyer : Component {
        SceneObject* victim = nullptr;
        bool victimStillThereAfterCall = false;
        void onFrame() override {
            if (victim) {
                engine().destroy(*victim);
                victimStillThereAfterCall =
                    victim->parent() == nullptr && victim->childCount() == 1;
                victim = nullptr;
            }
        }
    };
    std::vector<std::string> journal; // outlives the engine, whose teardown still records
    Engine engine;
    SceneObject& victim = engine.createObject("victim");
    SceneObject& child = engine.createObject("child", &victim);
    child.add<Recorder>(journal, "c");
    Ref<SceneObject> victimRef = victim.ref();
    Ref<Recorder> childComponent(child.get<Recorder>());
    auto& destroyer = engine.createObject("destroyer").add<Destroyer>();
    destroyer.victim = &victim;
    engine.frame(kFrame);

    EXPECT_TRUE(destroyer.victimStillThereAfterCall);
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childComponent);
    EXPECT_EQ(engine.find("child"), nullptr);
    EXPECT_EQ(journal.back(), "c:destroy");
    // The child ticked in the frame of the call: destruction waited for the frame's end.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "c:frame"), journal.end());
}

TEST(Lifecycle, LookupsFollowCreationOrderAndActivity) {
    Engine engine;
    SceneObject& a = engine.createObject("crowd");
    SceneObject& b = engine.createObject("crowd");
    SceneObject& c = engine.createObject("other");
    c.setTag("GameController");
    a.setTag("GameController");
    b.setTag("GameController");
    EXPECT_EQ(engine.find("crowd"), &a);
    a.setActive(false);
    EXPECT_EQ(engine.find("crowd"), &b);
    EXPECT_EQ(engine.findAllWithTag("GameController"), (std::vector<SceneObject*>{&b, &c}));
    EXPECT_EQ(engine.allObjects().size(), 3u);
    EXPECT_EQ(engine.allObjects().front(), &a);
}

// Tag lists leave holes where objects go and take an older object back in its place: after
// many figures come and go, and some change tags, each list still reads as the objects that
// wear the tag now, in creation order.
TEST(Lifecycle, TagListsFollowCreationOrderThroughTurnover) {
    Engine engine;
    std::vector<SceneObject*> made;
    auto make = [&](const char* tag) {
        SceneObject& o = engine.createObject("figure");
        o.setTag(tag);
        made.push_back(&o);
    };
    for (int i = 0; i < 300; ++i) {
        make(i % 5 == 0 ? "Minion" : "Food");
    }
    for (std::size_t i = 0; i < made.size(); i += 3) {
        engine.destroy(made[i]);
    }
    engine.frame(kFrame);
    for (int i = 0; i < 40; ++i) {
        make("Food");
    }
    made[10]->setTag("Minion");
    made[11]->setTag("Other");
    made[11]->setTag("Food");
    made[301]->setActive(false);

    auto wearing = [&](const char* tag) {
        std::vector<SceneObject*> expected;
        for (SceneObject* o : engine.allObjects()) {
            if (o->tag() == tag && o->activeInHierarchy()) {
                expected.push_back(o);
            }
        }
        return expected;
    };
    for (const char* tag : {"Food", "Minion", "Other"}) {
        SCOPED_TRACE(tag);
        const std::vector<SceneObject*> expected = wearing(tag);
        EXPECT_EQ(engine.findAllWithTag(tag), expected);
        EXPECT_EQ(engine.findWithTag(tag), expected.empty() ? nullptr : expected.front());
    }
}

// What the parent lists as its children, in order, read both ways: as a range and by index.
void expectChildren(const SceneObject& parent, const std::vector<SceneObject*>& expected) {
    EXPECT_EQ(std::vector<SceneObject*>(parent.children().begin(), parent.children().end()),
              expected);
    ASSERT_EQ(parent.childCount(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(parent.child(i), expected[i]) << i;
    }
    EXPECT_EQ(parent.child(expected.size()), nullptr);
    if (!expected.empty()) {
        EXPECT_EQ(parent.children().front(), expected.front());
        EXPECT_EQ(parent.children().back(), expected.back());
    }
}

std::vector<SceneObject*> childrenByCreation(Engine& engine, const SceneObject& parent) {
    std::vector<SceneObject*> found;
    for (SceneObject* o : engine.allObjects()) {
        if (o->parent() == &parent) {
            found.push_back(o);
        }
    }
    return found;
}

// A parent's children keep their order when several go at once, also when one of them
// joined out of creation order.
TEST(Lifecycle, ChildrenKeepTheirOrderWhenSeveralGoAtOnce) {
    Engine engine;
    SceneObject& parent = engine.createObject("container");
    SceneObject& elsewhere = engine.createObject("elsewhere");
    std::vector<SceneObject*> children;
    for (int i = 0; i < 100; ++i) {
        children.push_back(&engine.createObject("child", &parent));
    }
    // An older object moved under the parent stands after a younger one.
    SceneObject& moved = engine.createObject("moved", &elsewhere);
    SceneObject& later = engine.createObject("later", &parent);
    engine.createObject("last", &parent);
    moved.setParent(&parent);
    for (int i : {0, 7, 8, 50, 99}) {
        engine.destroy(children[static_cast<std::size_t>(i)]);
    }
    engine.destroy(moved);
    engine.destroy(later);
    engine.frame(kFrame);

    expectChildren(parent, childrenByCreation(engine, parent));
    EXPECT_EQ(parent.childCount(), 96u);
    EXPECT_EQ(parent.children().back()->name(), "last");
}

// A big container's children come and go over many frames, the first and the last among them,
// some moved out and back in: its list always reads as the children that are there, in the
// order they joined, however many have gone since it was last tidied.
TEST(Lifecycle, AContainersChildrenReadTrueThroughManyLosses) {
    Engine engine;
    SceneObject& food = engine.createObject("LevelFood");
    SceneObject& elsewhere = engine.createObject("elsewhere");
    std::vector<SceneObject*> joined;
    for (int i = 0; i < 300; ++i) {
        joined.push_back(&engine.createObject("Food", &food));
    }
    Random& random = engine.random();
    for (int frame = 0; frame < 40; ++frame) {
        SCOPED_TRACE(frame);
        // Lose a few (the first and the last too), make as many, move one out and one in.
        for (int i = 0; i < 9; ++i) {
            const int at = i == 0   ? 0
                           : i == 1 ? static_cast<int>(joined.size()) - 1
                                    : random.range(0, static_cast<int>(joined.size()));
            engine.destroy(joined[static_cast<std::size_t>(at)]);
            joined.erase(joined.begin() + at);
            joined.push_back(&engine.createObject("Food", &food));
        }
        SceneObject* out = joined[static_cast<std::size_t>(random.range(0, 50))];
        out->setParent(&elsewhere);
        std::erase(joined, out);
        if (frame % 2 == 0) {
            out->setParent(&food);
            joined.push_back(out);
        }
        engine.frame(kFrame);
        expectChildren(food, joined);
    }
    // Everything goes at once but one.
    for (std::size_t i = 1; i < joined.size(); ++i) {
        engine.destroy(joined[i]);
    }
    engine.frame(kFrame);
    expectChildren(food, {joined.front()});
}

TEST(Lifecycle, ChildrenAreOrderedAndDetachKeepsWorldPlacement) {
    Engine engine;
    SceneObject& root = engine.createObject("root");
    root.transform().setPosition({10, 0, 0});
    SceneObject& first = engine.createObject("first", &root);
    SceneObject& second = engine.createObject("second", &root);
    first.transform().setLocalPosition({1, 2, 3});
    EXPECT_EQ(root.child(0), &first);
    EXPECT_EQ(root.child(1), &second);
    EXPECT_EQ(root.child(2), nullptr);
    EXPECT_EQ(root.childAt({0}), &first);
    EXPECT_EQ(root.childAt({0, 4}), nullptr);

    first.detach();
    EXPECT_EQ(root.childCount(), 1u);
    EXPECT_EQ(root.child(0), &second);
    EXPECT_EQ(first.parent(), nullptr);
    EXPECT_NEAR(first.transform().position().x, 11.0f, 1e-5f);
    EXPECT_NEAR(first.transform().position().z, 3.0f, 1e-5f);
}

} // namespace
} // namespace throng::testing

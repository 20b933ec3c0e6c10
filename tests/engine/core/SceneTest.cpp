/*
 * Checks how the engine fills itself from builders registered by name. A scene load runs a builder
 * and replaces the current objects except those marked to be kept, while a template builder makes
 * one object for each instantiate call. Loads take effect at different times: within the call, at
 * the next frame, or in the background once activation is allowed.
 */
#include "tests/engine/core/EngineFixture.hpp"

#include <gtest/gtest.h>

namespace throng::testing {
namespace {

// Each watcher keeps its own list, so a kept object's history carries on across loads while a
// newly built copy starts afresh.
struct SceneWatcher : Component {
    std::vector<std::string> loads;
    void onSceneLoaded(std::string_view name) override { loads.emplace_back(name); }
};

// The builders run on each load, so every load of Menu makes another keeper, even when a kept one
// is still alive.
void registerTwoScenes(Engine& engine) {
    engine.scenes().add("Menu", [](Engine& e) {
        e.createObject("menu object");
        e.createObject("keeper").add<SceneWatcher>();
    });
    engine.scenes().add("Level1", [](Engine& e) { e.createObject("level object"); });
}

TEST(Scenes, LoadReplacesObjectsButKeepsTheKeptOnes) {
    Engine engine;
    registerTwoScenes(engine);
    ASSERT_TRUE(engine.loadSceneNow("Menu"));
    EXPECT_EQ(engine.activeSceneName(), "Menu");
    SceneObject* keeper = engine.find("keeper");
    ASSERT_NE(keeper, nullptr);
    engine.keepAcrossLoads(*keeper);
    // A Ref turns false once its object is destroyed, so it can be tested after the swap, when a
    // plain pointer would dangle.
    Ref<SceneObject> menuObject = engine.find("menu object")->ref();

    ASSERT_TRUE(engine.loadScene("Level1"));
    EXPECT_EQ(engine.activeSceneName(), "Menu"); // swapped at the start of the next frame
    engine.frame(kFrame);
    EXPECT_EQ(engine.activeSceneName(), "Level1");
    EXPECT_FALSE(menuObject);
    EXPECT_NE(engine.find("level object"), nullptr);
    // Fatal on mismatch, because the next check dereferences the kept pointer.
    ASSERT_EQ(engine.find("keeper"), keeper);
    // The kept object heard its own scene load too.
    EXPECT_EQ(keeper->get<SceneWatcher>()->loads, (std::vector<std::string>{"Menu", "Level1"}));

    // Back to the menu: its new keeper copy arrives beside the kept one.
    engine.loadScene("Menu");
    engine.frame(kFrame);
    // Two objects now share this name, and the lookup must give the older, kept one.
    EXPECT_EQ(engine.find("keeper"), keeper);
    EXPECT_EQ(keeper->get<SceneWatcher>()->loads,
              (std::vector<std::string>{"Menu", "Level1", "Menu"}));
    int keepers = 0;
    for (SceneObject* o : engine.allObjects()) {
        keepers += o->name() == "keeper";
    }
    EXPECT_EQ(keepers, 2);
    EXPECT_FALSE(engine.loadScene("Nowhere"));
}

TEST(Scenes, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    Engine engine;
    registerTwoScenes(engine);
    engine.loadSceneNow("Menu");
    auto load = engine.loadSceneAsync("Level1");
    ASSERT_TRUE(load);
    // Cleared before any frame runs, so the load cannot activate during the loop below.
    load->allowActivation = false;
    float last = load->progress();
    EXPECT_EQ(last, 0.0f);
    for (int i = 0; i < 20; ++i) {
        engine.frame(kFrame);
        EXPECT_GE(load->progress(), last);
        last = load->progress();
    }
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(engine.activeSceneName(), "Menu");

    load->allowActivation = true;
    // Allowing activation is only a flag; this frame does the swap and takes progress from 0.9 to
    // 1.
    engine.frame(kFrame);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(engine.activeSceneName(), "Level1");
}

TEST(Templates, CopiesAtAWorldPlacementOrTheirOwnLocalOne) {
    Engine engine;
    // The explicit reference return type matters: without it the lambda would return the object by
    // value.
    engine.templates().add("MiniCircle", [](Engine& e) -> SceneObject& {
        SceneObject& ring = e.createObject("MiniCircle");
        ring.transform().setLocalPosition({0, 0.05f, 0});
        return ring;
    });
    SceneObject& minion = engine.createObject("minion");
    minion.transform().setPosition({5, 0, 5});

    // With a parent, the template's own local position is kept: the minion at (5, 0, 5) plus (0,
    // 0.05, 0) puts the ring at x 5, y 0.05.
    SceneObject* ring = engine.instantiate(Template{"MiniCircle"}, &minion);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->parent(), &minion);
    EXPECT_NEAR(ring->transform().position().y, 0.05f, 1e-6f);
    EXPECT_NEAR(ring->transform().position().x, 5.0f, 1e-6f);

    const Quat turned = lookRotation({1, 0, 0});
    // A given world position replaces the template's own offset, so y is 2 and not 2.05.
    SceneObject* loose = engine.instantiate(Template{"MiniCircle"}, {1, 2, 3}, turned);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->parent(), nullptr);
    EXPECT_NEAR(glm::length(loose->transform().position() - Vec3{1, 2, 3}), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::length(loose->transform().forward() - Vec3{1, 0, 0}), 0.0f, 1e-5f);

    // Capture is turned on before the failing call so that its message can be looked up
    // afterwards.
    engine.log().capture(true);
    EXPECT_EQ(engine.instantiate(Template{"Nope"}), nullptr);
    EXPECT_TRUE(engine.log().contains("missing template \"Nope\""));
}

} // namespace
} // namespace throng::testing

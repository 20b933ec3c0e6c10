#include "arena/WalkableFloor.hpp"

#include "arena/EmptyScript.hpp"
#include "engine/core/Engine.hpp"
#include "engine/navigation/NavigationWorld.hpp"
#include "engine/physics/Collider.hpp"
#include "tests/game/support/TestWorld.hpp"

#include <gtest/gtest.h>

namespace throng::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A 24 x 24 floor with a wide pool in its middle, and its navigation mesh.
struct Arena {
    TestFolder folder;
    std::unique_ptr<Engine> engine = makeTestEngine(folder.path(), Backends::PhysicsAndNavigation);

    Arena() {
        engine->build([&] {
            addFloor(*engine, Vec2{12.0f, 12.0f});
            SceneObject& pool = engine->createObject("Pool");
            auto& box = pool.add<BoxCollider>();
            box.size = Vec3{10.0f, 1.0f, 10.0f};
        });
        engine->system<NavigationWorld>()->rebuild();
    }
    bool onFloor(Vec3 p) const { return engine->system<NavigationWorld>()->isOnNavMesh(p, 0.05f); }
};

TEST(WalkableFloor, PointsOffTheFloorComeBackToItKeepingTheirHeight) {
    Arena arena;
    const Vec3 from{-9.0f, 0.0f, -9.0f};
    const struct {
        Vec3 point;
        const char* what;
    } cases[] = {{{2.0f, 0.0f, -9.0f}, "on the floor"},
                 {{12.8f, 0.0f, 3.0f}, "just past the edge"},
                 {{40.0f, 0.0f, -30.0f}, "far past the corner"},
                 {{0.0f, 0.0f, 0.0f}, "in the pool's middle"},
                 {{-60.0f, 0.0f, 80.0f}, "far off, away from `from`"}};
    for (const auto& c : cases) {
        const Vec3 got = walkablePoint(*arena.engine, c.point, from);
        EXPECT_TRUE(arena.onFloor(got)) << c.what;
        EXPECT_EQ(got.y, c.point.y) << c.what;
    }
    EXPECT_EQ(walkablePoint(*arena.engine, Vec3{2.0f, 0.0f, -9.0f}, from),
              (Vec3{2.0f, 0.0f, -9.0f}));
    const Vec3 raised = walkablePoint(*arena.engine, Vec3{40.0f, 1.5f, 0.0f}, from);
    EXPECT_FLOAT_EQ(raised.y, 1.5f);
}

TEST(DriftingPoint, StaysOnTheWalkableFloorAndComesBackWhenPushedPastTheEdge) {
    Arena arena;
    SceneObject& marker = arena.engine->createObject("Marker");
    marker.transform().setPosition(Vec3{10.0f, 0.0f, 10.0f}); // a corner: most draws fall off
    auto& drift = marker.add<EmptyScript>();
    int offFloor = 0;
    for (int i = 0; i < 60 * 60; ++i) {
        arena.engine->frame(kFrame);
        offFloor += !arena.onFloor(marker.transform().position());
        EXPECT_TRUE(arena.onFloor(drift.RandomPoint)) << "frame " << i;
        if (i == 1800) {
            // A crowd in flight pushes its marker well past the edge.
            marker.transform().setPosition(Vec3{30.0f, 0.0f, -5.0f});
        }
    }
    EXPECT_EQ(offFloor, 0);
}

// A point that has come to rest asks the floor again once the floor itself changes: a new
// obstacle built where it stands puts it off the rebuilt mesh, and it moves back onto it.
TEST(DriftingPoint, AtRestMovesOffAnObstacleBuiltUnderIt) {
    Arena arena;
    SceneObject& marker = arena.engine->createObject("Marker");
    marker.transform().setPosition(Vec3{-9.0f, 0.0f, -9.0f});
    auto& drift = marker.add<EmptyScript>();
    arena.engine->frame(kFrame);
    // Held at rest: the goal is where it stands, and every draw of a new one is undone.
    for (int i = 0; i < 10; ++i) {
        drift.RandomPoint = marker.transform().position();
        arena.engine->frame(kFrame);
    }
    const Vec3 rest = marker.transform().position();
    ASSERT_TRUE(arena.onFloor(rest));
    arena.engine->build([&] {
        SceneObject& crate = arena.engine->createObject("Crate");
        crate.transform().setPosition(Vec3{rest.x, 0.0f, rest.z});
        crate.add<BoxCollider>().size = Vec3{4.0f, 1.0f, 4.0f};
    });
    arena.engine->system<NavigationWorld>()->rebuild();
    ASSERT_FALSE(arena.onFloor(rest));
    drift.RandomPoint = rest;
    arena.engine->frame(kFrame);
    EXPECT_TRUE(arena.onFloor(marker.transform().position()));
}

} // namespace
} // namespace throng::testing

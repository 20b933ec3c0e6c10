#include "arena/ArenaBounds.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/physics/Ground.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "tests/game/support/TestWorld.hpp"

#include <gtest/gtest.h>

namespace throng::testing {
namespace {

// A 10 x 10 floor with its bounds, and one body that runs for the edge.
struct Runner {
    TestFolder folder;
    std::unique_ptr<Engine> engine = makeTestEngine(folder.path(), Backends::Physics);
    Rigidbody* body = nullptr;

    explicit Runner(const std::string& tag) {
        engine->build([&] {
            addFloor(*engine, Vec2{5.0f, 5.0f}).add<ArenaBounds>();
            SceneObject& root = engine->createObject("Crowd");
            root.setTag(tag);
            body = &root.add<Rigidbody>();
            root.add<SphereCollider>().setRadius(0.4f);
        });
        body->setVelocity(Vec3{10.0f, 0.0f, 1.0f});
    }
    Vec3 position() const { return body->object().transform().position(); }
    void run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kTick) {
            engine->frame(kTick);
        }
    }
};

TEST(ArenaBounds, ACrowdSteeredPastTheEdgeStaysOnTheFloorAndSlidesAlongIt) {
    Runner crowd("GameController");
    crowd.run(1.0f);
    EXPECT_LE(crowd.position().x, 4.5f + 0.2f); // at most one tick's run beyond the margin
    EXPECT_GT(crowd.position().x, 4.0f);
    EXPECT_EQ(crowd.body->velocity().x, 0.0f);
    // Along the edge it still moves.
    EXPECT_GT(crowd.position().z, 0.5f);
    EXPECT_FLOAT_EQ(crowd.body->velocity().z, 1.0f);
}

TEST(ArenaBounds, EveryFigureIsHeldAndNothingElse) {
    // Minions and food walk through the fences once they have touched them.
    for (const char* tag : {"GameController", "Minion", "Food"}) {
        Runner figure(tag);
        figure.run(1.0f);
        EXPECT_LE(figure.position().x, 4.7f) << tag;
        EXPECT_EQ(figure.body->velocity().x, 0.0f) << tag;
    }
    Runner prop("Untagged");
    prop.run(1.0f);
    EXPECT_GT(prop.position().x, 8.0f);
}

} // namespace
} // namespace throng::testing

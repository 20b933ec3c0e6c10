#include "engine/core/Camera.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "hud/Mass.hpp"
#include "tests/game/crowd/CrowdFixture.hpp"

#include <glm/gtx/norm.hpp>

namespace throng::testing {
namespace {

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_LT(glm::length(actual - expected), tolerance)
        << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected ("
        << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Where the hand's ray meets the floor, the way the controller sees it.
Vec3 floorPointUnder(const Camera& camera, Vec3 world) {
    const Vec3 screen = camera.worldToScreenPoint(world);
    const Ray ray = camera.screenPointToRay(Vec2{screen.x, screen.y});
    return ray.at(-ray.origin.y / ray.direction.y);
}

class Steering : public CrowdFixture {
  protected:
    void SetUp() override {
        spawnPlayer();
        frame();
    }
};

TEST_F(Steering, LeaderHeadsForTheTouchedPointAtFullSpeed) {
    const Vec3 target{4.0f, 0.0f, 8.0f};
    const Vec3 p = floorPointUnder(*crowd->cam, target);
    touch(target);
    frame();
    const Vec3 leader = crowdRoot->transform().position();
    expectNear(leaderBody().velocity(), unit(p - leader) * crowd->speed, 0.05f);
    EXPECT_FALSE(crowd->TipUI->activeSelf());
    const Vec3 facing = crowd->mainminion->transform().forward();
    expectNear(Vec3{facing.x, 0.0f, facing.z}, unit(Vec3{p.x - leader.x, 0.0f, p.z - leader.z}),
               0.01f);
}

// Rings are triggers as tall as they are wide; the hand's ray passes through every one of them
// to the floor, however they lie.
TEST_F(Steering, TheRayPassesThroughRingsToTheFloor) {
    const Vec3 target{4.0f, 0.0f, 8.0f};
    const Vec3 p = floorPointUnder(*crowd->cam, target);
    const Vec3 camera = crowd->cam->transform().position();
    const struct {
        const char* what;
        float ownRadius;
        Vec3 ringAt;
        float ringRadius;
    } cases[] = {
        {"own ring of radius 9 around the leader", 9.0f, Vec3{0.0f}, 0.0f},
        {"another crowd's ring around the camera", 1.5f, Vec3{camera.x, 0.0f, camera.z}, 12.0f},
        {"another crowd's ring between camera and floor", 1.5f, (camera + p) * 0.5f, 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        crowd->Circle->get<CapsuleCollider>()->setRadius(c.ownRadius);
        SceneObject* ring = nullptr;
        if (c.ringRadius > 0.0f) {
            ring = &engine->createObject("OtherRing");
            ring->transform().setPosition(Vec3{c.ringAt.x, 0.02f, c.ringAt.z});
            auto& reach = ring->add<CapsuleCollider>();
            reach.setRadius(c.ringRadius);
            reach.setTrigger(true);
        }
        frame(); // the radius and the new ring reach the physics
        touch(target);
        frame();
        const Vec3 leader = crowdRoot->transform().position();
        expectNear(leaderBody().velocity(), unit(p - leader) * crowd->speed, 0.05f);
        letGo();
        frame();
        if (ring) {
            engine->destroy(*ring);
        }
    }
}

// The touched point lies below a leader standing on a raised spot, above one in a dip: the
// figures turn toward it about the vertical axis only and stay upright.
TEST_F(Steering, FiguresSteeredTowardAPointAboveOrBelowStayUpright) {
    std::vector<SceneObject*> minions{&addMinionAt(Vec3{1.0f, 0.0f, 0.0f}),
                                      &addMinionAt(Vec3{-1.0f, 0.0f, 1.0f})};
    for (const float height : {4.0f, -4.0f}) {
        SCOPED_TRACE(height);
        crowdRoot->transform().setPosition(Vec3{0.0f, height, 0.0f});
        for (SceneObject* m : minions) {
            const Vec3 at = m->transform().position();
            m->transform().setPosition(Vec3{at.x, height, at.z});
        }
        touch(Vec3{4.0f, 0.0f, 8.0f});
        frame();
        for (SceneObject* figure : {crowd->mainminion.get(), minions[0], minions[1]}) {
            const Vec3 up = figure->transform().rotation() * Vec3{0.0f, 1.0f, 0.0f};
            EXPECT_NEAR(up.y, 1.0f, 1e-4f) << figure->name();
        }
        letGo();
        frame();
    }
}

TEST_F(Steering, MinionsAtTheFollowRadiusRunAfterTheLeaderAndTheRestWalkOn) {
    struct Case {
        Vec3 at;
        bool straggler;
    };
    // Exactly mass * 0.25 away counts as a straggler: the test is strictly less.
    const Case cases[] = {{{3.0f, 0.0f, 0.0f}, true},
                          {{0.0f, 0.0f, -3.0f}, true},
                          {{-2.9f, 0.0f, 0.0f}, false},
                          {{0.0f, 0.0f, 2.0f}, false},
                          {{6.0f, 0.0f, -6.0f}, true}};
    std::vector<SceneObject*> minions;
    for (const Case& c : cases) {
        minions.push_back(&addMinionAt(c.at));
    }
    frame(); // the third gain's size-up
    // A follow radius of exactly 3 units.
    crowd->mass = 12;
    const Vec3 target{0.0f, 0.0f, 10.0f};
    const Vec3 p = floorPointUnder(*crowd->cam, target);
    touch(target);
    frame();

    const Vec3 figure = crowd->mainminion->transform().position();
    for (std::size_t i = 0; i < minions.size(); ++i) {
        SCOPED_TRACE(i);
        const Vec3 at = minions[i]->transform().position();
        const Vec3 expected = cases[i].straggler ? unit(figure - at) * crowd->speed * 1.25f
                                                 : unit(p - at) * crowd->speed * 0.5f;
        expectNear(bodyOf(*minions[i]).velocity(), expected, 0.05f);
        EXPECT_FALSE(bodyOf(*minions[i]).isKinematic());
    }
    EXPECT_EQ(crowdRoot->get<Mass>()->mass, 5);
}

TEST_F(Steering, LettingGoStopsLeaderAndMinionsAtOnce) {
    SceneObject& near = addMinionAt(Vec3{1.5f, 0.0f, 0.0f});
    SceneObject& far = addMinionAt(Vec3{-5.0f, 0.0f, -5.0f});
    touch(Vec3{0.0f, 0.0f, 10.0f});
    run(0.3f);
    ASSERT_GT(glm::length(leaderBody().velocity()), 0.0f);

    letGo();
    frame();
    EXPECT_EQ(leaderBody().velocity(), Vec3{0.0f});
    for (SceneObject* minion : {&near, &far}) {
        EXPECT_EQ(bodyOf(*minion).velocity(), Vec3{0.0f});
        EXPECT_TRUE(bodyOf(*minion).isKinematic());
    }
    const Vec3 restingAt = crowdRoot->transform().position();
    run(0.3f);
    expectNear(crowdRoot->transform().position(), restingAt);

    // The next touch sets them walking again.
    touch(Vec3{0.0f, 0.0f, 10.0f});
    frame();
    EXPECT_FALSE(bodyOf(near).isKinematic());
    EXPECT_GT(glm::length(bodyOf(far).velocity()), 0.0f);
}

TEST_F(Steering, HoldingTheHandLeadsTheCrowdAcrossTheArenaWithTheCamera) {
    SceneObject& minion = addMinionAt(Vec3{1.0f, 0.0f, -1.0f});
    const Vec3 cameraStart = crowd->cam->transform().position();
    const Vec3 target{0.0f, 0.0f, 12.0f};
    // Hold the hand on one arena point while the camera moves on with the crowd.
    for (int i = 0; i < 60; ++i) {
        touch(target);
        frame();
    }
    const Vec3 leader = crowdRoot->transform().position();
    EXPECT_GT(leader.z, 4.0f);
    EXPECT_NEAR(leader.x, 0.0f, 0.5f);
    EXPECT_GT(crowd->cam->transform().position().z - cameraStart.z, 4.0f);
    // The straggler ran after the leader and keeps close to it.
    EXPECT_GT(minion.transform().position().z, 2.0f);
    EXPECT_LT(distance(minion.transform().position(), leader), 2.5f);
}

TEST_F(Steering, AHandOverTheSkyChangesNothing) {
    touch(Vec3{0.0f, 0.0f, 6.0f});
    frame();
    const Vec3 heading = leaderBody().velocity();
    ASSERT_GT(glm::length(heading), 0.0f);
    letGo();
    // The top edge of the screen looks over the end of the floor.
    engine->input().pointerDown(Vec2{640.0f, 0.0f});
    frame();
    // Letting go took a frame without a hand on it; holding the sky leaves the stop as it was.
    EXPECT_EQ(leaderBody().velocity(), heading);
}

} // namespace
} // namespace throng::testing

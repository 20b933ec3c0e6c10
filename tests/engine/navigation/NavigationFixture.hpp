#pragma once
#include "engine/core/Engine.hpp"
#include "engine/navigation/NavAgent.hpp"
#include "engine/navigation/NavigationWorld.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Ground.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"

#include <gtest/gtest.h>
#include <string>

namespace throng::testing {

inline constexpr float kNavFrame = 1.0f / 60.0f;

// A 20 by 20 arena with a wall across its middle: 1 wide (x) and 10 long (z), so that a walk
// from the west half to the east half goes round one of its ends.
class NavigationTest : public ::testing::Test {
  protected:
    Engine engine;
    PhysicsWorld& physics = installPhysics(engine);
    NavigationWorld& navigation = installNavigation(engine);

    void SetUp() override {
        engine.scenes().add("Arena", [](Engine& e) {
            SceneObject& floor = e.createObject("floor");
            floor.add<Ground>().halfExtents = Vec2{10.0f, 10.0f};
            SceneObject& wall = e.createObject("wall");
            wall.transform().setPosition(Vec3{0.0f, 0.5f, 0.0f});
            wall.add<BoxCollider>().size = Vec3{1.0f, 1.0f, 10.0f};
        });
        ASSERT_TRUE(engine.loadSceneNow("Arena"));
    }

    NavAgent& agent(const std::string& name, Vec3 at, NavAgent::Steering steering) {
        SceneObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        NavAgent& a = o.add<NavAgent>();
        a.steering = steering;
        return a;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.frame(kNavFrame);
        }
    }

    static bool insideWall(Vec3 p) { return std::abs(p.x) < 0.5f && std::abs(p.z) < 5.0f; }
};

inline const char* steeringName(NavAgent::Steering s) {
    return s == NavAgent::Steering::Crowd ? "crowd steering" : "simple steering";
}

} // namespace throng::testing

#include "engine/core/Camera.hpp"
#include "engine/physics/Ground.hpp"
#include "tests/engine/physics/PhysicsFixture.hpp"

namespace throng::testing {
namespace {

class RaycastTest : public PhysicsTest {
  protected:
    void SetUp() override {
        engine.setScreenSize(Vec2{800.0f, 600.0f});
        SceneObject& floor = object("floor", Vec3{0.0f});
        floor.add<Ground>().halfExtents = Vec2{20.0f, 20.0f};
        // The player's camera: 10 above the arena, looking straight down (its top toward +z).
        SceneObject& eye = object("camera", Vec3{0.0f, 10.0f, 0.0f});
        eye.transform().setRotation(lookRotation(Vec3{0.0f, -1.0f, 0.0f}, kForward));
        camera = &eye.add<Camera>();
    }

    std::optional<RaycastHit> touch(Vec2 screen, float maxDistance = 1e9f) {
        return physics.raycast(camera->screenPointToRay(screen), maxDistance);
    }

    Camera* camera = nullptr;
    const Vec2 middle{400.0f, 300.0f};
};

TEST_F(RaycastTest, HitsTheFloorUnderTheTouchedPoint) {
    const auto hit = touch(middle);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, nullptr);
    EXPECT_NEAR(hit->point.x, 0.0f, 1e-3f);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 0.0f, 1e-3f);
    EXPECT_NEAR(hit->distance, 10.0f - camera->nearPlane, 1e-3f) << "from the near plane";

    // Away from the middle the hit moves the same way on the floor as on the screen.
    const auto right = touch(Vec2{600.0f, 300.0f});
    ASSERT_TRUE(right);
    EXPECT_GT(std::abs(right->point.x), 1.0f);
    EXPECT_NEAR(right->point.z, 0.0f, 1e-3f);

    // Beyond the floor's edge, or beyond the distance asked for, there is nothing.
    EXPECT_FALSE(physics.raycast(Ray{Vec3{0.0f, 10.0f, 0.0f}, unit(Vec3{10.0f, -1.0f, 0.0f})}));
    EXPECT_FALSE(touch(middle, 9.0f));
}

TEST_F(RaycastTest, NearestColliderWinsTriggersIncluded) {
    // A low box under the touched point and a taller ring (a trigger) around it.
    SceneObject& crate = object("crate", Vec3{0.0f, 0.5f, 0.0f});
    crate.add<BoxCollider>();
    auto hit = touch(middle);
    ASSERT_TRUE(hit && hit->collider);
    EXPECT_EQ(&hit->collider->object(), &crate);
    EXPECT_NEAR(hit->point.y, 1.0f, 1e-3f) << "the top of the crate";

    SceneObject& ring = object("ring", Vec3{0.0f, 0.0f, 0.0f});
    auto& capsule = shape<CapsuleCollider>(ring, 2.0f, true);
    capsule.height = 4.0f;
    hit = touch(middle);
    ASSERT_TRUE(hit && hit->collider);
    EXPECT_EQ(&hit->collider->object(), &ring);
    EXPECT_NEAR(hit->point.y, 2.0f, 1e-3f);
    // Asked to pass through triggers, the ray finds the crate inside the ring.
    hit = physics.raycast(camera->screenPointToRay(middle), 100.0f, false);
    ASSERT_TRUE(hit && hit->collider);
    EXPECT_EQ(&hit->collider->object(), &crate);

    // A slanted ray that passes over the crate meets the ring's side first.
    hit = physics.raycast(Ray{Vec3{-10.0f, 1.5f, 0.0f}, unit(Vec3{1.0f, -0.1f, 0.0f})});
    ASSERT_TRUE(hit && hit->collider);
    EXPECT_EQ(&hit->collider->object(), &ring);
    EXPECT_NEAR(hit->point.x, -2.0f, 0.05f);

    // Switched off, the ring is not hit; the crate is again.
    capsule.setEnabled(false);
    hit = touch(middle);
    ASSERT_TRUE(hit && hit->collider);
    EXPECT_EQ(&hit->collider->object(), &crate);
    crate.setActive(false);
    hit = touch(middle);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, nullptr);
}

} // namespace
} // namespace throng::testing

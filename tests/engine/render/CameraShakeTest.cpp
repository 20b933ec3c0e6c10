/*
 * Samples a shake at times the test passes in, so no clock or frame loop is involved. The angles
 * must stay small while the shake lasts and be exactly zero before and after it. Applying the
 * shake to a render list must turn the view about an unmoved eye.
 */
#include "engine/render/CameraShake.hpp"

#include "engine/render/RenderList.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace throng {
namespace {

RenderList lookingAtTheArena() {
    RenderList list;
    list.view = glm::lookAt(Vec3{0.0f, 20.0f, -15.0f}, Vec3{0.0f}, Vec3{0.0f, 1.0f, 0.0f});
    return list;
}

Vec3 eye(const Mat4& view) {
    // A view matrix maps world to camera, so the fourth column of its inverse is the camera's
    // place in the world.
    return Vec3{glm::inverse(view)[3]};
}

TEST(CameraShake, TremblesOnlyForAQuarterOfASecondAfterItStarts) {
    CameraShake shake;
    EXPECT_EQ(shake.angles(0.0), Vec2{0.0f}) << "nothing before the first shake";
    shake.start(10.0);
    float largest = 0.0f;
    for (double t = 10.0; t < 10.0 + CameraShake::kSeconds; t += 0.01) {
        const Vec2 a = shake.angles(t);
        // A single sample could catch the tremble near zero, so visibility is judged by the
        // largest angle over the whole shake.
        largest = std::max({largest, std::abs(a.x), std::abs(a.y)});
        EXPECT_LT(std::abs(a.x), 0.02f);
        EXPECT_LT(std::abs(a.y), 0.02f);
    }
    EXPECT_GT(largest, 0.004f) << "a shake that cannot be seen";
    EXPECT_EQ(shake.angles(10.0 + CameraShake::kSeconds), Vec2{0.0f});
    EXPECT_EQ(shake.angles(9.0), Vec2{0.0f}) << "a shake does not reach back in time";
    shake.start(20.0);
    EXPECT_TRUE(shake.active(20.1)) << "a new vibration starts a new shake";
}

TEST(CameraShake, TurnsTheDrawnViewWithoutMovingTheCamera) {
    CameraShake shake;
    shake.start(0.0);
    RenderList still = lookingAtTheArena();
    RenderList shaken = lookingAtTheArena();
    shake.apply(shaken, 0.03);
    EXPECT_NE(shaken.view, still.view);
    const Vec3 moved = eye(shaken.view) - eye(still.view);
    EXPECT_LT(glm::length(moved), 1e-4f);
    // Billboards keep facing the view that is drawn.
    const Mat4 drawn = glm::inverse(shaken.view);
    EXPECT_LT(glm::length(shaken.cameraRight - Vec3{drawn[0]}), 1e-5f);

    RenderList after = lookingAtTheArena();
    shake.apply(after, 1.0);
    // Exact equality: once the shake is over, not even rounding may alter the view.
    EXPECT_EQ(after.view, still.view);
}

} // namespace
} // namespace throng

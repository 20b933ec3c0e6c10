/*
 * Derives a fading pitch and yaw purely from the time since the shake began, then turns a render
 * list's already filled-in view by them; a second call on that list would add the turn again.
 */
#include "engine/render/CameraShake.hpp"

#include "engine/render/RenderList.hpp"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace throng {

namespace {
// Under a degree: seen, not sickening, at any camera distance.
constexpr float kYaw = 0.010f;
constexpr float kPitch = 0.007f;
constexpr float kTwoPi = 6.2831853f;
} // namespace

Vec2 CameraShake::angles(double now) const {
    // active() also holds for a `now` before the start, where fade would exceed 1.
    if (!active(now) || now < startedAt_) {
        return Vec2{0.0f};
    }
    const float t = static_cast<float>(now - startedAt_);
    const float fade = 1.0f - t / static_cast<float>(kSeconds);
    // Halfway, at 0.125 s, fade is 0.5 and strength 0.25.
    const float strength = fade * fade;
    return {kPitch * strength * std::cos(kTwoPi * 17.0f * t),
            kYaw * strength * std::sin(kTwoPi * 23.0f * t + 0.5f)};
}

void CameraShake::apply(RenderList& list, double now) const {
    const Vec2 a = angles(now);
    if (a.x == 0.0f && a.y == 0.0f) {
        return;
    }
    Mat4 turn = glm::rotate(Mat4{1.0f}, a.x, Vec3{1.0f, 0.0f, 0.0f});
    turn = glm::rotate(turn, a.y, Vec3{0.0f, 1.0f, 0.0f});
    // Multiplying on the left turns about the camera's axes, not the world's.
    list.view = turn * list.view;
    // Billboards face the view that is drawn.
    const Mat4 toWorld = glm::inverse(list.view);
    list.cameraRight = Vec3{toWorld[0]};
    list.cameraUp = Vec3{toWorld[1]};
}

} // namespace throng

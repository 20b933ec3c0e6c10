#pragma once
// Vector and rotation helpers shared by the engine and the game, over GLM.

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace throng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kWorldUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};

// v divided by its length, or zero when the length is 0.00001 or less.
Vec3 unit(Vec3 v);

// a + (b - a) * t with t clamped to 0..1.
Vec3 lerp(Vec3 a, Vec3 b, float t);

// Normalised linear interpolation of rotations, t clamped to 0..1, taking the short way round.
Quat lerp(Quat a, Quat b, float t);

// The rotation whose forward axis (+z) points along `direction` with `up` as its up axis.
// A zero direction gives the identity rotation.
Quat lookRotation(Vec3 direction, Vec3 up = kWorldUp);

// Euler angles in degrees, applied in the order z, x, y (roll, pitch, yaw), as a rotation.
Quat fromEulerDegrees(Vec3 degrees);
Vec3 toEulerDegrees(Quat q);

float distance(Vec3 a, Vec3 b);

} // namespace throng

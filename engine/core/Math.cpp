/*
 * Builds rotations from directions and angles and reads the angles back, with a fallback where a
 * length or an angle would be undefined. Rotations are blended or composed as quaternions, then
 * normalised, so rounding does not build up in the results.
 */
#include "engine/core/Math.hpp"

#include <algorithm>
#include <cmath>

namespace throng {

Vec3 unit(Vec3 v) {
    const float length = glm::length(v);
    if (length <= 0.00001f) {
        return Vec3{0.0f};
    }
    return v / length;
}

Vec3 lerp(Vec3 a, Vec3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

Quat lerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // A quaternion and its negative are the same rotation; a negative dot product means the mix
    // would go the long way round.
    if (glm::dot(a, b) < 0.0f) {
        b = -b;
    }
    const Quat mixed{a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                     a.z + (b.z - a.z) * t};
    const float length = glm::length(mixed);
    return length > 0.0f ? mixed / length : Quat{1.0f, 0.0f, 0.0f, 0.0f};
}

Quat lookRotation(Vec3 direction, Vec3 up) {
    const Vec3 forward = unit(direction);
    if (forward == Vec3{0.0f}) {
        return Quat{1.0f, 0.0f, 0.0f, 0.0f};
    }
    Vec3 right = glm::cross(up, forward);
    if (glm::length(right) <= 0.00001f) {
        // Looking straight along `up`: any right axis perpendicular to it will do.
        right = glm::cross(Vec3{1.0f, 0.0f, 0.0f}, forward);
        if (glm::length(right) <= 0.00001f) {
            right = glm::cross(Vec3{0.0f, 0.0f, 1.0f}, forward);
        }
    }
    right = glm::normalize(right);
    const Vec3 trueUp = glm::cross(forward, right);
    const glm::mat3 basis{right, trueUp, forward};
    return glm::normalize(glm::quat_cast(basis));
}

Quat fromEulerDegrees(Vec3 degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = glm::angleAxis(r.x, Vec3{1, 0, 0});
    const Quat qy = glm::angleAxis(r.y, Vec3{0, 1, 0});
    const Quat qz = glm::angleAxis(r.z, Vec3{0, 0, 1});
    return glm::normalize(qy * qx * qz);
}

Vec3 toEulerDegrees(Quat q) {
    // Inverse of fromEulerDegrees (yaw * pitch * roll); angles in 0..360 for the yaw and roll.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Column-major: m[col][row].
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    // Near 90 degrees of pitch, yaw and roll turn about the same axis and cannot be told apart.
    // Roll then stays 0 and yaw carries both: pitch 90, yaw 30, roll 10 reads back as 90, 20, 0,
    // the same rotation.
    if (std::abs(sinPitch) < 0.99999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        yaw = std::atan2(-m[0][2], m[0][0]);
    }
    auto wrap = [](float degrees) {
        float d = std::fmod(degrees, 360.0f);
        return d < 0.0f ? d + 360.0f : d;
    };
    // Pitch is wrapped too, so -30 comes back as 330.
    return {wrap(glm::degrees(pitch)), wrap(glm::degrees(yaw)), wrap(glm::degrees(roll))};
}

float distance(Vec3 a, Vec3 b) {
    return glm::length(a - b);
}

} // namespace throng

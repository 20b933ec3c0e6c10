/*
 * Sets the object's angles once, at start, from the clock's time of day, and logs the height
 * value.
 */
#include "dressing/RealTimeLight.hpp"

#include "engine/core/Clock.hpp"
#include "engine/core/Engine.hpp"

#include <cmath>
#include <string>

namespace throng {

namespace {

constexpr float kQuarterTurn = 1.5708f;
constexpr std::int64_t kSecondsPerDay = 86400;

float secondsSinceMidnight(std::int64_t localTicks) {
    const std::int64_t seconds = localTicks / Clock::kTicksPerSecond;
    // The second modulo brings times before tick zero into range: -1 second becomes 86399.
    return static_cast<float>(((seconds % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay);
}

} // namespace

float RealTimeLight::heightAt(std::int64_t localTicks) {
    const float t = secondsSinceMidnight(localTicks);
    return std::abs(std::sin((t - 43200.0f) / 43200.0f * kQuarterTurn));
}

Vec3 RealTimeLight::anglesAt(std::int64_t localTicks) {
    const float t = secondsSinceMidnight(localTicks);
    const float e = heightAt(localTicks);
    const float w = std::sin(t / 86400.0f * kQuarterTurn);
    // Noon gives height 0 and pitch 70, midnight about 1 and 20; the yaw follows a quarter sine,
    // so by noon it is already near 255 degrees.
    return Vec3{70.0f - 50.0f * e, 360.0f * w, 0.0f};
}

void RealTimeLight::onStart() {
    const std::int64_t now = engine().clock().nowTicks();
    transform().setEulerAngles(anglesAt(now));
    engine().log().write(std::to_string(heightAt(now)));
}

} // namespace throng

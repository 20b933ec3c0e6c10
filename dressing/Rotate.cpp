/*
 * Adds to its own stored yaw by frame time, reading the transform only at start.
 */
#include "dressing/Rotate.hpp"

#include "engine/core/Engine.hpp"

namespace throng {

void Rotate::onStart() {
    angle = transform().eulerAngles();
}

void Rotate::onFrame() {
    angle.y += engine().time().deltaTime * kDegreesPerSecond;
    transform().setEulerAngles(angle);
}

} // namespace throng

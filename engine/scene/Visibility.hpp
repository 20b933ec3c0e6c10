#pragma once
#include "engine/core/Math.hpp"

namespace throng {

class Camera;
class Component;

// A sphere round everything a renderer may draw: the unit shapes fit inside the box from -0.5
// to 0.5, so the sphere's radius is half the box diagonal at the object's largest scale.
struct Bounds {
    Vec3 center{0.0f};
    float radius = 0.0f;
};

Bounds rendererBounds(const Component& renderer);
// Bounds of a unit shape placed by a world matrix.
Bounds boundsOf(const Mat4& localToWorld);

// A camera's view volume, worked out once so that many bounds can be tested cheaply.
struct ViewVolume {
    Mat4 view{1.0f};
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    float tanX = 1.0f;
    float tanY = 1.0f;
    static ViewVolume of(const Camera& camera);
    // Whether any part of the sphere lies between the near and far planes and the four sides.
    bool overlaps(const Bounds& bounds) const;
};

// The renderer culls with the same test.
bool sphereInView(const Camera& camera, const Bounds& bounds);

} // namespace throng

#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace throng {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
    Vec3 at(float distance) const { return origin + direction * distance; }
};

// A perspective camera looking along its object's forward axis. The renderer draws with the
// same projection that the conversions below use.
class Camera : public Component {
  public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    Vec4 clearColor{0.45f, 0.7f, 0.95f, 1.0f};

    // The scene's main camera: the first active, enabled camera on an object tagged
    // "MainCamera", else the first active, enabled camera; none when there is none.
    static Camera* main(Engine& engine);

    Mat4 view() const;
    Mat4 projection() const;
    // Screen point (pixels from the top-left, y down) to a world ray from the camera.
    Ray screenPointToRay(Vec2 screen) const;
    // World point to screen pixels; z is the distance in front of the camera (negative when
    // behind it).
    Vec3 worldToScreenPoint(Vec3 world) const;
    // Screen point at `depth` in front of the camera to a world point.
    Vec3 screenToWorldPoint(Vec3 screenAndDepth) const;
    float aspect() const;
};

} // namespace throng

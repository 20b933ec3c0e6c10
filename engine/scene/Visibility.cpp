/*
 * Decides whether an object can be seen by wrapping it in a sphere and testing that sphere against
 * a camera's view volume. The volume is derived once from the camera and can then be reused for
 * many spheres. isVisible ties the two together by trying the engine's cameras until one passes.
 */
#include "engine/scene/Visibility.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/MeshRenderer.hpp"

#include <algorithm>
#include <cmath>

namespace throng {

namespace {
constexpr float kHalfDiagonal = 0.8660254f; // sqrt(3) / 2
}

Bounds boundsOf(const Mat4& m) {
    // The lengths of the first three columns are the scales along the axes, and the fourth column
    // is the position.
    const float sx = glm::length(Vec3(m[0]));
    const float sy = glm::length(Vec3(m[1]));
    const float sz = glm::length(Vec3(m[2]));
    return {Vec3(m[3]), kHalfDiagonal * std::max({sx, sy, sz})};
}

Bounds rendererBounds(const Component& renderer) {
    const Transform& t = renderer.transform();
    // A mirrored object has negative scale, so the absolute value keeps the radius positive.
    const Vec3 s = glm::abs(t.lossyScale());
    return {t.position(), kHalfDiagonal * std::max({s.x, s.y, s.z})};
}

ViewVolume ViewVolume::of(const Camera& camera) {
    ViewVolume v;
    v.view = camera.view();
    v.nearPlane = camera.nearPlane;
    v.farPlane = camera.farPlane;
    v.tanY = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    v.tanX = v.tanY * camera.aspect();
    return v;
}

bool ViewVolume::overlaps(const Bounds& bounds) const {
    const Vec3 v = Vec3(view * Vec4(bounds.center, 1.0f));
    const float depth = -v.z; // GL view space looks down -z
    const float r = bounds.radius;
    // The sphere is rejected only when it lies wholly before the near plane or beyond the far one.
    if (depth + r < nearPlane || depth - r > farPlane) {
        return false;
    }
    // Distances to the side planes, which pass through the eye.
    const float nx = std::sqrt(1.0f + tanX * tanX);
    const float ny = std::sqrt(1.0f + tanY * tanY);
    // Each side passes while the centre is at most r outside it. With tanX 1, depth 10 and x 12,
    // the distance is 2 / 1.414 = 1.41, so a radius of 1.5 still overlaps.
    return (v.x - tanX * depth) / nx <= r && (-v.x - tanX * depth) / nx <= r &&
           (v.y - tanY * depth) / ny <= r && (-v.y - tanY * depth) / ny <= r;
}

bool sphereInView(const Camera& camera, const Bounds& bounds) {
    return ViewVolume::of(camera).overlaps(bounds);
}

bool isVisible(const Component& renderer) {
    if (!renderer.isActiveAndEnabled() || renderer.object().destroyPending()) {
        return false;
    }
    const Bounds bounds = rendererBounds(renderer);
    for (const Camera* camera : renderer.engine().cameras()) {
        const SceneObject& object = camera->object();
        if (object.activeInHierarchy() && !object.destroyPending() && camera->enabled() &&
            sphereInView(*camera, bounds)) {
            return true;
        }
    }
    return false;
}

} // namespace throng

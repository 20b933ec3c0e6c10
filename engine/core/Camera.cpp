#include "engine/core/Camera.hpp"

#include "engine/core/Engine.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace throng {

Camera* Camera::main(Engine& engine) {
    Camera* fallback = nullptr;
    for (Camera* camera : engine.cameras()) {
        const SceneObject& object = camera->object();
        if (!object.activeInHierarchy() || object.destroyPending() || !camera->enabled()) {
            continue;
        }
        if (object.compareTag("MainCamera")) {
            return camera;
        }
        if (!fallback) {
            fallback = camera;
        }
    }
    return fallback;
}

float Camera::aspect() const {
    const Vec2 size = engine().screenSize();
    return size.y > 0.0f ? size.x / size.y : 1.0f;
}

Mat4 Camera::view() const {
    // Our objects are left-handed (+x right, +y up, +z forward, as a player sees them); GL's
    // view space looks down -z, so the camera's z axis is flipped. The flip mirrors triangle
    // winding, which the renderer accounts for.
    const Transform& t = transform();
    const Mat4 rigid = glm::translate(Mat4{1.0f}, t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(Mat4{1.0f}, Vec3{1.0f, 1.0f, -1.0f}) * glm::inverse(rigid);
}

Mat4 Camera::projection() const {
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearPlane, farPlane);
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    const Vec2 size = engine().screenSize();
    const float ndcX = size.x > 0.0f ? 2.0f * screen.x / size.x - 1.0f : 0.0f;
    const float ndcY = size.y > 0.0f ? 1.0f - 2.0f * screen.y / size.y : 0.0f;
    const Mat4 inverse = glm::inverse(projection() * view());
    Vec4 nearPoint = inverse * Vec4(ndcX, ndcY, -1.0f, 1.0f);
    Vec4 farPoint = inverse * Vec4(ndcX, ndcY, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    Ray ray;
    ray.origin = Vec3(nearPoint);
    ray.direction = unit(Vec3(farPoint) - Vec3(nearPoint));
    return ray;
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Vec2 size = engine().screenSize();
    const Vec4 clip = projection() * view() * Vec4(world, 1.0f);
    const float depth = glm::dot(world - transform().position(), transform().forward());
    if (clip.w == 0.0f) {
        return {0.0f, 0.0f, depth};
    }
    const Vec3 ndc = Vec3(clip) / clip.w;
    return {(ndc.x + 1.0f) * 0.5f * size.x, (1.0f - ndc.y) * 0.5f * size.y, depth};
}

Vec3 Camera::screenToWorldPoint(Vec3 screenAndDepth) const {
    const Ray ray = screenPointToRay(Vec2(screenAndDepth));
    // Depth is measured from the camera along its view axis, not from the near plane along
    // the ray.
    const float along = glm::dot(ray.direction, transform().forward());
    const float reach = along > 0.0f ? screenAndDepth.z / along : screenAndDepth.z;
    return transform().position() + ray.direction * reach;
}

} // namespace throng

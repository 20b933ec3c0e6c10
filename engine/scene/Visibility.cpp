#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/MeshRenderer.hpp"

namespace throng {

bool isVisible(const Component& renderer) {
    if (!renderer.isActiveAndEnabled()) {
        return false;
    }
    Camera* camera = Camera::main(renderer.engine());
    if (!camera) {
        return false;
    }
    const Vec3 screen = camera->worldToScreenPoint(renderer.transform().position());
    const Vec2 size = renderer.engine().screenSize();
    return screen.z > camera->nearPlane && screen.z < camera->farPlane && screen.x >= 0.0f &&
           screen.y >= 0.0f && screen.x <= size.x && screen.y <= size.y;
}

} // namespace throng

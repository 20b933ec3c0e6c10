/*
 * Paints the clear colour of main cameras, searching by tag only while the remembered one is gone
 * or inactive.
 */
#include "dressing/ArenaSky.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"

namespace throng {

void ArenaSky::onFrame() {
    if (Camera* current = dressed_.get(); current && current->object().activeInHierarchy()) {
        return;
    }
    dressed_ = {};
    for (SceneObject* object : engine().findAllWithTag("MainCamera")) {
        if (Camera* camera = object->get<Camera>()) {
            camera->clearColor = color;
            // With several tagged cameras, the last one painted is remembered.
            dressed_ = refTo(camera);
        }
    }
}

} // namespace throng

#include "dressing/SimpleLight.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/MeshRenderer.hpp"

namespace throng {

void SimpleLight::onStart() {
    Light* light = object().get<Light>();
    // With no presets the light keeps the colour it was given.
    if (!light || LightPresets.empty()) {
        return;
    }
    Engine& e = engine();
    e.random().reseed(e.clock().seedFromNow());
    const int i = e.random().range(0, static_cast<int>(LightPresets.size()));
    light->color = LightPresets[static_cast<std::size_t>(i)];
}

} // namespace throng

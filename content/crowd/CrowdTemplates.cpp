#include "content/Scenes.hpp"
#include "engine/core/Engine.hpp"

namespace throng {

void registerCrowdTemplates(Engine& /*engine*/) {}

} // namespace throng

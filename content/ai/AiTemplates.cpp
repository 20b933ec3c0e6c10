#include "content/Scenes.hpp"
#include "engine/core/Engine.hpp"

namespace throng {

void registerAiTemplates(Engine& /*engine*/) {}

} // namespace throng

#include "content/Scenes.hpp"
#include "engine/core/Engine.hpp"

namespace throng {

void registerArenaTemplates(Engine& /*engine*/) {}

} // namespace throng

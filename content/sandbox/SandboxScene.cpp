#include "content/Scenes.hpp"
#include "engine/core/Engine.hpp"

namespace throng {

void registerSandboxScene(Engine& /*engine*/) {}

} // namespace throng

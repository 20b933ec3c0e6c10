#include "content/Scenes.hpp"
#include "engine/core/Engine.hpp"

namespace throng {

void registerLevels(Engine& /*engine*/) {}

} // namespace throng

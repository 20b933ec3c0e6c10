#include "content/Scenes.hpp"
#include "engine/core/Engine.hpp"

namespace throng {

void registerCatalogue(Engine& /*engine*/) {}

} // namespace throng

#include "content/Content.hpp"

#include "content/Scenes.hpp"

namespace throng {

void registerContent(Engine& engine) {
    registerMenuScene(engine);
}

} // namespace throng

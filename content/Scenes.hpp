#pragma once

namespace throng {
class Engine;

// One function per scene (or family of scenes); each registers its builders.
void registerMenuScene(Engine& engine);

} // namespace throng

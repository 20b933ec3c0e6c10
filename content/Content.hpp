#pragma once

namespace throng {
class Engine;

// Registers every scene and object template of the game with the engine.
void registerContent(Engine& engine);

} // namespace throng

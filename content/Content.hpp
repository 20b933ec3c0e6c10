#pragma once
#include <filesystem>

namespace throng {
class Engine;

// Registers every scene and object template of the game with the engine; the levels read
// their files from `contentFolder` (see app/ContentFolder.hpp for how the game finds it).
void registerContent(Engine& engine, const std::filesystem::path& contentFolder);

} // namespace throng

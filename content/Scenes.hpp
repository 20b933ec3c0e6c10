#pragma once
#include <filesystem>

namespace throng {
class Engine;

// Each function registers one family of scenes or templates; registerContent calls them all.
void registerCatalogue(Engine& engine);      // skins, effects, weapons, icons
void registerCrowdTemplates(Engine& engine); // "PlayerPrefab/Player", "MiniCircle", ...
void registerArenaTemplates(Engine& engine); // food, pick-ups, markers
void registerAiTemplates(Engine& engine);    // the AI crowds and their marker point
void registerMenuScene(Engine& engine, const std::filesystem::path& contentFolder); // "Menu"
// "Level1".."Level9", read from the level files in `contentFolder` at every load.
void registerLevels(Engine& engine, const std::filesystem::path& contentFolder);
void registerSandboxScene(Engine& engine); // "Sandbox", the engine's own check scene

} // namespace throng

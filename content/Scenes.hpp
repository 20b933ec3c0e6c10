#pragma once

namespace throng {
class Engine;

// Each function registers one family of scenes or templates; registerContent calls them all.
void registerCatalogue(Engine& engine);      // skins, effects, weapons, icons
void registerCrowdTemplates(Engine& engine); // "PlayerPrefab/Player", "MiniCircle", ...
void registerArenaTemplates(Engine& engine); // food, pick-ups, markers
void registerAiTemplates(Engine& engine);    // the AI crowds and their marker point
void registerMenuScene(Engine& engine);      // "Menu"
void registerLevels(Engine& engine);         // "Level1".."Level9"
void registerSandboxScene(Engine& engine);   // "Sandbox", the engine's own check scene

} // namespace throng

#pragma once
// The pieces of the player's crowd template, built in their own files.

namespace throng {
class Engine;
class GameController;
class SceneObject;

// The camera that looks down at the crowd from behind, under the crowd root, with the HUD.
SceneObject& buildPlayerCamera(Engine& engine, SceneObject& root, GameController& controller);
// The HUD under `camera`: the in-game panel, the leaderboard column and the results panel.
void buildPlayerHud(Engine& engine, SceneObject& camera, GameController& controller);
// The leader holder's seven authored children: model point, invisible look, four power
// effects and the shadow spot (left with nothing to draw: the renderer lays the blob).
void buildLeaderChildren(Engine& engine, SceneObject& holder, GameController& controller);

} // namespace throng

#pragma once
// The HUD's end-of-match panels: the revive offer (inside the in-game panel), the results
// screen and the reward wheel, each with the component that runs it.

namespace throng {

class DeathStats;
class Engine;
class GameController;
class SceneObject;

// The second chance offer under the in-game panel `game`, hidden; `slots` is the leaderboard
// column it takes down when it shows.
SceneObject& buildSecondChancePanel(Engine& engine, SceneObject& game, SceneObject& slots);
// The results panel with its DeathStats, hidden.
SceneObject& buildResultsPanel(Engine& engine, SceneObject& hud, GameController& controller);
// The reward wheel panel with its FortuneWheelManager, hidden.
SceneObject& buildWheelPanel(Engine& engine, SceneObject& hud);
// The wheel's continue button leaves the way the results screen does.
void linkWheelToResults(SceneObject& wheel, DeathStats& stats);

} // namespace throng

#pragma once
// Pieces every crowd template has, the player's and the AI crowds' alike.

namespace throng {
class Engine;
class SceneObject;

// The ring "Circle" under the crowd root: a capsule trigger of `radius` that is the crowd's
// reach (where food is eaten and other crowds are met), and under it the ring picture that
// follows the trigger's width. The trigger has no body of its own, so what it touches reaches
// the controller on the root through the root's body.
SceneObject& buildCrowdRing(Engine& engine, SceneObject& root, float radius);

// The crown shown over a crowd while it leads the leaderboard; starts hidden.
SceneObject& buildCrowdMedal(Engine& engine, SceneObject& parent);

} // namespace throng

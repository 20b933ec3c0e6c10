#pragma once

namespace throng {
class Engine;
class SceneObject;

// A fresh player's crowd at the origin: the crowd root with its controller, badge and the
// leader's rigid body; child 0 the leader holder, child 1 the minion container, then the ring,
// the camera with the HUD, and the leader's medal.
SceneObject& buildPlayerCrowd(Engine& engine);

} // namespace throng

#pragma once

namespace throng {

class AdsMain;
class Engine;
class SceneObject;

// A reward button's press: the ad SDK is asked for a rewarded video (when there is an ad
// manager) and the loading circle on `camera` turns while the video is fetched, so the player
// sees at once that something is on its way. A camera without a circle, or none, shows
// nothing. The screen keeps its own note of what the press waits for.
void requestRewardedVideo(AdsMain* ads, SceneObject* camera);
// The same with the circle on the engine's main camera.
void requestRewardedVideo(AdsMain* ads, Engine& engine);

} // namespace throng

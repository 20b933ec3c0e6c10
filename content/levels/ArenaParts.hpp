#pragma once
// The templates the arenas are populated with, built in their own files.

namespace throng {

class Engine;
class SceneObject;

// Template paths the levels use.
inline constexpr const char* kFoodTemplate = "Food/Human";
inline constexpr const char* kSkeletonTemplate = "SkeletonMinion";
// The four pick-ups, by the power they will grant (speed, growth, shrink, invisibility).
inline constexpr const char* kPickupTemplates[4] = {"Bonus/Speed", "Bonus/Growth", "Bonus/Shrink",
                                                    "Bonus/Invisible"};

// The marker over a pick-up: an arrowhead pointing up, turned by the marker toward its target.
inline constexpr const char* kPickupMarkerTexture = "ui/marker";

SceneObject& buildFoodHuman(Engine& engine);
SceneObject& buildSkeletonMinion(Engine& engine);
SceneObject& buildPickup(Engine& engine, int power);
void registerPickupMarker(Engine& engine);

} // namespace throng

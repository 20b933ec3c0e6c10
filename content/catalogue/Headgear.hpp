#pragma once
#include "content/catalogue/SkinLooks.hpp"
#include "engine/core/Math.hpp"

namespace throng {

class Engine;
class SceneObject;

// Where a head sits: the centre and radius of its sphere, in the parent's space.
struct HeadFrame {
    Vec3 centre{0.0f};
    float radius = 0.2f;
};

// Dresses a head with at most `budget` parts: a minion wears only the first, most telling
// ones.
void addHeadgear(Engine& engine, SceneObject& parent, const HeadFrame& head, const SkinLook& look,
                 int budget);
// Headgear that hides the face, so no eyes are drawn on it.
bool coversFace(Headgear headgear);

// Where a torso sits above its body pivot.
struct TorsoFrame {
    float length = 0.7f;
    float width = 0.48f;
    float depth = 0.32f;
};

// The skin's extra on the torso (belt, cape, tank...). The beard goes on the head instead.
void addTorsoExtra(Engine& engine, SceneObject& body, const TorsoFrame& torso,
                   const SkinLook& look);
void addBeard(Engine& engine, SceneObject& head, const HeadFrame& frame, Color color);

} // namespace throng

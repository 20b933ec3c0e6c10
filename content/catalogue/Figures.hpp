#pragma once
// Figures built from primitives. A leader figure's bones, by child index from its root:
//   0 "Legs" -> "LegL", "LegR"
//   1 "Body" -> 0 "Head", 1 "ArmL", 2 "Torso", 3 "ArmR" -> 0 "RightHand" (weapon point)
// so the weapon point is children 1, 3, 0. Bones are empty pivots at unit scale; the shapes
// hang beneath them. A minion figure is only "Body" -> "Mesh", "Head" (its own sphere) and up
// to three headgear parts, as there are hundreds of them on an arena.

#include "content/catalogue/SkinLooks.hpp"

namespace throng {

class Engine;
class SceneObject;

// Root named "<Name>_Leader", with an Animator.
SceneObject& buildLeaderFigure(Engine& engine, const SkinLook& look);
// Root named "<Name>_Minion", with an Animator.
SceneObject& buildMinionFigure(Engine& engine, const SkinLook& look);

} // namespace throng

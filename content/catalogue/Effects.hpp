#pragma once
// The 14 aura effects, by item index: looping particle streams with a glow at the feet.
// Child 0 of every effect is its second stream (the showcase scales it with the root), child 1
// the glow.

#include <array>
#include <cstddef>

namespace throng {

class Engine;
class SceneObject;

inline constexpr std::size_t kEffectCount = 14;

const std::array<const char*, kEffectCount>& effectNames();
SceneObject& buildEffect(Engine& engine, std::size_t index);

} // namespace throng

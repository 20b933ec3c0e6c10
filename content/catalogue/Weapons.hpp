#pragma once
// The 16 hand-held props, by item index. Each is built along +y from the grip at its root, so
// the hand's weapon point decides how it is held.

#include <array>
#include <cstddef>

namespace throng {

class Engine;
class SceneObject;

inline constexpr std::size_t kWeaponCount = 16;

const std::array<const char*, kWeaponCount>& weaponNames();
SceneObject& buildWeapon(Engine& engine, std::size_t index);

} // namespace throng

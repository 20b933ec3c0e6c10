#pragma once
#include "content/catalogue/SkinLooks.hpp"
#include "engine/scene/TextureLibrary.hpp"

namespace throng {

// A round leaderboard portrait of the skin: head and shoulders in its colours and headgear.
Pixels paintSkinIcon(const SkinLook& look);

} // namespace throng

#pragma once
#include "engine/core/Component.hpp"
#include "engine/scene/Texture.hpp"

namespace throng {

// The colour a skin gives the crowd that wears it, carried on the skin's leader figure: the
// crowd's ring, its minions' rings and the bursts where it gains minions take it on, so each
// crowd reads as one colour across the arena.
class CrowdColour : public Component {
  public:
    Color color{1.0f};
};

} // namespace throng

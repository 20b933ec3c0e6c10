#pragma once
#include "engine/core/Component.hpp"

namespace throng {

// Keeps the crowds on the arena floor. Crowd leaders walk through what they bump into (only
// minions block them), so the fences cannot hold a crowd that is steered past the edge; this
// puts any crowd root that left the floor of the Ground on the same object back at the edge
// and takes away the part of its velocity that points outward.
class ArenaBounds : public Component {
  public:
    // How far inside the edge a crowd root is put back.
    float margin = 0.5f;

    void onPhysicsTick() override;
};

} // namespace throng

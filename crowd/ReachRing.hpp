#pragma once
#include "engine/core/Component.hpp"

namespace throng {

// The picture of a crowd's reach: it keeps its object as wide as the capsule trigger on its
// parent, so the ring on the floor grows and shrinks with the band as the trigger does.
class ReachRing : public Component {
  public:
    void onFrame() override;
};

} // namespace throng

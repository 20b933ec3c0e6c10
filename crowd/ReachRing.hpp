#pragma once
#include "engine/core/Component.hpp"
#include "engine/scene/Texture.hpp"

namespace throng {

// The picture of a crowd's reach: it keeps its object as wide as the capsule trigger on its
// parent, so the ring on the floor grows and shrinks with the band as the trigger does. Under
// the player's crowd it also flashes bright for a moment at every minion gained, so eating
// shows on the player's own crowd even when the camera is far out.
class ReachRing : public Component {
  public:
    void onFrame() override;

  private:
    void flashOnGain();

    bool counting_ = false;
    int gainsSeen_ = 0;
    float flashLeft_ = 0.0f;
    Color restColour_{1.0f};
};

} // namespace throng

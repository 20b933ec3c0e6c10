#pragma once
#include "engine/core/Component.hpp"

namespace throng {

class Collider;

// On each food figure: lets level data turn the figure into a skeleton minion of the player's
// crowd that touched it.
class Food : public Component {
  public:
    // Does nothing unless `other` belongs to a crowd root tagged "GameController" that carries
    // the player's controller.
    void MakeMob(Collider& other);
};

} // namespace throng

#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Texture.hpp"

#include <array>

namespace throng {

class Tint;

// Each power's colour, by power index (speed, growth, shrink, invisibility): its pick-up, the
// glow on the leader and the tint on the crowd all wear it.
const std::array<Color, 4>& powerColours();

// How the player's crowd shows a power at work, from near and from far out: the leader, every
// minion and the crowd's ring take on the power's colour, beating gently, and beat fast for
// the last moments before it runs out; under invisibility the crowd turns pale and see-through
// too. With more than one power at once the colours take turns. It only paints: the tints are
// look-only (engine/scene/LookOnly.hpp), so the match goes exactly as it would without them.
class PowerLook : public Component {
  public:
    // What is painted, each through a Tint of its own: the figures (the leader holder and the
    // minion container) and the crowd's ring.
    std::array<Ref<Tint>, 2> figures;
    Ref<Tint> ring;

    void onFrame() override;

  private:
    float clock_ = 0.0f;
};

} // namespace throng

#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace throng {

class ParticleEffect;

// Removes a one-shot effect's object once its particles are all gone. An object without an
// effect, or with a looping one, stays.
class AutoDestroy : public Component {
  public:
    Ref<ParticleEffect> ps;

    void onStart() override;
    void onFrame() override;
};

} // namespace throng

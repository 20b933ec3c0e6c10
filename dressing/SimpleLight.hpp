#pragma once
#include "engine/core/Component.hpp"
#include "engine/scene/Texture.hpp"

#include <vector>

namespace throng {

// Gives the light on its object one colour picked at random from the presets.
class SimpleLight : public Component {
  public:
    std::vector<Color> LightPresets;

    void onStart() override;
};

} // namespace throng

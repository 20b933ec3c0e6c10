#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

#include <cstdint>
#include <vector>

namespace throng {

// Where the food figures stand, on the food container: every AI crowd looks for the nearest
// food each time it re-plans, and with forty crowds and thousands of figures reading each
// figure's transform for each crowd was most of the frame. The places are taken once a frame
// and shared. Food moves by its bodies and agents, outside the frame ticks, and is placed
// once when it spawns (a new child of the container), so during the frame ticks the places
// hold until some object changes parent.
class FoodPositions : public Component {
  public:
    // The world positions of the container's children, in their order, as they stand now.
    const std::vector<Vec3>& current();

  private:
    std::vector<Vec3> positions_;
    std::uint64_t frame_ = ~std::uint64_t{0};
    std::uint64_t hierarchy_ = ~std::uint64_t{0};
};

} // namespace throng

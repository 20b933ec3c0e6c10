#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace throng {

// Where the food figures stand, on the food container: every AI crowd looks for the nearest
// food each time it re-plans, and with forty crowds and thousands of figures reading each
// figure's transform for each crowd was most of the frame. The places are taken once a frame
// and shared. Food moves by its bodies and agents, outside the frame ticks, and is placed
// once when it spawns (a new child of the container), so during the frame ticks the places
// hold until some object changes parent.
//
// With the places comes a grid of them on the ground, so that finding the nearest reads the
// few figures about the crowd instead of all of them, whatever the crowds times the food.
class FoodPositions : public Component {
  public:
    // The world positions of the container's children, in their order, as they stand now.
    const std::vector<Vec3>& current();
    // The children those positions are of, in the same order (taken with them).
    const std::vector<SceneObject*>& figures() const { return figures_; }
    // The child nearest `from` (straight-line distance); of equally near ones the first in
    // order. With `nearerThan`, only a child strictly nearer than that counts. None when no
    // child does. The answer is the one a walk over every child in order, keeping each
    // strictly nearer one, gives.
    SceneObject* nearest(Vec3 from, std::optional<float> nearerThan);

  private:
    void take();
    void buildGrid();
    std::optional<std::size_t> nearestByGrid(Vec3 from, std::optional<float> nearerThan) const;
    std::optional<std::size_t> nearestByWalk(Vec3 from, std::optional<float> nearerThan) const;
    // The checked builds' look, on chosen frames, that the places kept still stand.
    void validateKept() const;

    std::vector<Vec3> positions_;
    // Bare, and good for the frame they were taken in: no object is freed before its end, and
    // the next frame takes them afresh.
    std::vector<SceneObject*> figures_;
    std::uint64_t frame_ = ~std::uint64_t{0};
    std::uint64_t hierarchy_ = ~std::uint64_t{0};
    // The grid: square cells of `cell_` over the places' bounds in x and z; `cellStart_[c]` to
    // `cellStart_[c + 1]` in `byCell_` are the indexes in cell c, in order. Off while a place
    // is not a finite point, when only the walk gives the walk's answer.
    bool gridReady_ = false;
    bool finite_ = true;
    Vec2 origin_{0.0f};
    float cell_ = 1.0f;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::uint32_t> cellStart_;
    std::vector<std::uint32_t> byCell_;
};

} // namespace throng

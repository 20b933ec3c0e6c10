#include "ai/FoodPositions.hpp"

#include "engine/core/Engine.hpp"

namespace throng {

const std::vector<Vec3>& FoodPositions::current() {
    Engine& e = engine();
    if (frame_ == e.time().frameCount && hierarchy_ == e.hierarchyRevision() &&
        positions_.size() == object().childCount()) {
        return positions_;
    }
    frame_ = e.time().frameCount;
    hierarchy_ = e.hierarchyRevision();
    positions_.clear();
    positions_.reserve(object().childCount());
    for (const SceneObject* food : object().children()) {
        positions_.push_back(food->transform().position());
    }
    return positions_;
}

} // namespace throng

#include "engine/render/RenderList.hpp"

namespace throng {

void RenderList::clear() {
    // Keep the vectors' storage: the same scene fills them again next frame.
    for (auto& list : opaque) {
        list.clear();
    }
    for (auto& list : transparent) {
        list.clear();
    }
    for (auto& batch : sprites) {
        batch.instances.clear();
    }
    particles.clear();
    culled = 0;
    hasCamera = false;
}

std::size_t RenderList::meshInstances() const {
    std::size_t n = 0;
    for (std::size_t k = 0; k < opaque.size(); ++k) {
        n += opaque[k].size() + transparent[k].size();
    }
    return n;
}

} // namespace throng

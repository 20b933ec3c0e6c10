/*
 * Empties and counts one frame's draw lists; a clear leaves the matrices, colours and light at
 * their last values, so hasCamera alone tells whether the view is current.
 */
#include "engine/render/RenderList.hpp"

namespace throng {

void RenderList::clear() {
    // Keep the vectors' storage: the same scene fills them again next frame.
    for (auto& level : opaque) {
        for (auto& list : level) {
            list.clear();
        }
    }
    for (auto& list : transparent) {
        list.clear();
    }
    // Batches keep their texture names, so one whose texture is no longer drawn stays in the list,
    // empty.
    for (auto& batch : sprites) {
        batch.instances.clear();
    }
    particles.clear();
    shadows.clear();
    culled = 0;
    hasCamera = false;
}

std::size_t RenderList::meshInstances() const {
    std::size_t n = 0;
    for (std::size_t k = 0; k < kMeshKinds; ++k) {
        n += opaqueCount(static_cast<Mesh>(k)) + transparent[k].size();
    }
    return n;
}

std::size_t RenderList::opaqueCount(Mesh kind) const {
    std::size_t n = 0;
    for (const auto& level : opaque) {
        n += level[static_cast<std::size_t>(kind)].size();
    }
    return n;
}

} // namespace throng

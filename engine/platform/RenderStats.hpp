#pragma once
#include <cstddef>

namespace throng {

// What the last frame cost the GPU side, for the benchmarks and the frame-rate overlay.
struct RenderStats {
    std::size_t drawCalls = 0; // scene draws plus the UI's ImGui command count
    std::size_t sceneDrawCalls = 0;
    std::size_t uiDrawCalls = 0;
    std::size_t meshInstances = 0;
    std::size_t sprites = 0;
    std::size_t particles = 0;
    std::size_t shadows = 0;
    std::size_t culled = 0;
    std::size_t triangles = 0;
};

} // namespace throng

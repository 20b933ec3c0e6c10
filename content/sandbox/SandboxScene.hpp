#pragma once
#include "engine/core/Math.hpp"

namespace throng {

class Engine;

// The "Sandbox" scene: the engine's own check of the window build. A floor with props, a crowd
// of figures walking (or standing) on it, a fountain of particles, a few UI controls and an
// immediate-mode label. Built from code with a fixed seed, so it looks the same every run.
void buildSandbox(Engine& engine, int figureCount);

inline constexpr int kSandboxFigures = 2000;

// Where the orange "Burst" button sits on the 1280x720 reference layout (anchored to the top
// right corner), so the screenshot check knows where to look for UI pixels.
inline constexpr Vec2 kSandboxButtonSize{220.0f, 64.0f};
inline constexpr Vec2 kSandboxButtonCenterFromTopRight{-140.0f, 60.0f};
inline constexpr Vec4 kSandboxButtonColor{1.0f, 0.55f, 0.1f, 1.0f};

} // namespace throng

#pragma once

namespace throng {

// A crowd's mass level is a rank, not a head count: every frame tick brings it back into
// this range, whatever the routines did to it in between.
inline constexpr int kMinMass = 1;
inline constexpr int kMaxMass = 50;

} // namespace throng

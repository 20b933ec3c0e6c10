#pragma once
#include "engine/core/Math.hpp"

namespace throng {

class Engine;

// Where on the walkable floor (the navigation mesh) a point that should lie on it goes: the
// point itself when it is on the floor; else the nearest floor point; for a point far off the
// floor, the first floor point met on the straight way back to `from` (a point known to be
// on the floor, or near it), and failing that the nearest point of the nearest Ground. The
// height is always the point's own. Without a navigation mesh the point stays as it is.
Vec3 walkablePoint(const Engine& engine, Vec3 point, Vec3 from);

} // namespace throng

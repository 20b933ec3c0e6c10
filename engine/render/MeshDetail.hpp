#pragma once
#include "engine/render/PrimitiveMeshes.hpp"

#include <array>

namespace throng {

// The same triangles with shared corners stored once and zero-area slivers (a lathe's poles)
// dropped: nothing changes on screen, but fewer vertices go through the vertex stage.
MeshData welded(const MeshData& mesh);

// A coarser stand-in for a shape seen small and far away: corners that fall into the same
// cell and look roughly the same way become one, and the triangles that collapse go. Cells
// are `sectors` slices round the y axis by `bands` slices up the unit box (plus one on the axis
// for poles and the middles of caps), so a round shape keeps a few sides and rings; each
// merged corner keeps the one farthest from the axis, so the shape stays as wide as it was,
// and triangles keep facing outwards. Works on any mesh in the unit box, so shapes made
// elsewhere get their coarse copies for free (boxes, whose corners all face apart, stay
// whole).
MeshData coarsenedRound(const MeshData& mesh, int sectors, int bands);

// How many versions of each shape the renderer keeps: 0 is the full shape, each next one
// coarser, for figures seen ever smaller.
inline constexpr int kDetailLevels = 4;

// The versions of one shape, full first. A coarse copy that would lose the shape (a thin ring
// falls apart on a coarse grid) or save little is replaced by the finer one before it.
std::array<MeshData, kDetailLevels> detailLevels(const MeshData& full);

} // namespace throng

/*
 * Turns flat floor rectangles and convex obstacle outlines into a one-tile Detour navigation mesh
 * for one agent size. buildNavMesh drives the stages: triangulate the floor, choose the grid,
 * rasterise and filter, cut out obstacles, erode, grow regions, trace contours, make polygons and
 * height detail, and hand them to Detour. Each stage works on what the earlier ones left, so their
 * order is fixed. Recast's intermediate structures sit in smart pointers, so an early return
 * releases them. A null mesh with an empty error means there was nothing to walk on; with a text,
 * a stage failed.
 */
#include "engine/navigation/detail/NavMeshBuilder.hpp"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <algorithm>
#include <cmath>
#include <limits>

namespace throng {

// The mesh comes from Detour's allocator, so Detour has to free it. That also releases the tile
// data detourMesh gave over to it.
void NavMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

namespace {

// Recast's own structures, freed however the build ends.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Marks a polygon as open to agents. Detour's query filter passes a polygon only if it has one of
// the included flags, so one with flags 0 is shut.
constexpr unsigned short kWalkFlag = 1;

// Lets a failed stage end in one line: the text is stored if the caller passed a string, and the
// mesh is null. walkableField returns another pointer type, so it drops this result and returns
// its own null.
NavMeshPtr fail(std::string* error, const char* what) {
    if (error) {
        *error = what;
    }
    return nullptr;
}

// The floor's rectangles as triangles facing up, and the box around them (with room above for
// an agent to stand).
struct FloorTriangles {
    // x, y, z triples, four corners for each rectangle kept.
    std::vector<float> verts;
    // Three indices per triangle, counting vertices and not floats.
    std::vector<int> tris;
    // The box starts inside out so that the first rectangle sets every bound. If none is kept it
    // stays that way and must not be used.
    float bmin[3] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                     std::numeric_limits<float>::max()};
    float bmax[3] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
                     std::numeric_limits<float>::lowest()};
};

FloorTriangles triangulate(const std::vector<WalkableRect>& floor, float agentHeight) {
    FloorTriangles out;
    for (const WalkableRect& r : floor) {
        const float x0 = r.center.x - r.halfExtents.x, x1 = r.center.x + r.halfExtents.x;
        const float z0 = r.center.z - r.halfExtents.y, z1 = r.center.z + r.halfExtents.y;
        // A zero or negative extent encloses nothing. The negated comparison also drops a NaN
        // edge, for which x1 > x0 is false.
        if (!(x1 > x0) || !(z1 > z0)) {
            continue;
        }
        // Each rectangle adds 12 floats, so the third one kept starts at vertex 24 / 3 = 8.
        const int base = static_cast<int>(out.verts.size() / 3);
        for (float v :
             {x0, r.center.y, z0, x0, r.center.y, z1, x1, r.center.y, z1, x1, r.center.y, z0}) {
            out.verts.push_back(v);
        }
        // Wound so that the faces look up.
        for (int i : {0, 1, 2, 0, 2, 3}) {
            out.tris.push_back(base + i);
        }
        out.bmin[0] = std::min(out.bmin[0], x0);
        out.bmin[1] = std::min(out.bmin[1], r.center.y);
        out.bmin[2] = std::min(out.bmin[2], z0);
        out.bmax[0] = std::max(out.bmax[0], x1);
        out.bmax[1] = std::max(out.bmax[1], r.center.y);
        out.bmax[2] = std::max(out.bmax[2], z1);
    }
    // A flat floor alone would leave the box without height. The margin is added after the loop,
    // so it does not grow with the number of rectangles.
    out.bmin[1] -= 1.0f;
    out.bmax[1] += agentHeight + 1.0f;
    return out;
}

// Converts world units into the whole cells Recast counts in. The cell size is settled first
// because the radius, edge length and region areas depend on it.
rcConfig recastConfig(const NavigationWorld::Settings& settings, const FloorTriangles& floor) {
    rcConfig cfg{};
    cfg.cs = NavigationWorld::gridCellSize(
        settings, Vec2{floor.bmax[0] - floor.bmin[0], floor.bmax[2] - floor.bmin[2]});
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = 45.0f;
    // Rounding goes against the agent: height and radius up, climb down, so the grid asks for at
    // least the room it needs. With cells of 0.2, a radius of 0.5 is 2.5 cells and becomes 3,
    // while a climb of 0.5 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    // Twelve world units expressed in cells: 48 at a cell size of 0.25.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas count cells: on a coarser grid they keep their size on the floor.
    const auto cellsOf = [&](int cellsAtSettings) {
        // A cell count falls with the square of the cell's side. With cellSize 0.2 and cs 0.4 the
        // share is 0.5, so 64 cells become 16; the lower limit of 1 keeps a very coarse grid from
        // rounding to 0.
        const float share = settings.cellSize / cfg.cs;
        return cfg.cs == settings.cellSize
                   ? cellsAtSettings
                   : std::max(1, static_cast<int>(std::lround(cellsAtSettings * share * share)));
    };
    cfg.minRegionArea = cellsOf(8 * 8);
    cfg.mergeRegionArea = cellsOf(20 * 20);
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Both detail values are world units, unlike the cell counts above.
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, floor.bmin);
    rcVcopy(cfg.bmax, floor.bmax);
    // Reads the bounds and cell size set above, and fills in the width and height the height field
    // is created with.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

using CompactPtr = std::unique_ptr<rcCompactHeightfield, CompactDeleter>;

// The floor rasterised into spans and packed into the compact field the regions grow on.
CompactPtr walkableField(rcContext& ctx, const rcConfig& cfg, const FloorTriangles& floor,
                         std::string* error) {
    // Needed only until the compact field is built, which copies what it uses from the spans.
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        fail(error, "out of memory for the height field");
        return nullptr;
    }
    // One area per triangle, all walkable; obstacles come in later through cutObstacles.
    const std::vector<unsigned char> areas(floor.tris.size() / 3, RC_WALKABLE_AREA);
    if (!rcRasterizeTriangles(&ctx, floor.verts.data(), static_cast<int>(floor.verts.size() / 3),
                              floor.tris.data(), areas.data(), static_cast<int>(areas.size()),
                              *solid, cfg.walkableClimb)) {
        fail(error, "the floor could not be rasterised");
        return nullptr;
    }
    // The first filter can make spans walkable again. It runs before the two that rule out ledges
    // and low headroom, or it could undo their work.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactPtr chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        fail(error, "out of memory for the compact height field");
        return nullptr;
    }
    return chf;
}

// Obstacles are cut out before the erosion, which then keeps agents off their edges too.
void cutObstacles(rcContext& ctx, const rcConfig& cfg,
                  const std::vector<ObstacleOutline>& obstacles, float agentClimb,
                  rcCompactHeightfield& chf) {
    std::vector<float> outline;
    for (const ObstacleOutline& o : obstacles) {
        // Fewer than three points enclose no area.
        if (o.outline.size() < 3) {
            continue;
        }
        outline.clear();
        for (const Vec2& p : o.outline) {
            // Recast wants x, y, z triples, so the outline's y becomes world z. The heights cut
            // come from the range in the call below: with a bottom of 0.5, a climb of 0.4 and
            // cells 0.2 high it starts at -0.1 and takes in a floor at 0.
            outline.insert(outline.end(), {p.x, o.bottom, p.y});
        }
        // Anything resting on the floor, or within a step above it, blocks it.
        rcMarkConvexPolyArea(&ctx, outline.data(), static_cast<int>(o.outline.size()),
                             o.bottom - agentClimb - cfg.ch, o.top, RC_NULL_AREA, chf);
    }
}

// Recast's polygons handed to Detour as one tile.
NavMeshPtr detourMesh(const rcPolyMesh& polys, const rcPolyMeshDetail& detail, const rcConfig& cfg,
                      const NavigationWorld::Settings& settings, std::string* error) {
    // The parameters only borrow Recast's arrays; dtCreateNavMeshData copies them into a block of
    // its own. The fields left at zero mean tile 0, 0 and no off-mesh connections.
    dtNavMeshCreateParams params{};
    params.verts = polys.verts;
    params.vertCount = polys.nverts;
    params.polys = polys.polys;
    params.polyAreas = polys.areas;
    params.polyFlags = polys.flags;
    params.polyCount = polys.npolys;
    params.nvp = polys.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // Detour takes the agent's size in world units, not in the cells held by cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, polys.bmin);
    rcVcopy(params.bmax, polys.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        return fail(error, "the navigation mesh data could not be made (too many vertices?)");
    }
    NavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh) {
        dtFree(data);
        return fail(error, "out of memory for the navigation mesh");
    }
    // DT_TILE_FREE_DATA hands the block to the mesh, which then frees it. Until init succeeds it
    // belongs to this function, hence the dtFree on both failing paths.
    if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return fail(error, "the navigation mesh would not take its data");
    }
    return mesh;
}

} // namespace

NavMeshPtr buildNavMesh(const std::vector<WalkableRect>& floor,
                        const std::vector<ObstacleOutline>& obstacles,
                        const NavigationWorld::Settings& settings, std::string* error) {
    // Cleared first, so that text from an earlier build cannot pass for a failure of this one.
    if (error) {
        error->clear();
    }
    if (floor.empty()) {
        return nullptr;
    }
    const FloorTriangles triangles = triangulate(floor, settings.agentHeight);
    // Happens when every rectangle was degenerate; the bounds are unset then and must not reach
    // recastConfig.
    if (triangles.tris.empty()) {
        return nullptr;
    }
    const rcConfig cfg = recastConfig(settings, triangles);
    // Recast's logging and timers are switched off.
    rcContext ctx(false);
    CompactPtr chf = walkableField(ctx, cfg, triangles, error);
    if (!chf) {
        return nullptr;
    }
    cutObstacles(ctx, cfg, obstacles, settings.agentClimb, *chf);
    // Erosion draws the walkable area in by the agent's radius, so the mesh describes where its
    // centre may be. The distance field comes after it to see the narrowed area, and the regions
    // grow from that field. The border is 0 because there is only one tile.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return fail(error, "the walkable regions could not be built");
    }
    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        return fail(error, "the region outlines could not be built");
    }
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) {
        return fail(error, "the polygons could not be built");
    }
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *chf, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail)) {
        return fail(error, "the height detail could not be built");
    }
    // Must come before detourMesh: Detour refuses a mesh without polygons, which would be reported
    // as an error although no stage failed.
    if (polys->npolys == 0) {
        return nullptr; // everything was blocked or too narrow
    }
    // Recast leaves the flags at 0 for its user to fill in, and detourMesh copies them, so they
    // are set before it.
    for (int i = 0; i < polys->npolys; ++i) {
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    }
    return detourMesh(*polys, *detail, cfg, settings, error);
}

} // namespace throng

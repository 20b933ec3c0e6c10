#include "engine/navigation/detail/NavMeshBuilder.hpp"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <algorithm>
#include <cmath>
#include <limits>

namespace throng {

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

constexpr unsigned short kWalkFlag = 1;

NavMeshPtr fail(std::string* error, const char* what) {
    if (error) {
        *error = what;
    }
    return nullptr;
}

} // namespace

NavMeshPtr buildNavMesh(const std::vector<WalkableRect>& floor,
                        const std::vector<ObstacleOutline>& obstacles,
                        const NavigationWorld::Settings& settings, std::string* error) {
    if (error) {
        error->clear();
    }
    if (floor.empty()) {
        return nullptr;
    }
    float bmin[3] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                     std::numeric_limits<float>::max()};
    float bmax[3] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
                     std::numeric_limits<float>::lowest()};
    std::vector<float> verts;
    std::vector<int> tris;
    for (const WalkableRect& r : floor) {
        const float x0 = r.center.x - r.halfExtents.x, x1 = r.center.x + r.halfExtents.x;
        const float z0 = r.center.z - r.halfExtents.y, z1 = r.center.z + r.halfExtents.y;
        if (!(x1 > x0) || !(z1 > z0)) {
            continue;
        }
        const int base = static_cast<int>(verts.size() / 3);
        for (float v :
             {x0, r.center.y, z0, x0, r.center.y, z1, x1, r.center.y, z1, x1, r.center.y, z0}) {
            verts.push_back(v);
        }
        // Wound so that the faces look up.
        for (int i : {0, 1, 2, 0, 2, 3}) {
            tris.push_back(base + i);
        }
        bmin[0] = std::min(bmin[0], x0);
        bmin[1] = std::min(bmin[1], r.center.y);
        bmin[2] = std::min(bmin[2], z0);
        bmax[0] = std::max(bmax[0], x1);
        bmax[1] = std::max(bmax[1], r.center.y);
        bmax[2] = std::max(bmax[2], z1);
    }
    if (tris.empty()) {
        return nullptr;
    }
    bmin[1] -= 1.0f;
    bmax[1] += settings.agentHeight + 1.0f;

    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = 45.0f;
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        return fail(error, "out of memory for the height field");
    }
    const std::vector<unsigned char> areas(tris.size() / 3, RC_WALKABLE_AREA);
    if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(),
                              areas.data(), static_cast<int>(areas.size()), *solid,
                              cfg.walkableClimb)) {
        return fail(error, "the floor could not be rasterised");
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        return fail(error, "out of memory for the compact height field");
    }
    solid.reset();

    // Obstacles are cut out before the erosion, which then keeps agents off their edges too.
    std::vector<float> outline;
    for (const ObstacleOutline& o : obstacles) {
        if (o.outline.size() < 3) {
            continue;
        }
        outline.clear();
        for (const Vec2& p : o.outline) {
            outline.insert(outline.end(), {p.x, o.bottom, p.y});
        }
        // Anything resting on the floor, or within a step above it, blocks it.
        rcMarkConvexPolyArea(&ctx, outline.data(), static_cast<int>(o.outline.size()),
                             o.bottom - settings.agentClimb - cfg.ch, o.top, RC_NULL_AREA, *chf);
    }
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
    if (polys->npolys == 0) {
        return nullptr; // everything was blocked or too narrow
    }
    for (int i = 0; i < polys->npolys; ++i) {
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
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
    if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return fail(error, "the navigation mesh would not take its data");
    }
    return mesh;
}

} // namespace throng

/*
 * Owns the navigation mesh through Impl and answers point and path questions on it. A scene load
 * or a call to rebuild() collects the geometry, builds the mesh, then the query and the crowd that
 * work on it, and puts the live agents down again. An agent is tied to its record by a slot number
 * and a pointer to the world, which addAgent() sets and removeAgent() or the destructor clears.
 * Without a mesh there is no query either, so lookups return nothing. The frame's movement is
 * passed on to Impl::update().
 */
#include "engine/navigation/NavigationWorld.hpp"

#include "engine/core/Engine.hpp"
#include "engine/navigation/NavAgent.hpp"
#include "engine/navigation/detail/NavScene.hpp"

#include <DetourCommon.h>
#include <cmath>

namespace throng {

namespace {
// Limits the nodes one path search may visit; a search that runs out gives a partial path.
constexpr int kQueryNodes = 2048;
} // namespace

NavigationWorld::Impl::Impl(Engine& e, const Settings& s) : engine(e), settings(s) {
    // Detour takes these as half sizes, so the default 2 on x searches 2 units to either side of
    // the point.
    extents[0] = s.searchExtents.x;
    extents[1] = s.searchExtents.y;
    extents[2] = s.searchExtents.z;
}

void NavigationWorld::Impl::rebuild() {
    const NavGeometry geometry = collectNavGeometry(engine);
    std::string error;
    // Poly refs die with the old mesh: every agent is put down again below.
    crowd.reset();
    query.reset();
    // The crowd and the query hold plain pointers to the mesh, so both are gone before this
    // assignment frees the old one.
    mesh = buildNavMesh(geometry.floor, geometry.obstacles, settings, &error);
    if (!error.empty()) {
        engine.log().warn("navigation: " + error + "; agents stand still");
    }
    if (mesh) {
        query.reset(dtAllocNavMeshQuery());
        if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) {
            engine.log().warn("navigation: out of memory for path queries; agents stand still");
            // The mesh goes as well, because update() tests only the mesh before it uses the
            // query.
            query.reset();
            mesh.reset();
        }
    }
    if (mesh) {
        crowd.reset(dtAllocCrowd());
        if (!crowd ||
            !crowd->init(settings.maxCrowdAgents, settings.maxCrowdAgentRadius, mesh.get())) {
            engine.log().warn("navigation: no crowd steering; crowd agents walk the simple way");
            crowd.reset();
        }
    }
    for (AgentRecord& record : agents) {
        if (!record.live) {
            continue;
        }
        // Read before place(), which clears the target flags.
        const bool hadTarget = record.hasTarget && !record.arrived;
        float target[3];
        dtVcopy(target, record.target);
        record.placed = false;
        // The index belonged to the crowd dropped above; kept, it would make place() remove
        // whichever agent holds that number in the new crowd.
        record.crowdIndex = -1;
        record.corridor.reset();
        if (place(record, record.agent->transform().position()) && hadTarget) {
            requestTarget(record, target);
        }
    }
}

// ---------------------------------------------------------------- NavigationWorld

float NavigationWorld::gridCellSize(const Settings& settings, Vec2 extent) {
    // The count grows with the inverse square of the cell size, hence the root below. At 0.2, a
    // floor of 204.8 by 204.8 has 1024 * 1024 cells, four times the limit, so it is built at 0.2 *
    // 2 = 0.4.
    const float cells = (extent.x / settings.cellSize) * (extent.y / settings.cellSize);
    if (!(cells > kGridCellsMax)) {
        return settings.cellSize;
    }
    return settings.cellSize * std::sqrt(cells / kGridCellsMax);
}

NavigationWorld::NavigationWorld(Engine& engine, Settings settings)
    : settings_(settings), impl_(std::make_unique<Impl>(engine, settings_)) {}

NavigationWorld::~NavigationWorld() {
    for (AgentRecord& record : impl_->agents) {
        if (record.live) {
            // An agent may outlive the world, and must not be left pointing at it.
            record.agent->world_ = nullptr;
            record.agent->slot_ = -1;
        }
    }
}

void NavigationWorld::rebuild() {
    impl_->rebuild();
}

bool NavigationWorld::hasMesh() const {
    return impl_->mesh != nullptr;
}

std::size_t NavigationWorld::polygonCount() const {
    if (!impl_->mesh) {
        return 0;
    }
    std::size_t count = 0;
    const dtNavMesh& mesh = *impl_->mesh;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        // Tile slots that are not in use have no header.
        if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) {
            count += static_cast<std::size_t>(tile->header->polyCount);
        }
    }
    return count;
}

bool NavigationWorld::isOnNavMesh(Vec3 point, float maxDistance) const {
    const auto p = nearestPoint(point);
    return p && std::hypot(p->x - point.x, p->z - point.z) <= maxDistance;
}

std::optional<Vec3> NavigationWorld::nearestPoint(Vec3 point) const {
    const float p[3] = {point.x, point.y, point.z};
    dtPolyRef ref;
    float onMesh[3];
    if (!impl_->nearest(p, &ref, onMesh)) {
        return std::nullopt;
    }
    return Vec3{onMesh[0], onMesh[1], onMesh[2]};
}

std::optional<std::vector<Vec3>> NavigationWorld::findPath(Vec3 from, Vec3 to) const {
    constexpr int kMax = 256;
    const float a[3] = {from.x, from.y, from.z};
    const float b[3] = {to.x, to.y, to.z};
    dtPolyRef startRef, endRef;
    float start[3], end[3];
    // This also covers a missing query: nearest() fails then, and the query is not touched below.
    if (!impl_->nearest(a, &startRef, start) || !impl_->nearest(b, &endRef, end)) {
        return std::nullopt;
    }
    dtPolyRef path[kMax];
    int count = 0;
    if (dtStatusFailed(impl_->query->findPath(startRef, endRef, start, end, &impl_->filter, path,
                                              &count, kMax)) ||
        count == 0) {
        return std::nullopt;
    }
    // The search ended short of the goal, so the end moves onto the last polygon reached and the
    // corners stay inside the path.
    if (path[count - 1] != endRef) {
        impl_->query->closestPointOnPoly(path[count - 1], end, end, nullptr);
    }
    float corners[kMax * 3];
    int cornerCount = 0;
    if (dtStatusFailed(impl_->query->findStraightPath(start, end, path, count, corners, nullptr,
                                                      nullptr, &cornerCount, kMax))) {
        return std::nullopt;
    }
    std::vector<Vec3> points;
    const auto found = static_cast<std::size_t>(cornerCount);
    points.reserve(found);
    for (std::size_t i = 0; i < found; ++i) {
        points.push_back(Vec3{corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]});
    }
    return points;
}

std::size_t NavigationWorld::agentCount() const {
    return impl_->liveAgents;
}

void NavigationWorld::afterFrameTicks(float dt) {
    impl_->update(dt);
}

void NavigationWorld::sceneLoaded(std::string_view) {
    impl_->rebuild();
}

void NavigationWorld::addAgent(NavAgent& agent) {
    // An agent that holds a slot has joined already; a second record would be moved alongside the
    // first.
    if (agent.slot_ >= 0) {
        return;
    }
    agent.slot_ = static_cast<int>(impl_->add(agent));
    agent.world_ = this;
}

void NavigationWorld::removeAgent(NavAgent& agent) {
    if (agent.slot_ < 0) {
        return;
    }
    impl_->remove(static_cast<std::uint32_t>(agent.slot_));
    agent.slot_ = -1;
    agent.world_ = nullptr;
}

NavigationWorld& installNavigation(Engine& engine) {
    if (NavigationWorld* existing = engine.system<NavigationWorld>()) {
        return *existing;
    }
    NavigationWorld& world = engine.addSystem(std::make_unique<NavigationWorld>(engine));
    // Agents join first, so that the rebuild below puts them on the new mesh.
    for (SceneObject* object : engine.allObjects()) {
        for (NavAgent* agent : object->getAll<NavAgent>()) {
            if (agent->isActiveAndEnabled()) {
                world.addAgent(*agent);
            }
        }
    }
    world.rebuild();
    return world;
}

} // namespace throng

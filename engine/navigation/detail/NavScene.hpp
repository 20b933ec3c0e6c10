#pragma once
// The Detour side of NavigationWorld. Only the navigation backend's own files include this.

#include "engine/core/Ref.hpp"
#include "engine/navigation/NavAgent.hpp"
#include "engine/navigation/NavigationWorld.hpp"
#include "engine/navigation/detail/NavMeshBuilder.hpp"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace throng {

class Engine;
class Rigidbody;

struct AgentRecord {
    NavAgent* agent = nullptr;
    // The agent's object's transform, read every frame: held here, it comes from memory
    // alongside the agent rather than after it. It lives as long as the agent's object, which
    // outlasts the record (the agent leaves when its object is disabled or destroyed).
    Transform* transform = nullptr;
    bool live = false;
    bool placed = false;
    // The steering the agent asked for when it was placed, and the one it got (a full crowd
    // sends further agents the simple way).
    NavAgent::Steering asked = NavAgent::Steering::Simple;
    NavAgent::Steering mode = NavAgent::Steering::Simple;
    int crowdIndex = -1;
    dtCrowdAgentParams crowdParams{};
    std::unique_ptr<dtPathCorridor> corridor; // Simple steering
    float pos[3] = {0.0f, 0.0f, 0.0f};
    float vel[3] = {0.0f, 0.0f, 0.0f};
    bool hasTarget = false;
    bool arrived = false;
    float target[3] = {0.0f, 0.0f, 0.0f};
    float remaining = 0.0f;
    // A dynamic body moves the object; the agent keeps up with it.
    bool bodyLed = false;
    // The object's first Rigidbody, found once instead of on every frame. Held bare: it lives
    // on the agent's own object, so it outlasts this record (see bodyLeads), and a handle cost
    // a read of its life token for every agent every frame.
    Rigidbody* body = nullptr;
    // The object's position as the agent last left it, to tell when something else moved it.
    Vec3 seen{0.0f};
};

struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

struct NavigationWorld::Impl {
    Impl(Engine& engine, const Settings& settings);

    Engine& engine;
    const Settings& settings;
    NavMeshPtr mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    dtQueryFilter filter;
    float extents[3];

    std::vector<AgentRecord> agents;
    std::vector<std::uint32_t> freeAgents;
    std::size_t liveAgents = 0;

    void rebuild();
    std::uint32_t add(NavAgent& agent);
    void remove(std::uint32_t slot);
    // Puts the agent on the mesh near `at` without a path; false when no mesh is near.
    bool place(AgentRecord& record, Vec3 at);
    bool requestTarget(AgentRecord& record, const float* point);
    void follow(AgentRecord& record, Vec3 at);
    void steerSimple(AgentRecord& record, float dt);
    void updateCrowdParams(AgentRecord& record);
    void finishCrowd(AgentRecord& record);
    void writeBack(AgentRecord& record, float dt);
    void update(float dt);
    bool nearest(const float* point, dtPolyRef* ref, float* onMesh) const;

    // What NavAgent asks.
    bool setDestination(std::uint32_t slot, Vec3 point);
    Vec3 destination(std::uint32_t slot) const;
    Vec3 velocity(std::uint32_t slot) const;
    void setVelocity(std::uint32_t slot, Vec3 velocity);
    bool warp(std::uint32_t slot, Vec3 point);
};

} // namespace throng

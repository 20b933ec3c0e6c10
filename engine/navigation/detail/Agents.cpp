// Agents on the mesh: placing them, their paths, and moving them each frame.
#include "engine/core/Assert.hpp"
#include "engine/core/Engine.hpp"
#include "engine/navigation/detail/NavScene.hpp"
#include "engine/physics/Rigidbody.hpp"

#include <DetourCommon.h>
#include <algorithm>
#include <cmath>
#include <cstddef>

namespace throng {

namespace {

// Sizes both the corridor and the buffer that findPath() fills for it, so the two change together.
constexpr int kMaxPath = 256;
// How many turns of the path steerSimple() sees at a time; the rest is estimated.
constexpr int kMaxCorners = 4;
// Within this of its destination (or its stopping distance, if larger) an agent has arrived.
constexpr float kArrived = 0.02f;
// A move larger than this in one frame is a jump: the agent is put down there afresh.
constexpr float kFollowReach = 2.0f;
// How many agents ahead the frame's pass asks for the agent and its transform.
constexpr std::size_t kLookAhead = 4;

// Height is left out, since objects keep their own y while the records carry the mesh's.
float planarDistance(const float* a, const float* b) {
    return std::hypot(b[0] - a[0], b[2] - a[2]);
}

// Components go only with their object, so the first Rigidbody stays the first, and stays,
// for as long as the agent's record does: the agent leaves the world (and its record goes)
// when its object is disabled or destroyed, before the body's memory goes. While there is none
// the object is searched again.
bool bodyLeads(AgentRecord& record) {
    Rigidbody* body = record.body;
    if (!body) {
        body = record.agent->object().get<Rigidbody>();
        record.body = body;
    }
    // Only the pointer is remembered. Whether the body is enabled and dynamic is asked each time,
    // so it can take the lead or give it up between frames.
    return body && body->enabled() && !body->isKinematic();
}

void crowdParams(const NavAgent& agent, dtCrowdAgentParams& p, float maxRadius) {
    p = dtCrowdAgentParams{};
    // The crowd is set up for agents up to maxRadius, so a larger one is cut down: with the
    // default limit of 4, a radius of 6 steers as 4. The lower bound keeps the ranges below
    // positive.
    p.radius = std::clamp(agent.radius, 0.01f, maxRadius);
    p.height = std::max(agent.height, 0.01f);
    p.maxAcceleration = std::max(agent.acceleration, 0.0f);
    p.maxSpeed = std::max(agent.speed, 0.0f);
    // Both ranges scale with the agent: a radius of 0.5 looks 6 units around for neighbours and 15
    // units along its path for shortcuts.
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 0.0f;
    // Crowds avoid each other's leaders while they walk, but they must still be able to
    // close in: no separation push.
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
}

// Compares just the four values taken from the agent's fields; the ranges follow from the radius
// and the others are constant. A new field read in crowdParams() has to be added here, or changes
// to it will not reach the crowd.
bool sameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
    return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
           a.maxSpeed == b.maxSpeed;
}

} // namespace

bool NavigationWorld::Impl::nearest(const float* point, dtPolyRef* ref, float* onMesh) const {
    *ref = 0;
    if (!query || !std::isfinite(point[0]) || !std::isfinite(point[1]) ||
        !std::isfinite(point[2])) {
        return false;
    }
    // Detour reports success even when no polygon lies within the extents and leaves the ref at 0,
    // so both are checked.
    return dtStatusSucceed(query->findNearestPoly(point, extents, &filter, ref, onMesh)) &&
           *ref != 0;
}

std::uint32_t NavigationWorld::Impl::add(NavAgent& agent) {
    std::uint32_t slot;
    // Agents keep their slot number for as long as they are in the world, so records are never
    // shifted to close a gap; a freed slot is handed out again instead.
    if (!freeAgents.empty()) {
        slot = freeAgents.back();
        freeAgents.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(agents.size());
        agents.emplace_back();
    }
    AgentRecord& record = agents[slot];
    record = AgentRecord{};
    record.agent = &agent;
    record.transform = &agent.transform();
    record.live = true;
    ++liveAgents;
    // The result may be ignored: an agent with no mesh near it stays unplaced, and update() tries
    // again each frame.
    place(record, agent.transform().position());
    return slot;
}

void NavigationWorld::Impl::remove(std::uint32_t slot) {
    THRONG_ASSERT(slot < agents.size() && agents[slot].live, "an agent leaves once");
    THRONG_ASSERT(liveAgents > 0, "more agents left than joined");
    AgentRecord& record = agents[slot];
    // The crowd's own entry goes first, while the record still knows its index.
    if (record.crowdIndex >= 0 && crowd) {
        crowd->removeAgent(record.crowdIndex);
    }
    record = AgentRecord{};
    freeAgents.push_back(slot);
    --liveAgents;
}

bool NavigationWorld::Impl::place(AgentRecord& record, Vec3 at) {
    const NavAgent& agent = *record.agent;
    const float point[3] = {at.x, at.y, at.z};
    dtPolyRef ref;
    float onMesh[3];
    // Nothing in the record has changed yet, so a failure leaves a placed agent with its old
    // position, path and steering.
    if (!nearest(point, &ref, onMesh)) {
        return false;
    }
    if (record.crowdIndex >= 0 && crowd) {
        crowd->removeAgent(record.crowdIndex);
    }
    record.crowdIndex = -1;
    // `asked` is what the agent wanted and `mode` what it got. They differ when the crowd has no
    // room; update() compares against `asked`, or such an agent would look switched, and be put
    // down afresh, on each frame.
    record.asked = agent.steering;
    record.mode = agent.steering;
    if (record.mode == NavAgent::Steering::Crowd) {
        crowdParams(agent, record.crowdParams, settings.maxCrowdAgentRadius);
        // A full crowd answers -1, the same value that stands for having no crowd at all.
        record.crowdIndex = crowd ? crowd->addAgent(onMesh, &record.crowdParams) : -1;
        if (record.crowdIndex < 0) {
            engine.log().warn("navigation: no room for another crowd agent on \"" +
                              agent.object().name() + "\"; it walks the simple way");
            record.mode = NavAgent::Steering::Simple;
        }
    }
    if (record.mode == NavAgent::Steering::Simple) {
        if (!record.corridor) {
            record.corridor = std::make_unique<dtPathCorridor>();
            record.corridor->init(kMaxPath);
        }
        // The corridor shrinks to the one polygon under the agent, which drops the old path.
        record.corridor->reset(ref, onMesh);
    }
    dtVcopy(record.pos, onMesh);
    dtVset(record.vel, 0.0f, 0.0f, 0.0f);
    // Placing always forgets the goal. Callers that want to keep it save the target first and
    // request it again afterwards.
    record.hasTarget = false;
    record.arrived = false;
    record.remaining = 0.0f;
    record.placed = true;
    // This is the object's position, not the point on the mesh: update() compares it with the
    // transform to tell whether something else moved the object.
    record.seen = at;
    return true;
}

bool NavigationWorld::Impl::requestTarget(AgentRecord& record, const float* point) {
    if (!record.placed) {
        return false;
    }
    dtPolyRef ref;
    float onMesh[3];
    if (!nearest(point, &ref, onMesh)) {
        return false;
    }
    // Kept apart from onMesh because the goal may be pulled back below when it cannot be reached.
    float target[3];
    dtVcopy(target, onMesh);
    if (record.mode == NavAgent::Steering::Crowd) {
        // The crowd only notes the request here and plans during its own update, so true does not
        // yet mean that a full path exists.
        if (!crowd->requestMoveTarget(record.crowdIndex, ref, onMesh)) {
            return false;
        }
    } else {
        dtPolyRef path[kMaxPath];
        int count = 0;
        const dtStatus status =
            query->findPath(record.corridor->getFirstPoly(), ref, record.corridor->getPos(), onMesh,
                            &filter, path, &count, kMaxPath);
        // The corridor has not been touched so far, so the agent goes on along its old path.
        if (dtStatusFailed(status) || count == 0) {
            return false;
        }
        // Cut off from the point: walk to the nearest place that can be reached.
        if (path[count - 1] != ref) {
            query->closestPointOnPoly(path[count - 1], onMesh, target, nullptr);
        }
        record.corridor->setCorridor(target, path, count);
    }
    dtVcopy(record.target, target);
    record.hasTarget = true;
    record.arrived = false;
    // A straight-line figure to start with; for simple agents steerSimple() replaces it with the
    // length along the corners.
    record.remaining = planarDistance(record.pos, target);
    return true;
}

void NavigationWorld::Impl::follow(AgentRecord& record, Vec3 at) {
    const float point[3] = {at.x, at.y, at.z};
    // The corridor slides along the mesh from its present place, which suits small moves only. A
    // jump of 5 units is therefore placed anew, with the goal requested again from there.
    if (planarDistance(record.pos, point) > kFollowReach) {
        const bool hadTarget = record.hasTarget && !record.arrived;
        float target[3];
        dtVcopy(target, record.target);
        // With no mesh near `at` the agent keeps its old place, and writeBack() then brings the
        // object back to it unless a body leads.
        if (place(record, at) && hadTarget) {
            requestTarget(record, target);
        }
        record.seen = at;
        return;
    }
    if (record.mode == NavAgent::Steering::Crowd) {
        dtCrowdAgent* ag = crowd->getEditableAgent(record.crowdIndex);
        // The move is held to the mesh, so the place reached can differ from `point`, for example
        // at a wall. It is copied to npos as well, because that is where the crowd steers from.
        ag->corridor.movePosition(point, query.get(), &filter);
        dtVcopy(ag->npos, ag->corridor.getPos());
        dtVcopy(record.pos, ag->npos);
    } else {
        record.corridor->movePosition(point, query.get(), &filter);
        dtVcopy(record.pos, record.corridor->getPos());
    }
    record.seen = at;
}

// Steers one agent without the crowd: it measures the way left over the next corners, picks a
// wanted velocity toward the first of them, accelerates toward that and slides along the mesh.
// Without a goal the wanted velocity is zero, so the agent brakes to a stand.
void NavigationWorld::Impl::steerSimple(AgentRecord& record, float dt) {
    const NavAgent& agent = *record.agent;
    float desired[3] = {0.0f, 0.0f, 0.0f};
    bool nearEnd = false;
    if (record.hasTarget && !record.arrived) {
        float corners[kMaxCorners * 3];
        unsigned char flags[kMaxCorners];
        dtPolyRef polys[kMaxCorners];
        const int n =
            record.corridor->findCorners(corners, flags, polys, kMaxCorners, query.get(), &filter);
        float remaining = 0.0f;
        if (n > 0) {
            // Sums the legs from corner to corner: 3 units to the first corner and 4 on to the
            // second make 7.
            remaining = planarDistance(record.pos, corners);
            for (std::ptrdiff_t i = 1; i < n; ++i) {
                remaining += planarDistance(corners + 3 * (i - 1), corners + 3 * i);
            }
            nearEnd = (flags[n - 1] & DT_STRAIGHTPATH_END) != 0;
            // The path goes on past the last corner seen, so the rest is taken as a straight line,
            // which is never longer than the real way.
            if (!nearEnd) {
                remaining += planarDistance(corners + 3 * std::ptrdiff_t{n - 1}, record.target);
            }
        }
        record.remaining = remaining;
        // No corners left means that the agent stands on its target. Otherwise the end must be in
        // view for the distance to count as arrival.
        if (n == 0 || (nearEnd && remaining <= std::max(agent.stoppingDistance, kArrived))) {
            record.arrived = true;
            dtVset(record.vel, 0.0f, 0.0f, 0.0f);
            return;
        }
        float dx = corners[0] - record.pos[0];
        float dz = corners[2] - record.pos[2];
        const float len = std::hypot(dx, dz);
        if (len > 1e-6f) {
            // Braking in time to stop at the destination, not past it.
            float want = std::max(agent.speed, 0.0f);
            if (nearEnd) {
                const float left = std::max(0.0f, remaining - agent.stoppingDistance);
                // From v * v = 2 * a * d, the highest speed that can still be braked off in the
                // distance left. At the default acceleration of 8, with 0.25 units left, that is
                // sqrt(4) = 2 units per second, below the default speed of 3.5.
                want = std::min(want, std::sqrt(2.0f * std::max(agent.acceleration, 0.0f) * left));
            }
            desired[0] = dx / len * want;
            desired[2] = dz / len * want;
        }
    }
    // Toward the wanted velocity, no faster than the acceleration allows.
    float dv[3] = {desired[0] - record.vel[0], 0.0f, desired[2] - record.vel[2]};
    const float change = std::hypot(dv[0], dv[2]);
    const float most = std::max(agent.acceleration, 0.0f) * dt;
    // Scales the change as a whole, so its direction stays. With an acceleration of 8 and a dt of
    // 0.02, the velocity changes by at most 0.16 in a frame.
    if (change > most && change > 0.0f) {
        dtVscale(dv, dv, most / change);
    }
    record.vel[0] += dv[0];
    record.vel[2] += dv[2];
    record.vel[1] = 0.0f;
    // The velocity is only an offer here; the position comes from the body, through follow() on
    // the next frame.
    if (record.bodyLed) {
        return;
    }
    float step[3];
    dtVscale(step, record.vel, dt);
    const float stepLength = std::hypot(step[0], step[2]);
    if (stepLength <= 0.0f) {
        return;
    }
    // Cuts the last step to the way left: at speed 3.5 and a dt of 0.02 the step is 0.07, and with
    // 0.05 remaining it becomes 0.05.
    if (nearEnd && stepLength > record.remaining) {
        dtVscale(step, step, record.remaining / stepLength);
    }
    float to[3];
    dtVadd(to, record.pos, step);
    record.corridor->movePosition(to, query.get(), &filter);
    // Read back from the corridor, since a step into an edge ends on the mesh and not at `to`.
    dtVcopy(record.pos, record.corridor->getPos());
}

void NavigationWorld::Impl::updateCrowdParams(AgentRecord& record) {
    dtCrowdAgentParams p;
    crowdParams(*record.agent, p, settings.maxCrowdAgentRadius);
    // The agent's fields are public and may change at any time, so they are looked at each frame,
    // but passed on only when different.
    if (!sameParams(p, record.crowdParams)) {
        record.crowdParams = p;
        crowd->updateAgentParameters(record.crowdIndex, &p);
    }
}

void NavigationWorld::Impl::finishCrowd(AgentRecord& record) {
    const dtCrowdAgent* ag = crowd->getAgent(record.crowdIndex);
    dtVcopy(record.pos, ag->npos);
    dtVcopy(record.vel, ag->vel);
    if (record.hasTarget && !record.arrived) {
        record.remaining = planarDistance(record.pos, record.target);
        if (record.remaining <= std::max(record.agent->stoppingDistance, kArrived)) {
            record.arrived = true;
            // Stops the crowd from steering on to the goal. hasTarget stays set, so destination()
            // still gives the point reached.
            crowd->resetMoveTarget(record.crowdIndex);
        }
    }
}

void NavigationWorld::Impl::writeBack(AgentRecord& record, float dt) {
    if (record.bodyLed) {
        return;
    }
    Transform& t = *record.transform;
    t.setPosition(Vec3{record.pos[0], t.position().y, record.pos[2]});
    // Read back instead of copied, so that next frame's comparison in update() sees exactly what
    // the transform returns and does not take the agent's own move for one from outside.
    record.seen = t.position();
    // Turned toward its motion, no faster than its angular speed.
    const float vx = record.vel[0], vz = record.vel[2];
    // Below 0.01 units per second the direction means little, so the object keeps its facing.
    if (vx * vx + vz * vz < 1e-4f) {
        return;
    }
    const Vec3 f = t.rotation() * kForward;
    const float current = std::atan2(f.x, f.z);
    const float wanted = std::atan2(vx, vz);
    // Wraps the difference to the shorter way round: from 170 to -170 degrees it is -340, which
    // becomes a turn of +20.
    float turn = std::remainder(wanted - current, 2.0f * glm::pi<float>());
    // At the default 120 degrees per second and a dt of 0.02, the turn is at most 2.4 degrees.
    const float most = glm::radians(std::max(record.agent->angularSpeed, 0.0f)) * dt;
    turn = std::clamp(turn, -most, most);
    if (std::abs(turn) > 1e-6f) {
        // Sets the whole rotation from the heading, so a tilt the object had is not kept.
        t.setRotation(glm::angleAxis(current + turn, kWorldUp));
    }
}

// Runs the frame in three passes: each agent catches up with its object and gets its parameters or
// its step, the crowd then moves all its agents at once, and last the results go to the
// transforms. The crowd needs the first pass finished for everyone, or it would steer around
// outdated positions.
void NavigationWorld::Impl::update(float dt) {
    if (!mesh || liveAgents == 0) {
        return;
    }
    bool anyCrowd = false;
    const std::size_t count = agents.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A thousand agents and their objects lie all over the heap: the ones a few places
        // on are asked for now, so that they are at hand when their turn comes.
        if (i + kLookAhead < count && agents[i + kLookAhead].live) {
            __builtin_prefetch(&agents[i + kLookAhead].agent->steering);
            __builtin_prefetch(agents[i + kLookAhead].transform);
        }
        AgentRecord& record = agents[i];
        if (!record.live) {
            continue;
        }
        const Vec3 at = record.transform->position();
        // Agents that found no mesh when they joined or at a rebuild get another try each frame.
        if (!record.placed) {
            if (!place(record, at)) {
                continue;
            }
        } else if (record.agent->steering != record.asked) {
            // Steering switched: the agent starts over under the new kind, keeping its goal.
            const bool hadTarget = record.hasTarget && !record.arrived;
            float target[3];
            dtVcopy(target, record.target);
            if (place(record, at) && hadTarget) {
                requestTarget(record, target);
            }
        }
        record.bodyLed = bodyLeads(record);
        // writeBack() left `seen` equal to the transform, so any difference means that something
        // else moved the object. A leading body is followed whether it moved or not.
        if (record.bodyLed || at != record.seen) {
            follow(record, at);
        }
        if (record.mode == NavAgent::Steering::Crowd) {
            updateCrowdParams(record);
            anyCrowd = true;
        } else {
            steerSimple(record, dt);
        }
    }
    if (anyCrowd) {
        crowd->update(dt, nullptr);
    }
    for (AgentRecord& record : agents) {
        if (!record.live || !record.placed) {
            continue;
        }
        if (record.mode == NavAgent::Steering::Crowd) {
            finishCrowd(record);
        }
        writeBack(record, dt);
    }
}

// ---------------------------------------------------------------- what NavAgent asks

bool NavigationWorld::Impl::setDestination(std::uint32_t slot, Vec3 point) {
    const float p[3] = {point.x, point.y, point.z};
    return requestTarget(agents[slot], p);
}

Vec3 NavigationWorld::Impl::destination(std::uint32_t slot) const {
    const AgentRecord& record = agents[slot];
    // hasTarget outlasts arrival, so an agent that has arrived still names its goal and not its
    // own position.
    const float* p = record.hasTarget ? record.target : record.pos;
    if (!record.placed) {
        return record.agent->transform().position();
    }
    return Vec3{p[0], p[1], p[2]};
}

Vec3 NavigationWorld::Impl::velocity(std::uint32_t slot) const {
    const AgentRecord& record = agents[slot];
    if (!record.placed) {
        return Vec3{0.0f};
    }
    return Vec3{record.vel[0], record.vel[1], record.vel[2]};
}

void NavigationWorld::Impl::setVelocity(std::uint32_t slot, Vec3 velocity) {
    AgentRecord& record = agents[slot];
    if (!record.placed) {
        return;
    }
    // Agents move in the ground plane, so the upward part is dropped.
    dtVset(record.vel, velocity.x, 0.0f, velocity.z);
    if (record.mode == NavAgent::Steering::Crowd) {
        dtCrowdAgent* ag = crowd->getEditableAgent(record.crowdIndex);
        // The crowd accelerates from its own copy, and finishCrowd() copies that back; without
        // this write the new velocity would be lost at the next update.
        dtVcopy(ag->vel, record.vel);
    }
}

bool NavigationWorld::Impl::warp(std::uint32_t slot, Vec3 point) {
    AgentRecord& record = agents[slot];
    if (!place(record, point)) {
        return false;
    }
    // The object goes with it, unless its body carries it; either way the agent is in step.
    record.bodyLed = bodyLeads(record);
    if (!record.bodyLed) {
        Transform& t = record.agent->transform();
        t.setPosition(Vec3{record.pos[0], t.position().y, record.pos[2]});
        // Keeps the next update() from taking this move for one from outside. With a leading body
        // the object stays put, and update() follows it from where it is.
        record.seen = t.position();
    }
    return true;
}

} // namespace throng

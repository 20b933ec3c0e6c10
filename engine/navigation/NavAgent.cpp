/*
 * Forwards an agent's calls to the navigation world, which keeps the agent's record under slot_. A
 * null world_ means the agent is not registered: queries then give fallback values and commands do
 * nothing. That check comes before each use of slot_, which starts at -1 and would turn into a
 * huge index when cast.
 */
#include "engine/navigation/NavAgent.hpp"

#include "engine/core/Engine.hpp"
#include "engine/navigation/NavigationWorld.hpp"
#include "engine/navigation/detail/NavScene.hpp"

namespace throng {

// Covers an agent destroyed while it still has a world.
NavAgent::~NavAgent() {
    if (world_) {
        world_->removeAgent(*this);
    }
}

bool NavAgent::setDestination(Vec3 point) {
    return world_ && world_->impl_->setDestination(static_cast<std::uint32_t>(slot_), point);
}

Vec3 NavAgent::destination() const {
    return world_ ? world_->impl_->destination(static_cast<std::uint32_t>(slot_))
                  : transform().position();
}

bool NavAgent::hasPath() const {
    if (!world_) {
        return false;
    }
    const AgentRecord& record = world_->impl_->agents[static_cast<std::uint32_t>(slot_)];
    // A target already reached no longer counts as a path.
    return record.placed && record.hasTarget && !record.arrived;
}

float NavAgent::remainingDistance() const {
    // hasPath() also tests world_, so the record is read only for a registered agent.
    return hasPath() ? world_->impl_->agents[static_cast<std::uint32_t>(slot_)].remaining : 0.0f;
}

Vec3 NavAgent::velocity() const {
    return world_ ? world_->impl_->velocity(static_cast<std::uint32_t>(slot_)) : Vec3{0.0f};
}

void NavAgent::setVelocity(Vec3 velocity) {
    if (world_) {
        world_->impl_->setVelocity(static_cast<std::uint32_t>(slot_), velocity);
    }
}

bool NavAgent::warp(Vec3 point) {
    return world_ && world_->impl_->warp(static_cast<std::uint32_t>(slot_), point);
}

bool NavAgent::isOnNavMesh() const {
    return world_ && world_->impl_->agents[static_cast<std::uint32_t>(slot_)].placed;
}

void NavAgent::onEnable() {
    // With no navigation system in the engine, the agent stays unregistered.
    if (NavigationWorld* world = engine().system<NavigationWorld>()) {
        world->addAgent(*this);
    }
}

void NavAgent::onDisable() {
    if (world_) {
        world_->removeAgent(*this);
    }
}

} // namespace throng

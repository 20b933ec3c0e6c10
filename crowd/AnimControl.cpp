/*
 * Checks every frame whether the body moves and starts the matching routine unless that state is
 * still being held. Each routine raises its flag, plays its state, waits and lowers the flag
 * again, which limits how often the animator is called. Walking and idling have separate flags, so
 * a change of motion need not wait for the other state's hold to end.
 */
#include "crowd/AnimControl.hpp"

#include "engine/core/Engine.hpp"
#include "engine/navigation/NavAgent.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Animation.hpp"

namespace throng {

namespace {
constexpr float kStateHold = 0.2f;
} // namespace

void AnimControl::onStart() {
    if (!animating) {
        animating = refTo(object().child(0));
    }
}

void AnimControl::onCollisionEnter(Collider& other) {
    // Figures push only against each other; anything else they bump into once and then pass.
    if (other.object().compareTag("Minion")) {
        return;
    }
    Collider* own = object().get<Collider>();
    PhysicsWorld* physics = engine().system<PhysicsWorld>();
    if (own && physics) {
        // Applies to this pair of colliders only, so every other obstacle still gets its own first
        // bump.
        physics->ignoreCollision(other, *own);
    }
}

void AnimControl::onFrame() {
    if (bodyMoving()) {
        if (!isInWalkDelay) {
            start(kWalkDelay);
        }
    } else if (!isInIdleDelay) {
        start(kIdleDelay);
    }
}

bool AnimControl::bodyMoving() const {
    SceneObject* body = RigidbodyObject.get();
    if (!body) {
        return false;
    }
    // An agent at rest does not settle the answer: the rigid body is checked next, so a pushed
    // figure still counts as moving.
    if (auto* agent = body->get<NavAgent>(); agent && glm::length(agent->velocity()) > 0.0f) {
        return true;
    }
    auto* rigidbody = body->get<Rigidbody>();
    return rigidbody && glm::length(rigidbody->velocity()) > 0.0f;
}

void AnimControl::playState(const char* state) {
    SceneObject* figure = animating.get();
    if (auto* animator = figure ? figure->getInChildren<Animator>() : nullptr) {
        animator->play(state);
    }
}

Routine AnimControl::WalkDelay() {
    isInWalkDelay = true;
    playState("Walk");
    co_await WaitSeconds{kStateHold};
    isInWalkDelay = false;
}

Routine AnimControl::IdleDelay() {
    isInIdleDelay = true;
    playState("Idle");
    co_await WaitSeconds{kStateHold};
    isInIdleDelay = false;
}

} // namespace throng

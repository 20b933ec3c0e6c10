#include "arena/FoodAI.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Rounding.hpp"
#include "engine/core/SameBits.hpp"
#include "engine/navigation/NavAgent.hpp"
#include "engine/physics/Rigidbody.hpp"

#include <cmath>

namespace throng {

void FoodAI::onStart() {
    agent = refTo(object().get<NavAgent>());
    myRigidbody = refTo(object().get<Rigidbody>());
    d = 100;
}

void FoodAI::startLeg() {
    Random& random = engine().random();
    biasX = random.range(0.0f, 10.0f) - 5.0f;
    biasZ = random.range(0.0f, 10.0f) - 5.0f;
    const Vec3 here = transform().position();
    pos = Vec3{here.x + biasX, here.y, here.z + biasZ};
    // The rigid body moved the figure since the last leg; put the agent back in step with it.
    if (agent) {
        agent->warp(here);
        agent->setDestination(pos);
    }
    d = 0;
}

void FoodAI::onFrame() {
    if (d == 100) {
        startLeg();
    }
    CurrentTime -= engine().time().deltaTime;
    if (CurrentTime > 0.0f) {
        return;
    }
    CurrentTime = rateCountdown(TimesPerSecond);
    RandomPoint = Vec3{biasX, 0.0f, biasZ};

    const Vec3 here = transform().position();
    if (roundHalfEven(here.x) != roundHalfEven(pos.x + biasX) &&
        roundHalfEven(here.z) != roundHalfEven(pos.z + biasZ)) {
        if (myRigidbody) {
            myRigidbody->setVelocity(unit(Vec3{biasX, 0.0f, biasZ}) * 1.0f);
        }
        // Turns while the figure passes from `pos` to half a step beyond it along x; before
        // that t is negative and the figure keeps its heading. A leg straight along z has no
        // x to measure by, so it keeps its heading too.
        float t = (here.x - pos.x) * 2.0f / biasX;
        if (!std::isfinite(t)) {
            t = 0.0f;
        }
        transform().setRotation(lerp(transform().rotation(), facing(), t));
    }
    ++d;
}

Quat FoodAI::facing() {
    if (!facingKnown_ || !sameBits(facingOf_, RandomPoint)) {
        facingOf_ = RandomPoint;
        facing_ = lookRotation(RandomPoint);
        facingKnown_ = true;
    }
    return facing_;
}

} // namespace throng

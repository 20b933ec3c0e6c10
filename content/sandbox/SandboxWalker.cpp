/*
 * Each frame plays the state that matches `walking`, then turns the figure and moves it along its
 * new heading; a figure without an animator still moves.
 */
#include "content/sandbox/SandboxWalker.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/Animation.hpp"

namespace throng {

void SandboxWalker::onStart() {
    animator_ = refTo(object().get<Animator>());
}

void SandboxWalker::onFrame() {
    Animator* animator = animator_.get();
    if (!walking) {
        if (animator) {
            animator->play("Idle");
        }
        return;
    }
    if (animator) {
        animator->play("Walk");
    }
    Transform& t = transform();
    const float dt = engine().time().deltaTime;
    Vec3 p = t.position();
    float turn = turnRate * dt;
    if (glm::length(Vec2{p.x, p.z}) > radius) {
        // Steer home: turn the way that brings the centre in front.
        const Vec3 home = unit(Vec3{-p.x, 0.0f, -p.z});
        const Vec3 right = t.right();
        // Beyond the radius the turn is a fixed 90 degrees per second, whatever turnRate says. A
        // centre to the right gives a positive dot product and a positive turn.
        turn = (glm::dot(home, right) > 0.0f ? 1.0f : -1.0f) * 90.0f * dt;
    }
    t.setRotation(glm::angleAxis(glm::radians(turn), kWorldUp) * t.rotation());
    p += t.forward() * speed * dt;
    t.setPosition(p);
}

} // namespace throng

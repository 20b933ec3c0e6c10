#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace throng {

class PhysicsWorld;

// A body that the physics engine moves in the ground plane (world x and z). After each physics
// tick the object's transform follows the body; a position or turn written by code, or by a
// parent that moved, puts the body there on the next tick. The height is never simulated: it
// stays on the transform, and so does the height part of the velocity.
//
// A kinematic body does not move by its velocity and is not pushed by others; code (or its
// parent) places it. It still pushes the bodies it is placed into and still raises contacts.
// A disabled Rigidbody is as good as none: its colliders fall to the nearest body above it.
class Rigidbody : public Component {
  public:
    ~Rigidbody() override;

    // The body's velocity; x and z are those of the simulation (collisions change them), the
    // height part is the one last set.
    Vec3 velocity() const { return velocity_; }
    void setVelocity(Vec3 velocity);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);

    // Slows the body down like friction with the floor: the share of its speed lost per second
    // (0 keeps the speed until something changes it).
    float drag = 0.0f;

    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsWorld;
    Vec3 velocity_{0.0f};
    bool kinematic_ = false;
    // Set while the body is in a world's simulation; the world outlives every scene object.
    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
};

} // namespace throng

#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace throng {

class NavigationWorld;

// A walker on the arena's navigation mesh. Each frame, after the frame ticks, the agent
// steers along its path toward its destination and its object's transform follows it along
// the ground plane (x and z; the object keeps its own height, the arena being flat).
//
// With a dynamic (non-kinematic) Rigidbody on the same object the body moves the object
// instead: the agent then only keeps up with where the body took it and steers, offering its
// velocity as the way to go. With a kinematic body, or none, the agent moves the object and
// the body follows the transform. Anything else that moves the object (code, a parent) puts
// the agent there too.
class NavAgent : public Component {
  public:
    // Crowd: DetourCrowd's local steering, agents avoiding each other (for the few crowd
    // roots). Simple: a path corridor walked along the mesh surface, cheap enough for a
    // thousand food figures. Read when the agent is placed on the mesh.
    enum class Steering { Crowd, Simple };

    float speed = 3.5f;        // units per second
    float acceleration = 8.0f; // units per second per second
    float stoppingDistance = 0.0f;
    float angularSpeed = 120.0f; // degrees per second, turning the object toward its motion
    float radius = 0.5f;
    float height = 2.0f;
    Steering steering = Steering::Simple;

    ~NavAgent() override;

    // Plans a path to the point of the mesh nearest `point`. False when the agent is not on
    // the mesh or no mesh lies near the point; the agent then keeps what it was doing.
    bool setDestination(Vec3 point);
    // The destination as placed on the mesh; the agent's own position when it has none.
    Vec3 destination() const;
    bool hasPath() const;
    // Along the path, from the agent to its destination (0 with none).
    float remainingDistance() const;
    Vec3 velocity() const;
    // Replaces the current velocity; the agent accelerates from it toward its path again.
    void setVelocity(Vec3 velocity);
    // Puts the agent at the point of the mesh nearest `point`, without a path. False (and
    // nothing changes) when no mesh lies near.
    bool warp(Vec3 point);
    bool isOnNavMesh() const;

    void onEnable() override;
    void onDisable() override;

  private:
    friend class NavigationWorld;
    NavigationWorld* world_ = nullptr;
    int slot_ = -1;
};

} // namespace throng

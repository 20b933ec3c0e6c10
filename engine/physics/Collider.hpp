#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

#include <cstdint>
#include <vector>

namespace throng {

class PhysicsWorld;
class Rigidbody;

// The outline of a collider in its object's own frame, before the object's scale. Every
// collider is an upright prism: a circle or a rectangle on the ground plane, extruded over a
// height range.
struct ColliderShape {
    enum class Kind { Circle, Box };
    Kind kind = Kind::Circle;
    Vec3 center{0.0f};
    float radius = 0.5f; // circles
    Vec3 halfSize{0.5f}; // boxes; for circles only y (half the height) counts
};

// Something that touches: a solid collider blocks and raises collision events, a trigger lets
// everything through and raises trigger enter, stay and exit. A collider belongs to the
// Rigidbody on its own object or its nearest ancestor; without one it is a static collider
// that follows its transform. Contact events go to the components of the collider's own
// object and of its rigid body's object (docs/architecture.md, "Physics and navigation").
class Collider : public Component {
  public:
    ~Collider() override;

    bool isTrigger() const { return trigger_; }
    // Takes effect at once: the collider starts afresh, so contacts it had begin again.
    void setTrigger(bool trigger);
    // The Rigidbody on this object or its nearest ancestor (an enabled one), or none.
    Rigidbody* attachedRigidbody() const;

    virtual ColliderShape shape() const = 0;

    // The footprint on the ground plane in world x and z, a convex polygon (circles as
    // `circleSegments`-gons that enclose the circle).
    [[nodiscard]] std::vector<Vec2> footprint(int circleSegments = 16) const;
    // The world heights covered: x the bottom, y the top.
    Vec2 heightRange() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  protected:
    // Which concrete collider this is: the physics reads every outline on every tick and
    // names the class itself rather than asking through `shape()`.
    enum class Outline : std::uint8_t { Sphere, Capsule, Box };
    explicit Collider(Outline outline) : outline_(outline) {}

  private:
    friend class PhysicsWorld;
    Outline outline_;
    bool trigger_ = false;
    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
    // Names this collider for ignored pairs; given by the world on first need.
    std::uint32_t physicsId_ = 0;
};

} // namespace throng

// The concrete shapes come with the base: game code that holds a Collider names them too.
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/SphereCollider.hpp"

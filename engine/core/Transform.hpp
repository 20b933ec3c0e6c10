#pragma once
#include "engine/core/Math.hpp"

#include <cstdint>
#include <memory>

namespace throng {

class SceneObject;

// Placement of a scene object: local position, rotation and scale relative to its parent.
// World values are computed through the parent chain on demand.
//
// Thousands of figures have their places read every tick, each from a transform that has
// long left the cache: what a read needs (the parent's transform and the local values) comes
// first, so that it sits in one cache line with the object's flags (see SceneObject).
class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    void setPositionAndRotation(Vec3 world, Quat rotation);

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    // World scale along each local axis (ignores shear).
    Vec3 lossyScale() const;

    // World rotation as Euler angles in degrees (pitch x, yaw y, roll z).
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 degrees);

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;

    Mat4 localMatrix() const;
    const Mat4& localToWorld() const { return worldIsFresh() ? world_ : refreshWorld(); }
    const Mat4& worldToLocal() const;

    // Turns the object so that its forward axis points at `target`.
    void lookAt(Vec3 target, Vec3 up = kWorldUp);

    SceneObject& object() const { return *owner_; }
    // Goes up on every write to this transform, for backends that mirror it.
    std::uint64_t revision() const { return revision_; }

  private:
    friend class SceneObject;
    // The object got a new parent (none: the top of the scene): its world placement is to be
    // worked out afresh.
    void parentChanged(const Transform* parent) {
        parent_ = parent;
        ++revision_;
    }
    // Whether world_ still holds what this transform and those above it give: nothing on the
    // chain was written or made again since. Most reads find it so, with a few compares.
    bool worldIsFresh() const {
        for (const Transform* t = this;; t = t->parent_) {
            if (t->worldRevision_ != t->revision_ || t->worldParent_ != t->parent_) {
                return false;
            }
            if (!t->parent_) {
                return true;
            }
            if (t->worldParentStamp_ != t->parent_->stamp_) {
                return false;
            }
        }
    }
    const Mat4& refreshWorld() const;
    // The world rotation and its inverse, kept the same way as world_.
    const Quat& worldRotation() const;
    const Quat& inverseWorldRotation() const;

    SceneObject* owner_;
    // The parent object's transform, kept here so that a read never visits the object.
    const Transform* parent_ = nullptr;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    std::uint64_t revision_ = 0;

    // World positions of figures deep in a crowd are read many times a frame between moves,
    // so the world matrix is kept until this transform or one above it is written. The cache
    // holds exactly what the chain of products gives, so reads through it match a fresh
    // computation bit for bit.
    mutable Mat4 world_{1.0f};
    // What world_ was made from: this transform's revision, the parent and the parent's stamp.
    mutable std::uint64_t worldRevision_ = ~std::uint64_t{0};
    mutable const Transform* worldParent_ = nullptr;
    mutable std::uint64_t worldParentStamp_ = 0;
    // Goes up each time world_ is made again; children compare it with the one they used.
    mutable std::uint64_t stamp_ = 0;

    // What only some transforms are asked for lives apart, made at the first ask: the inverse
    // of world_, for setting a child's world place, and a holder's world rotation and its
    // inverse. Most of a figure's parts are never asked, and an arena holds tens of thousands.
    //
    // A crowd's figures are turned one by one every frame, each turn undoing the turn of the
    // figures' holder: the holder's world rotation and its inverse are kept like world_, with
    // their own stamps, as the chain of quaternion products gives them.
    struct Derived {
        Mat4 inverse{1.0f};
        std::uint64_t inverseStamp = ~std::uint64_t{0};
        Quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
        Quat inverseRotation{1.0f, 0.0f, 0.0f, 0.0f};
        std::uint64_t rotationRevision = ~std::uint64_t{0};
        const Transform* rotationParent = nullptr;
        std::uint64_t rotationParentStamp = 0;
        std::uint64_t rotationStamp = 0;
        std::uint64_t inverseRotationStamp = ~std::uint64_t{0};
    };
    Derived& derived() const {
        if (!derived_) {
            derived_ = std::make_unique<Derived>();
        }
        return *derived_;
    }
    mutable std::unique_ptr<Derived> derived_;
};

} // namespace throng

/*
 * Turns local position, rotation and scale into world values through the parent chain, keeping the
 * costly results until something they were made from changes. Each write raises revision_, and
 * each rebuilt result raises a stamp that children compare with the one they last used. Writers
 * therefore never walk down to children; readers find out on demand that a value is stale. The
 * world setters go the other way and undo the parent's placement to get local values.
 */
#include "engine/core/Transform.hpp"

#include "engine/core/SceneObject.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace throng {

namespace {
// Where `m` takes the point `p`: the product with (p, 1) worked in GLM's own order, less the
// w part nobody reads.
Vec3 placeBy(const Mat4& m, Vec3 p) {
    return (Vec3(m[0]) * p.x + Vec3(m[1]) * p.y) + (Vec3(m[2]) * p.z + Vec3(m[3]));
}
} // namespace

// A point is scaled first, then turned, then moved, as the rightmost factor acts first.
Mat4 Transform::localMatrix() const {
    Mat4 m = glm::translate(Mat4{1.0f}, localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

const Mat4& Transform::refreshWorld() const {
    const Transform* parent = parent_;
    if (parent) {
        // Must come before the comparison: this call may rebuild the parent's matrix and so raise
        // the stamp tested below.
        const Mat4& above = parent->localToWorld();
        if (worldRevision_ != revision_ || worldParent_ != parent ||
            worldParentStamp_ != parent->stamp_) {
            world_ = above * localMatrix();
            worldRevision_ = revision_;
            worldParent_ = parent;
            worldParentStamp_ = parent->stamp_;
            ++stamp_;
        }
    } else if (worldRevision_ != revision_ || worldParent_ != nullptr) {
        world_ = localMatrix();
        worldRevision_ = revision_;
        worldParent_ = nullptr;
        ++stamp_;
    }
    return world_;
}

const Mat4& Transform::worldToLocal() const {
    // Fetched first because it may raise stamp_, which tells whether the kept inverse still fits.
    const Mat4& world = localToWorld();
    Derived& d = derived();
    if (d.inverseStamp != stamp_) {
        d.inverse = glm::inverse(world);
        d.inverseStamp = stamp_;
    }
    return d.inverse;
}

Vec3 Transform::position() const {
    const Transform* parent = parent_;
    if (!parent) {
        return localPosition_;
    }
    // An object's own rotation and scale do not move its origin, so the parent's matrix is enough
    // and its own need not be built.
    return placeBy(parent->localToWorld(), localPosition_);
}

void Transform::setPosition(Vec3 world) {
    const Transform* parent = parent_;
    localPosition_ = parent ? placeBy(parent->worldToLocal(), world) : world;
    ++revision_;
}

const Quat& Transform::worldRotation() const {
    Derived& d = derived();
    const Transform* parent = parent_;
    if (parent) {
        const Quat& above = parent->worldRotation();
        // Read after the parent's worldRotation(), which makes derived_ if needed and brings the
        // stamp up to date.
        const std::uint64_t aboveStamp = parent->derived_->rotationStamp;
        if (d.rotationRevision != revision_ || d.rotationParent != parent ||
            d.rotationParentStamp != aboveStamp) {
            d.worldRotation = above * localRotation_;
            d.rotationRevision = revision_;
            d.rotationParent = parent;
            d.rotationParentStamp = aboveStamp;
            ++d.rotationStamp;
        }
    } else if (d.rotationRevision != revision_ || d.rotationParent != nullptr) {
        d.worldRotation = localRotation_;
        d.rotationRevision = revision_;
        d.rotationParent = nullptr;
        ++d.rotationStamp;
    }
    return d.worldRotation;
}

const Quat& Transform::inverseWorldRotation() const {
    const Quat& rotation = worldRotation();
    // worldRotation() has just made sure that derived_ exists.
    Derived& d = *derived_;
    if (d.inverseRotationStamp != d.rotationStamp) {
        d.inverseRotation = glm::inverse(rotation);
        d.inverseRotationStamp = d.rotationStamp;
    }
    return d.inverseRotation;
}

Quat Transform::rotation() const {
    // Only a parent's is kept: a figure's own would cost it a second cache line to read.
    return parent_ ? parent_->worldRotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quat world) {
    const Transform* parent = parent_;
    // Under a parent yawed by 30 degrees, a world yaw of 90 is stored as a local yaw of 60.
    // Normalizing keeps rounding errors from building up over repeated turns.
    localRotation_ = glm::normalize(parent ? parent->inverseWorldRotation() * world : world);
    ++revision_;
}

// The two steps do not depend on each other, as both go through the parent alone; the revision
// goes up twice.
void Transform::setPositionAndRotation(Vec3 world, Quat rotation) {
    setPosition(world);
    setRotation(rotation);
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    ++revision_;
}

void Transform::setLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    ++revision_;
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    ++revision_;
}

// Scales multiply axis by axis up the chain, so a parent at 2 and a local scale of 3 give 6.
Vec3 Transform::lossyScale() const {
    const Transform* parent = parent_;
    return parent ? parent->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::eulerAngles() const {
    return toEulerDegrees(rotation());
}

void Transform::setEulerAngles(Vec3 degrees) {
    setRotation(fromEulerDegrees(degrees));
}

// The axes are turned by the rotation alone, so an object's scale does not change their length.
Vec3 Transform::forward() const {
    return rotation() * kForward;
}
Vec3 Transform::right() const {
    return rotation() * Vec3{1.0f, 0.0f, 0.0f};
}
Vec3 Transform::up() const {
    return rotation() * kWorldUp;
}

void Transform::lookAt(Vec3 target, Vec3 up) {
    // Both points are in world space; the difference is passed on with its full length, not as a
    // unit vector.
    setRotation(lookRotation(target - position(), up));
}

} // namespace throng

#include "engine/render/FigurePoser.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/scene/Animation.hpp"

#include <algorithm>
#include <cmath>

namespace throng {

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr float kPi = 3.14159265f;
// Full leg cycles per second of walking: brisk enough that feet keep up with a crowd that
// crosses the arena at six units a second.
constexpr float kStepsPerSecond = 2.3f;
constexpr float kStride = 38.0f;     // degrees each leg swings
constexpr float kArmSwing = 36.0f;   // degrees each arm swings
constexpr float kStrideBob = 0.05f;  // how high a stride lifts the figure
constexpr float kDeathFall = 0.35f;  // seconds a figure takes to fall
constexpr float kDeathBounce = 0.2f; // seconds of the bump on landing
constexpr float kFallenAngle = 85.0f;
constexpr float kSinkFrom = 2.2f;    // a fallen figure then sinks away...
constexpr float kSinkSeconds = 1.2f; // ...before the crowd is taken off the arena

constexpr struct {
    const char* name;
    Bone bone;
} kBoneNames[] = {{"Hips", Bone::Hips}, {"Body", Bone::Body}, {"Head", Bone::Head},
                  {"ArmL", Bone::ArmL}, {"ArmR", Bone::ArmR}, {"LegL", Bone::LegL},
                  {"LegR", Bone::LegR}, {"Legs", Bone::Legs}};

// Turns about the bone's right axis: positive swings a hanging limb forward (+z) and leans an
// upright torso forward.
Quat swingLimb(float degrees) {
    return glm::angleAxis(glm::radians(-degrees), Vec3{1.0f, 0.0f, 0.0f});
}
Quat lean(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Vec3{1.0f, 0.0f, 0.0f});
}
Quat roll(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Vec3{0.0f, 0.0f, 1.0f});
}
Quat yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Vec3{0.0f, 1.0f, 0.0f});
}

float walkAngle(float time, float phase) {
    return kTwoPi * (kStepsPerSecond * time + phase);
}

BonePose walk(Bone bone, float time, float phase) {
    const float w = walkAngle(time, phase);
    const float s = std::sin(w);
    BonePose p;
    switch (bone) {
    case Bone::LegL:
        p.rotation = swingLimb(kStride * s);
        break;
    case Bone::LegR:
        p.rotation = swingLimb(-kStride * s);
        break;
    case Bone::ArmL:
        p.rotation = swingLimb(-kArmSwing * s) * roll(-6.0f);
        break;
    case Bone::ArmR:
        p.rotation = swingLimb(kArmSwing * s) * roll(6.0f);
        break;
    case Bone::Body:
        // Shoulders turn against the hips and the torso leans into the walk.
        p.rotation = yaw(8.0f * s) * lean(8.0f);
        break;
    case Bone::Head:
        p.rotation = lean(5.0f * std::sin(2.0f * w));
        break;
    case Bone::Hips:
    case Bone::Legs:
        break;
    }
    return p;
}

BonePose idle(Bone bone, float time, float phase) {
    const float breath = std::sin(kTwoPi * (0.5f * time + phase));
    BonePose p;
    switch (bone) {
    case Bone::ArmL:
        p.rotation = roll(-3.0f - 2.0f * breath);
        break;
    case Bone::ArmR:
        p.rotation = roll(3.0f + 2.0f * breath);
        break;
    case Bone::Head:
        p.rotation = yaw(12.0f * std::sin(kTwoPi * (0.15f * time + phase)));
        break;
    default:
        break;
    }
    return p;
}

// Limbs go slack as the figure lies down; the fall itself is the stance's.
BonePose death(Bone bone, float time) {
    const float t = std::clamp(time / kDeathFall, 0.0f, 1.0f);
    const float k = t * t * (3.0f - 2.0f * t);
    BonePose p;
    switch (bone) {
    case Bone::ArmL:
        p.rotation = roll(-70.0f * k);
        break;
    case Bone::ArmR:
        p.rotation = roll(70.0f * k);
        break;
    case Bone::LegL:
        p.rotation = swingLimb(25.0f * k) * roll(-8.0f * k);
        break;
    case Bone::LegR:
        p.rotation = swingLimb(15.0f * k) * roll(8.0f * k);
        break;
    case Bone::Head:
        p.rotation = lean(-20.0f * k);
        break;
    default:
        break;
    }
    return p;
}

// Quick out, a little past full size, and back: reads as a pop at a few dozen pixels.
float popScale(float age) {
    if (age >= kFigurePopSeconds) {
        return 1.0f;
    }
    const float u = std::max(age, 0.0f) / kFigurePopSeconds - 1.0f;
    constexpr float kOvershoot = 2.2f;
    return 1.0f + (kOvershoot + 1.0f) * u * u * u + kOvershoot * u * u;
}

Stance fall(float time) {
    Stance st;
    float angle = kFallenAngle;
    if (time < kDeathFall) {
        const float t = std::max(time, 0.0f) / kDeathFall;
        angle = kFallenAngle * t * t; // gathers speed as it goes over
    } else if (time < kDeathFall + kDeathBounce) {
        angle = kFallenAngle - 8.0f * std::sin(kPi * (time - kDeathFall) / kDeathBounce);
    }
    // Backwards, about the heels; the back rests on the floor rather than in it.
    st.turn = lean(-angle);
    st.lift.y = 0.12f * angle / kFallenAngle;
    if (time > kSinkFrom) {
        const float u = std::min((time - kSinkFrom) / kSinkSeconds, 1.0f);
        st.scale = 1.0f - 0.85f * u;
        st.lift.y -= 0.25f * u;
    }
    return st;
}

void findBones(SceneObject& object, std::vector<SceneObject*>& found, Bone bone, const char* name) {
    for (SceneObject* child : object.children()) {
        if (child->get<Animator>()) {
            continue; // another figure (a weapon holder's pet, a carried minion)
        }
        if (child->name() == name) {
            found.push_back(child);
            return;
        }
        findBones(*child, found, bone, name);
        if (!found.empty()) {
            return;
        }
    }
}

float phaseOf(std::uint64_t serial) {
    // A cheap integer hash, so neighbours in creation order get unrelated phases.
    std::uint64_t x = serial * 0x9E3779B97F4A7C15ull;
    x ^= x >> 29;
    return static_cast<float>(x % 1000) / 1000.0f;
}
} // namespace

BonePose poseBone(Bone bone, const std::string& state, float time, float phase) {
    if (state == "Walk") {
        return walk(bone, time, phase);
    }
    if (state == "Death") {
        return death(bone, time);
    }
    // "Idle", and any state this figure has no clip for.
    return idle(bone, time, phase);
}

Stance stanceOf(const std::string& state, float time, float phase, float age) {
    Stance st;
    if (state == "Death") {
        st = fall(time);
    } else if (state == "Walk") {
        st.lift.y = kStrideBob * std::abs(std::cos(walkAngle(time, phase)));
    } else {
        st.lift.y = 0.008f * std::sin(kTwoPi * (0.5f * time + phase));
    }
    st.scale *= popScale(age);
    return st;
}

FigurePoser::Rig& FigurePoser::rigFor(const Animator& animator) {
    auto it = rigs_.find(&animator);
    if (it != rigs_.end() && it->second.animator.get() == &animator) {
        return it->second;
    }
    Rig rig;
    rig.animator = Ref<const Animator>(&animator, animator.lifeToken());
    SceneObject& root = animator.object();
    rig.phase = phaseOf(root.serial());
    for (const auto& entry : kBoneNames) {
        std::vector<SceneObject*> found;
        findBones(root, found, entry.bone, entry.name);
        if (found.empty()) {
            continue;
        }
        SceneObject* bone = found.front();
        rig.bones.push_back({entry.bone, bone->ref(), bone->transform().localRotation(),
                             bone->transform().localPosition(), bone->parent() == &root});
    }
    return rigs_[&animator] = std::move(rig);
}

float FigurePoser::pose(const Animator& animator) {
    Rig& rig = rigFor(animator);
    const float time = animator.stateTime();
    const std::string& state = animator.state();
    // A new state starts its time again from zero; what it has run so far still counts.
    const bool sameState = rig.seen && state == rig.lastState;
    rig.age += sameState ? std::max(time - rig.lastStateTime, 0.0f) : time;
    rig.seen = true;
    rig.lastStateTime = time;
    if (!sameState) {
        rig.lastState = state;
    }
    const Stance stance = stanceOf(state, time, rig.phase, rig.age);
    for (const RiggedBone& b : rig.bones) {
        SceneObject* object = b.object.get();
        if (!object) {
            continue;
        }
        const BonePose p = poseBone(b.bone, state, time, rig.phase);
        Quat rotation = b.restRotation * p.rotation;
        Vec3 position = b.restPosition + p.offset;
        Transform& transform = object->transform();
        if (b.top) {
            rotation = stance.turn * rotation;
            position = stance.turn * (position * stance.scale) + stance.lift;
            if (transform.localScale() != Vec3{stance.scale}) {
                transform.setLocalScale(Vec3{stance.scale});
            }
        }
        transform.setLocalRotation(rotation);
        transform.setLocalPosition(position);
    }
    return stance.scale;
}

void FigurePoser::forgetDestroyed() {
    std::erase_if(rigs_, [](const auto& entry) { return !entry.second.animator; });
}

} // namespace throng

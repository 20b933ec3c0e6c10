#include "engine/render/FigurePoser.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/scene/Animation.hpp"

#include <algorithm>
#include <cmath>

namespace throng {

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr float kStepsPerSecond = 1.8f; // full leg cycles per second of walking
constexpr float kDeathFall = 0.4f;      // seconds a figure takes to fall

constexpr struct {
    const char* name;
    Bone bone;
} kBoneNames[] = {{"Hips", Bone::Hips}, {"Body", Bone::Body}, {"Head", Bone::Head},
                  {"ArmL", Bone::ArmL}, {"ArmR", Bone::ArmR}, {"LegL", Bone::LegL},
                  {"LegR", Bone::LegR}};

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

BonePose walk(Bone bone, float time, float phase, bool bobsBody) {
    const float w = kTwoPi * (kStepsPerSecond * time + phase);
    const float s = std::sin(w);
    const bool bobs = bone == Bone::Hips || (bobsBody && bone == Bone::Body);
    BonePose p;
    if (bobs) {
        p.offset.y = 0.03f * std::abs(std::cos(w));
    }
    switch (bone) {
    case Bone::LegL:
        p.rotation = swingLimb(35.0f * s);
        break;
    case Bone::LegR:
        p.rotation = swingLimb(-35.0f * s);
        break;
    case Bone::ArmL:
        p.rotation = swingLimb(-30.0f * s);
        break;
    case Bone::ArmR:
        p.rotation = swingLimb(30.0f * s);
        break;
    case Bone::Body:
        p.rotation = yaw(6.0f * s) * lean(6.0f);
        break;
    case Bone::Head:
        p.rotation = lean(4.0f * std::sin(2.0f * w));
        break;
    case Bone::Hips:
        break;
    }
    return p;
}

BonePose idle(Bone bone, float time, float phase, bool bobsBody) {
    const float breath = std::sin(kTwoPi * (0.5f * time + phase));
    BonePose p;
    if (bone == Bone::Hips || (bobsBody && bone == Bone::Body)) {
        p.offset.y = 0.008f * breath;
    }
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

BonePose death(Bone bone, float time, bool bobsBody) {
    const float t = std::clamp(time / kDeathFall, 0.0f, 1.0f);
    const float k = t * t * (3.0f - 2.0f * t);
    BonePose p;
    const bool falls = bone == Bone::Hips || (bobsBody && bone == Bone::Body);
    if (falls) {
        p.rotation = lean(-85.0f * k);
        p.offset.y = -0.15f * k;
        return p;
    }
    switch (bone) {
    case Bone::ArmL:
        p.rotation = roll(-70.0f * k);
        break;
    case Bone::ArmR:
        p.rotation = roll(70.0f * k);
        break;
    case Bone::LegL:
    case Bone::LegR:
        p.rotation = swingLimb(40.0f * k);
        break;
    case Bone::Head:
        p.rotation = lean(-20.0f * k);
        break;
    default:
        break;
    }
    return p;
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

BonePose poseBone(Bone bone, const std::string& state, float time, float phase, bool bobsBody) {
    if (state == "Walk") {
        return walk(bone, time, phase, bobsBody);
    }
    if (state == "Death") {
        return death(bone, time, bobsBody);
    }
    // "Idle", and any state this figure has no clip for.
    return idle(bone, time, phase, bobsBody);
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
    bool hasHips = false;
    for (const auto& entry : kBoneNames) {
        std::vector<SceneObject*> found;
        findBones(root, found, entry.bone, entry.name);
        if (found.empty()) {
            continue;
        }
        SceneObject* bone = found.front();
        hasHips = hasHips || entry.bone == Bone::Hips;
        rig.bones.push_back({entry.bone, bone->ref(), bone->transform().localRotation(),
                             bone->transform().localPosition()});
    }
    rig.bobsBody = !hasHips;
    return rigs_[&animator] = std::move(rig);
}

void FigurePoser::pose(const Animator& animator) {
    Rig& rig = rigFor(animator);
    for (const RiggedBone& b : rig.bones) {
        SceneObject* object = b.object.get();
        if (!object) {
            continue;
        }
        const BonePose p =
            poseBone(b.bone, animator.state(), animator.stateTime(), rig.phase, rig.bobsBody);
        object->transform().setLocalRotation(b.restRotation * p.rotation);
        object->transform().setLocalPosition(b.restPosition + p.offset);
    }
}

void FigurePoser::forgetDestroyed() {
    std::erase_if(rigs_, [](const auto& entry) { return !entry.second.animator; });
}

} // namespace throng

#pragma once
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace throng {

class Animator;
class SceneObject;

// The bones a figure may have, by object name (docs/architecture.md, "Figure bones").
enum class Bone { Hips, Body, Head, ArmL, ArmR, LegL, LegR };

// A bone's pose on top of its authored placement: a turn and a shift in its parent's space.
struct BonePose {
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 offset{0.0f};
};

// The procedural clip: the pose of `bone` in `state` ("Walk", "Idle", "Death") at `time`
// seconds into it. `phase` (0..1) staggers figures so a crowd does not march in lockstep;
// `bobsBody` says the figure has no Hips, so Body carries the walk's bob and the fall.
BonePose poseBone(Bone bone, const std::string& state, float time, float phase, bool bobsBody);

// Poses figures' bones from their Animator's state every frame. Each figure's bones are
// found once (by name, under the animator's object) and their authored placement remembered,
// so the pose never drifts and never touches the figure's root.
class FigurePoser {
  public:
    void pose(const Animator& animator);
    // Drops figures that are gone; cheap enough to run every few frames.
    void forgetDestroyed();
    std::size_t figureCount() const { return rigs_.size(); }

  private:
    struct RiggedBone {
        Bone bone;
        Ref<SceneObject> object;
        Quat restRotation;
        Vec3 restPosition;
    };
    struct Rig {
        Ref<const Animator> animator;
        std::vector<RiggedBone> bones;
        float phase = 0.0f;
        bool bobsBody = true;
    };
    Rig& rigFor(const Animator& animator);

    std::unordered_map<const Animator*, Rig> rigs_;
};

} // namespace throng

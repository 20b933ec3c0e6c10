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

// The bones a figure may have, by object name (docs/architecture.md, "Figure bones"). `Legs`
// is the optional pivot that holds both legs when they do not hang from `Hips`.
enum class Bone { Hips, Body, Head, ArmL, ArmR, LegL, LegR, Legs };

// A bone's pose on top of its authored placement: a turn and a shift in its parent's space.
struct BonePose {
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 offset{0.0f};
};

// The procedural clip: the pose of `bone` in `state` ("Walk", "Idle", "Death") at `time`
// seconds into it. `phase` (0..1) staggers figures so a crowd does not march in lockstep.
BonePose poseBone(Bone bone, const std::string& state, float time, float phase);

// What happens to the whole figure, about the point between its feet (the figure's origin):
// the bounce of a stride, the fall of a death, the pop of a figure that has just appeared.
// It is applied to the figure's top bones (those right under its root), never to the root.
struct Stance {
    float scale = 1.0f;
    Quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 lift{0.0f};
};

// `age` is how long the figure has been shown, in seconds.
Stance stanceOf(const std::string& state, float time, float phase, float age);

// How long a new figure takes to pop up to its size.
inline constexpr float kFigurePopSeconds = 0.3f;

// Poses figures' bones from their Animator's state every frame. Each figure's bones are
// found once (by name, under the animator's object) and their authored placement remembered,
// so the pose never drifts and never touches the figure's root.
class FigurePoser {
  public:
    // Poses the figure's bones; returns the size the figure is drawn at (1 when standing, less
    // while it pops up or sinks away), so what lies under it can follow.
    float pose(const Animator& animator);
    // Drops figures that are gone; cheap enough to run every few frames.
    void forgetDestroyed();
    std::size_t figureCount() const { return rigs_.size(); }

  private:
    struct RiggedBone {
        Bone bone;
        Ref<SceneObject> object;
        Quat restRotation;
        Vec3 restPosition;
        bool top = false; // right under the figure's root: carries the stance
    };
    struct Rig {
        Ref<const Animator> animator;
        std::vector<RiggedBone> bones;
        float phase = 0.0f;
        // Time shown, summed from the animator's state time (which restarts with each state).
        float age = 0.0f;
        float lastStateTime = 0.0f;
        std::string lastState;
        bool seen = false;
    };
    Rig& rigFor(const Animator& animator);

    std::unordered_map<const Animator*, Rig> rigs_;
};

} // namespace throng

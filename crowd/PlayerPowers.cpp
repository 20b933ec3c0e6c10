// The four timed powers of the player's crowd, as the frame tick applies them and runs them
// down: speed, growth, shrink and invisibility. The pick-ups that grant them are PowerUp's.

#include "ai/AIController.hpp"
#include "crowd/AnimControl.hpp"
#include "crowd/GameController.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Shown.hpp"

namespace throng {

namespace {

constexpr float kSpeedBoost = 1.75f;
constexpr float kShrinkPace = 1.35f;
// The crowd root's own scale, outside the growth and shrink powers.
constexpr Vec3 kOwnSize{1.0f};

} // namespace

void GameController::applyPowers() {
    applySpeedPower();
    applyGrowthPower();
    applyShrinkPower();
    applyInvisibility();
}

void GameController::applySpeedPower() {
    // The base speed is set here too, on the first frame tick. A crowd already running at the
    // shrink pace keeps it: the boost only starts from the base speed.
    if (powers[0] && t_spd == speed) {
        t_spd = speed * kSpeedBoost;
        setShown(parts[0], true);
    } else if (!powers[0] && t_spd != speed) {
        t_spd = speed;
        setShown(parts[0], false);
    }
}

// The crowd swells at one unit a second on each axis up to the growth target, and shrinks
// back to its own size afterwards. The way back stops on the size exactly, so it never passes
// below it and sets off the shrink power's return.
void GameController::applyGrowthPower() {
    const float dt = engine().time().deltaTime;
    Transform& root = transform();
    if (powers[1]) {
        if (glm::length(root.localScale()) < glm::length(scales[0])) {
            root.setLocalScale(root.localScale() + kOwnSize * dt);
            setShown(parts[1], true);
        }
    } else if (glm::length(root.localScale()) > glm::length(kOwnSize)) {
        const Vec3 next = root.localScale() - kOwnSize * dt;
        root.setLocalScale(glm::length(next) < glm::length(kOwnSize) ? kOwnSize : next);
        setShown(parts[1], false);
    }
}

// The crowd shrinks to the shrink target, moving faster while it is still shrinking, and grows
// back to its own size afterwards, stopping on it exactly.
void GameController::applyShrinkPower() {
    const float dt = engine().time().deltaTime;
    Transform& root = transform();
    if (powers[2]) {
        if (glm::length(root.localScale()) > glm::length(scales[1])) {
            root.setLocalScale(root.localScale() - kOwnSize * dt);
            t_spd = speed * kShrinkPace;
            setShown(parts[2], true);
        }
    } else if (glm::length(root.localScale()) < glm::length(kOwnSize)) {
        const Vec3 next = root.localScale() + kOwnSize * dt;
        root.setLocalScale(glm::length(next) > glm::length(kOwnSize) ? kOwnSize : next);
        t_spd = speed;
        setShown(parts[2], false);
    }
}

// AI crowds hunt only crowds tagged "GameController": while invisible the crowd root drops the
// tag and the crowd that chased it last loses it. The leader's collider keeps "Player", so
// contacts still happen.
void GameController::applyInvisibility() {
    SceneObject* ghost = invis.get();
    if (!ghost) {
        return;
    }
    AnimControl* anim = object().childCount() > 0 ? object().child(0)->get<AnimControl>() : nullptr;
    if (powers[3] && !ghost->activeSelf()) {
        ghost->setActive(true);
        setShown(vis, false);
        setShown(parts[3], true);
        object().setTag("Untagged");
        if (anim) {
            anim->animating = invis;
        }
        if (AIController* hunter = ourenemy ? ourenemy->get<AIController>() : nullptr) {
            hunter->dest.reset();
        }
    } else if (!powers[3] && ghost->activeSelf()) {
        ghost->setActive(false);
        setShown(vis, true);
        setShown(parts[3], false);
        object().setTag("GameController");
        if (anim) {
            anim->animating = vis;
        }
    }
}

// A power that runs out here stops acting on the next frame tick.
void GameController::runPowerTimers() {
    const float dt = engine().time().deltaTime;
    for (std::size_t i = 0; i < powers.size(); ++i) {
        if (pw_time[i] > 0.0f) {
            pw_time[i] -= dt;
        }
        if (pw_time[i] <= 0.0f && powers[i]) {
            powers[i] = false;
        }
    }
}

} // namespace throng

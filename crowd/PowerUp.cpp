#include "crowd/PowerUp.hpp"

#include "arena/BonusSpawner.hpp"
#include "crowd/GameController.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Collider.hpp"

#include <cmath>

namespace throng {

namespace {

constexpr float kTurnPerTick = 3.0f;
constexpr float kBobHeight = 0.3f;
constexpr float kDegreesPerRadian = 57.296f;

} // namespace

void PowerUp::onStart() {
    ps = transform().position();
}

// Three degrees a physics tick, and one bob per turn around world height 0, whatever height
// the pick-up was placed at.
void PowerUp::onPhysicsTick() {
    const float yaw = transform().eulerAngles().y;
    transform().setEulerAngles(Vec3{0.0f, yaw + kTurnPerTick, 0.0f});
    const float turned = transform().eulerAngles().y;
    transform().setPosition(Vec3{ps.x, kBobHeight * std::sin(turned / kDegreesPerRadian), ps.z});
}

void PowerUp::onTriggerEnter(Collider& other) {
    SceneObject& touched = other.object();
    if (!touched.compareTag("Player")) {
        return;
    }
    if (power >= 0 && power <= 3) {
        if (GameController* crowd =
                touched.parent() ? touched.parent()->get<GameController>() : nullptr) {
            const auto index = static_cast<std::size_t>(power);
            // A second pick-up of a running power starts its time afresh; times never add up.
            crowd->pw_time[index] = pw_tm[index];
            crowd->powers[index] = true;
        }
    }
    if (BonusSpawner* spawner =
            object().parent() ? object().parent()->get<BonusSpawner>() : nullptr) {
        spawner->CurBonus.reset();
    }
    engine().destroy(object());
}

} // namespace throng

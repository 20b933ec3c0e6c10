/*
 * Runs the player's crowd from match start to its end by time or by being the last one standing.
 * Start-up finds the collaborators, reads the saved settings, dresses the crowd and then adds any
 * bonus minions. After that each frame tick goes in a fixed order: a due size-up, the end-of-match
 * test, the mass clamp, the powers, steering, and last the ring and camera. Steering turns a held
 * pointer into a floor point that leader and band head for. The flag increasemassb, which the
 * size-up routine raises for a moment, is what makes the camera back away.
 */
#include "crowd/GameController.hpp"

#include "ads/AdsMain.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Rounding.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Animation.hpp"
#include "engine/ui/Ui.hpp"
#include "hud/PlayerList.hpp"
#include "meta/GameManager.hpp"
#include "meta/SaveLoad.hpp"

#include <algorithm>
#include <limits>

namespace throng {

namespace SaveLine = SaveLoadSystem::SaveLine;
using SaveLoadSystem::SaveLoad;

namespace {

constexpr int kBonusMinions = 3;
constexpr float kBonusScatter = 3.0f;

} // namespace

// ------------------------------------------------------------------------- start-up

void GameController::onStart() {
    Engine& e = engine();
    findCollaborators();
    volume = SaveLoad::LoadInt(SaveLine::Sound) >= 1 ? 1.0f : 0.0f;
    vbr = SaveLoad::LoadInt(SaveLine::Vibration) > 0;

    start(kTimerSet);
    if (GameManager && TimerText) {
        TimerText->text = GameManager->timeleftstr;
    }

    // Three matches in ten open with an interstitial.
    e.random().reseed(e.clock().seedFromNow());
    if (e.random().range(0, 100) < 30 && GameManager) {
        if (auto* ads = GameManager->object().get<AdsMain>()) {
            ads->RequestPageBanner();
        }
    }

    // Dressing comes first: bonus minions are made from the minion template, which wearSkin fills
    // from the skin copy.
    dressCrowd();
    bonusStart();
}

// The cosmetics the player chose in the shop.
void GameController::dressCrowd() {
    const throng::GameManager* gm = GameManager.get();
    if (!gm) {
        return;
    }
    if (SceneObject* skin =
            wearSkin(SaveLoad::LoadIndex(SaveLine::ChosenSkin, gm->skinmodels.size()))) {
        vis = refTo(skin);
    }
    // The weapon goes into the hand of the skin copy, so this follows wearSkin.
    wearEffect(SaveLoad::LoadIndex(SaveLine::ChosenEffect, gm->effmodels.size()));
    wearWeapon(vis.get(), SaveLoad::LoadIndex(SaveLine::ChosenWeapon, gm->wepmodels.size()));
}

void GameController::bonusStart() {
    if (!GameManager || !GameManager->bonusmob) {
        return;
    }
    Random& random = engine().random();
    // Each minion lands within 3 units of the root on x and on z, at the root's own height.
    for (int i = 0; i < kBonusMinions; ++i) {
        const Vec3 at = transform().position();
        const float a = random.range(-kBonusScatter, kBonusScatter);
        const float b = random.range(-kBonusScatter, kBonusScatter);
        makeMinion(Vec3{at.x + a, at.y, at.z + b}, transform().rotation());
    }
    // The bonus is used up here, so a later start gets none until the flag is set again.
    GameManager->bonusmob = false;
}

// ------------------------------------------------------------------------- frame tick

void GameController::onFrame() {
    if (sizeup) {
        performSizeUp();
    }
    checkEndOfMatch();
    // timeoutb latches the warning, so it plays once although the condition holds on every later
    // tick.
    if (GameManager && GameManager->timeLeft <= 15.0f && !timeoutb) {
        timeoutb = true;
        playAnimation(TimeOut);
        playClipAtPoint(engine(), Sound{"timeout"}, transform().position(), volume);
    }
    clampMass();
    applyPowers();
    steer();
    // The camera backs away while the band grows and comes closer while it shrinks.
    resizeRing();
    if (increasemassb) {
        moveCamera(-1.0f);
    }
    if (reducemassb) {
        moveCamera(1.0f);
    }
    easeCamera();
    runPowerTimers();
}

void GameController::performSizeUp() {
    levelUp();
    playAnimation(SizeUpInfo);
    playClipAtPoint(engine(), killinfoclip, transform().position(), volume);
    if (vbr) {
        engine().device().vibrate();
    }
    start(kFoodIncreaseMass);
}

void GameController::checkEndOfMatch() {
    PlayerList* board = leaderboard();
    // The only crowd left on the leaderboard wins. Setting deadb first keeps the time check and
    // later ticks from ending the same life again.
    if (!deadb && board && board->Players.size() == 1) {
        deadb = true;
        KillSelf("nothing", true);
        return;
    }
    if (GameManager && GameManager->timeLeft <= 0.0f && !deadb) {
        deadb = true;
        GameManager->timeLeft = 0.0f;
        GameManager->timeleftstr = "00:00";
        // When time runs out, only first place on the leaderboard counts as a victory; with no
        // board or an empty one it is a defeat.
        const bool leading = board && !board->Players.empty() && board->Players[0] == &object();
        KillSelf("nothing", leading);
    }
}

void GameController::steer() {
    CurrentTime -= engine().time().deltaTime;
    if (CurrentTime > 0.0f) {
        return;
    }
    CurrentTime = rateCountdown(TimesPerSecond);

    const Input& input = engine().input();
    if (input.pointerHeld()) {
        PhysicsWorld* physics = engine().system<PhysicsWorld>();
        if (cam && physics) {
            const Ray ray = cam->screenPointToRay(input.pointerPosition());
            // Through every crowd's ring (a trigger) to the floor, whatever lies between.
            constexpr float kNoLimit = std::numeric_limits<float>::infinity();
            if (const auto hit = physics->raycast(ray, kNoLimit, false)) {
                steerToward(hit->point);
            }
        }
    } else if (myRigidbody && glm::length(myRigidbody->velocity()) > 0.0f) {
        stopCrowd();
    }

    showHeadCount();
}

void GameController::steerToward(Vec3 point) {
    SceneObject* leader = player.get();
    if (myRigidbody && leader) {
        // Only the direction is taken from the point, so a far touch moves the leader no faster
        // than a near one.
        myRigidbody->setVelocity(unit(point - leader->transform().position()) * t_spd);
    }
    if (mainminion) {
        faceByYaw(*mainminion, point);
    }
    // Close to the leader the band walks on to the touched point at half speed; the
    // stragglers run after the leader figure instead. Nothing carries the player's minions.
    herdMinions(point, HerdPaces{t_spd / 2.0f, t_spd * 1.25f}, Vec3{0.0f});
    if (TipUI) {
        TipUI->setActive(false);
    }
}

void GameController::stopCrowd() {
    // The caller has already checked that myRigidbody is set.
    myRigidbody->setVelocity(Vec3{0.0f});
    haltMinions();
}

// Lerp(C, C + F * cam_dist * direction, dt * 0.5) names where the camera should go; it is
// taken as a move of the camera's target, which the camera then eases to.
void GameController::moveCamera(float direction) {
    // With a 0.02 s frame t is 0.01, so direction -1 and cam_dist 5 pull the target back by 0.05.
    // The clamp limits one frame's pull to cam_dist.
    const float t = std::clamp(engine().time().deltaTime * 0.5f, 0.0f, 1.0f);
    camEase.pull(-direction * cam_dist * t);
}

void GameController::easeCamera() {
    // The easing advances even when there is no camera to move; a positive step moves the view
    // against its forward axis.
    const float back = camEase.step(engine().time().deltaTime);
    if (cam && back != 0.0f) {
        Transform& view = cam->transform();
        view.setPosition(view.position() - view.forward() * back);
    }
}

void GameController::playAnimation(const Ref<SceneObject>& holder) {
    if (Animation* clip = holder ? holder->get<Animation>() : nullptr) {
        clip->play();
    }
}

// ------------------------------------------------------------------------- routines

Routine GameController::TimerSet() {
    if (GameManager && TimerText) {
        TimerText->text = GameManager->timeleftstr;
    }
    co_await WaitSeconds{0.5f};
    // Each pass starts the next one, which keeps the clock text refreshed every half second.
    start(kTimerSet);
}

Routine GameController::FoodIncreaseMass() {
    increasemassb = true;
    // The first size-up raises the step from 2 to 10, later ones from 5 to 25, for 0.4 seconds.
    cam_dist *= 5.0f;
    co_await WaitSeconds{0.4f};
    cam_dist = 5.0f;
    increasemassb = false;
}

} // namespace throng

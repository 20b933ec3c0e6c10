#include "crowd/GameController.hpp"

#include "ads/AdsMain.hpp"
#include "crowd/AnimControl.hpp"
#include "crowd/MassLevel.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Rounding.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Animation.hpp"
#include "engine/ui/Ui.hpp"
#include "hud/Mass.hpp"
#include "hud/PlayerList.hpp"
#include "meta/GameManager.hpp"
#include "meta/SaveLoad.hpp"

#include <algorithm>

namespace throng {

namespace SaveLine = SaveLoadSystem::SaveLine;
using SaveLoadSystem::SaveLoad;

namespace {

constexpr int kBonusMinions = 3;
constexpr float kBonusScatter = 3.0f;
constexpr float kGainScatter = 1.0f;
constexpr float kRingGrowth = 0.05f;
constexpr float kRingShrink = 0.025f;
// Below this a horizontal direction has no facing; the figure keeps the one it has.
constexpr float kNoDirection = 0.00001f;

constexpr const char* kMiniCircle = "MiniCircle";
constexpr const char* kSpawnEffect = "SpawnEffect";

template <class T> const T* itemAt(const std::vector<T>& list, std::size_t index) {
    return index < list.size() ? &list[index] : nullptr;
}

// Turns a figure to face `point` across the floor, ignoring the height difference.
void faceToward(SceneObject& figure, Vec3 point) {
    const Vec3 at = figure.transform().position();
    const Vec3 flat{point.x - at.x, 0.0f, point.z - at.z};
    if (glm::length(flat) > kNoDirection) {
        figure.transform().setRotation(lookRotation(flat));
    }
}

void playAnimation(const Ref<SceneObject>& holder) {
    if (SceneObject* o = holder.get()) {
        if (auto* animation = o->get<Animation>()) {
            animation->play();
        }
    }
}

} // namespace

// ------------------------------------------------------------------------- start-up

void GameController::onStart() {
    Engine& e = engine();
    myRigidbody = player ? refTo(player->get<Rigidbody>()) : Ref<Rigidbody>{};
    TopManager = refTo(e.find("TopManager"));
    volume = SaveLoad::LoadInt(SaveLine::Sound) >= 1 ? 1.0f : 0.0f;
    vbr = SaveLoad::LoadInt(SaveLine::Vibration) > 0;
    if (SceneObject* manager = e.find("GameManager")) {
        GameManager = refTo(manager->get<throng::GameManager>());
    }

    startRoutine("TimerSet", TimerSet());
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

    dressCrowd();
    bonusStart();
}

void GameController::dressCrowd() {
    throng::GameManager* gm = GameManager.get();
    if (!gm) {
        return;
    }
    Engine& e = engine();
    SceneObject* holder = object().child(0);
    const Vec3 spot = modelpoint ? modelpoint->transform().position() : transform().position();
    const Quat turn = modelpoint ? modelpoint->transform().rotation() : transform().rotation();

    const std::size_t skin = SaveLoad::LoadIndex(SaveLine::ChosenSkin, gm->skinmodels.size());
    if (const Template* model = itemAt(gm->skinmodels, skin)) {
        SceneObject* copy = e.instantiate(*model, spot, turn, holder);
        vis = refTo(copy);
        if (AnimControl* anim = holder ? holder->get<AnimControl>() : nullptr) {
            anim->animating = refTo(copy);
        }
    }
    if (const Template* minion = itemAt(gm->skinmobmodels, skin)) {
        curmob = *minion;
    }
    if (const Texture* icon = itemAt(gm->IconList, skin)) {
        if (auto* badge = object().get<Mass>()) {
            badge->icon = *icon;
        }
    }

    const std::size_t effect = SaveLoad::LoadIndex(SaveLine::ChosenEffect, gm->effmodels.size());
    if (const Template* model = itemAt(gm->effmodels, effect); model && modelpoint) {
        if (SceneObject* copy = e.instantiate(*model, spot, turn, modelpoint.get())) {
            copy->transform().setLocalScale(Vec3{2.5f});
            if (SceneObject* first = copy->child(0)) {
                first->transform().setLocalScale(Vec3{2.5f});
            }
        }
    }

    // The right hand of the skin copy, which is the leader holder's eighth child.
    SceneObject* anchor = holder ? holder->childAt({7, 1, 3, 0}) : nullptr;
    const std::size_t weapon = SaveLoad::LoadIndex(SaveLine::ChosenWeapon, gm->wepmodels.size());
    if (const Template* model = itemAt(gm->wepmodels, weapon); model && anchor) {
        e.instantiate(*model, anchor->transform().position(), anchor->transform().rotation(),
                      anchor);
    }
}

void GameController::bonusStart() {
    if (!GameManager || !GameManager->bonusmob) {
        return;
    }
    Random& random = engine().random();
    for (int i = 0; i < kBonusMinions; ++i) {
        const Vec3 at = transform().position();
        const float a = random.range(-kBonusScatter, kBonusScatter);
        const float b = random.range(-kBonusScatter, kBonusScatter);
        SceneObject* minion = engine().instantiate(curmob, Vec3{at.x + a, at.y, at.z + b},
                                                   transform().rotation(), minionContainer());
        if (minion) {
            addMinion(*minion);
        }
    }
    GameManager->bonusmob = false;
}

// ------------------------------------------------------------------------- the crowd model

SceneObject* GameController::minionContainer() const {
    return object().child(1);
}

void GameController::addMinion(SceneObject& minion) {
    minions.push_back(minion.ref());
    engine().instantiate(Template{kMiniCircle}, &minion);
    ++foodgankcount;
    // An exact hit only: a count that passes a threshold while a size-up is pending never
    // meets it again.
    if (static_cast<float>(foodgankcount) / sizeupnum == 1.0f) {
        sizeup = true;
    }
}

// ------------------------------------------------------------------------- frame tick

void GameController::onFrame() {
    if (sizeup) {
        performSizeUp();
    }
    checkEndOfMatch();
    if (GameManager && GameManager->timeLeft <= 15.0f && !timeoutb) {
        timeoutb = true;
        playAnimation(TimeOut);
    }
    mass = std::clamp(mass, kMinMass, kMaxMass);
    applyPowers();
    steer();
    if (increasemassb) {
        widenRing(kRingGrowth);
        moveCamera(-1.0f);
    }
    if (reducemassb) {
        widenRing(-kRingShrink);
        moveCamera(1.0f);
    }
    runPowerTimers();
}

void GameController::performSizeUp() {
    sizeup = false;
    ++mass;
    sizeupnum *= 2.0f;
    playAnimation(SizeUpInfo);
    playClipAtPoint(engine(), killinfoclip, transform().position(), volume);
    if (vbr) {
        engine().device().vibrate();
    }
    startRoutine("FoodIncreaseMass", FoodIncreaseMass());
}

void GameController::checkEndOfMatch() {
    PlayerList* board = TopManager ? TopManager->get<PlayerList>() : nullptr;
    if (!deadb && board && board->Players.size() == 1) {
        deadb = true;
        KillSelf("nothing", true);
        return;
    }
    if (GameManager && GameManager->timeLeft <= 0.0f && !deadb) {
        deadb = true;
        GameManager->timeLeft = 0.0f;
        GameManager->timeleftstr = "00:00";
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
            if (const auto hit = physics->raycast(ray)) {
                steerToward(hit->point);
            }
        }
    } else if (myRigidbody && glm::length(myRigidbody->velocity()) > 0.0f) {
        stopCrowd();
    }

    if (auto* badge = object().get<Mass>()) {
        badge->mass = static_cast<int>(minions.size());
    }
}

void GameController::steerToward(Vec3 point) {
    SceneObject* leader = player.get();
    if (myRigidbody && leader) {
        myRigidbody->setVelocity(unit(point - leader->transform().position()) * t_spd);
    }
    if (mainminion) {
        faceToward(*mainminion, point);
    }
    const Vec3 leaderAt = leader ? leader->transform().position() : transform().position();
    const Vec3 figureAt = mainminion ? mainminion->transform().position() : leaderAt;
    const float followRadius = static_cast<float>(mass) * 0.25f;
    for (const Ref<SceneObject>& entry : minions) {
        SceneObject* minion = entry.get();
        if (!minion) {
            continue;
        }
        minionRigidbody = refTo(minion->get<Rigidbody>());
        const Vec3 at = minion->transform().position();
        if (minionRigidbody) {
            // Close to the leader the band walks on to the touched point at half speed; the
            // stragglers run after the leader figure instead.
            const Vec3 velocity = distance(at, leaderAt) < followRadius
                                      ? unit(point - at) * (t_spd / 2.0f)
                                      : unit(figureAt - at) * (t_spd * 1.25f);
            minionRigidbody->setKinematic(false);
            minionRigidbody->setVelocity(velocity);
        }
        faceToward(*minion, point);
    }
    if (TipUI) {
        TipUI->setActive(false);
    }
}

void GameController::stopCrowd() {
    myRigidbody->setVelocity(Vec3{0.0f});
    for (const Ref<SceneObject>& entry : minions) {
        SceneObject* minion = entry.get();
        Rigidbody* body = minion ? minion->get<Rigidbody>() : nullptr;
        if (body) {
            body->setVelocity(Vec3{0.0f});
            body->setKinematic(true);
        }
    }
}

void GameController::widenRing(float amount) {
    auto* ring = Circle ? Circle->get<CapsuleCollider>() : nullptr;
    if (ring) {
        ring->setRadius(ring->radius() + amount);
    }
}

void GameController::moveCamera(float direction) {
    if (!cam) {
        return;
    }
    Transform& view = cam->transform();
    const Vec3 from = view.position();
    const Vec3 to = from + view.forward() * (cam_dist * direction);
    view.setPosition(lerp(from, to, engine().time().deltaTime * 0.5f));
}

void GameController::applyPowers() {
    // The base speed step: it also gives the crowd its speed on the first frame tick. The
    // speed, growth, shrink and invisibility powers join here with the pick-ups.
    if (!powers[0] && t_spd != speed) {
        t_spd = speed;
        if (parts[0]) {
            parts[0]->setActive(false);
        }
    }
}

void GameController::runPowerTimers() {
    // The power timers run down here once the pick-ups grant powers.
}

// ------------------------------------------------------------------------- routines

Routine GameController::TimerSet() {
    if (GameManager && TimerText) {
        TimerText->text = GameManager->timeleftstr;
    }
    co_await WaitSeconds{0.5f};
    startRoutine("TimerSet", TimerSet());
}

Routine GameController::FoodIncreaseMass() {
    increasemassb = true;
    cam_dist *= 5.0f;
    co_await WaitSeconds{0.4f};
    cam_dist = 5.0f;
    increasemassb = false;
}

Routine GameController::IncreaseMass() {
    IncreaseMassStarted = true;
    increasemassb = true;
    const Vec3 at = transform().position();
    Random& random = engine().random();
    const float a = random.range(-kGainScatter, kGainScatter);
    const float b = random.range(-kGainScatter, kGainScatter);
    SceneObject* minion = engine().instantiate(curmob, Vec3{at.x + a, at.y, at.z + b},
                                               transform().rotation(), minionContainer());
    if (minion) {
        addMinion(*minion);
        engine().instantiate(Template{kSpawnEffect}, minion->transform().position(),
                             minion->transform().rotation());
    }
    co_await WaitSeconds{0.25f};
    increasemassb = false;
    startRoutine("IncreaseMass", IncreaseMass());
}

Routine GameController::ReduceMass() {
    ReduceMassStarted = true;
    reducemassb = true;
    if (!minions.empty()) {
        const int count = static_cast<int>(minions.size());
        const auto i = static_cast<std::size_t>(engine().random().range(0, count));
        engine().destroy(minions[i].get());
        minions.erase(minions.begin() + static_cast<std::ptrdiff_t>(i));
    }
    --mass;
    co_await WaitSeconds{0.1f};
    reducemassb = false;
    startRoutine("ReduceMass", ReduceMass());
}

} // namespace throng

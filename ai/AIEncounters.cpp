// What an AI crowd does when something touches it: it eats food, wins or loses minions against
// other crowds for as long as they touch, ganks an AI crowd that has nothing left, and dies.
// The steering half of AIController lives in AIController.cpp.

#include "ai/AIController.hpp"
#include "crowd/AnimControl.hpp"
#include "crowd/GameController.hpp"
#include "engine/core/Engine.hpp"
#include "engine/navigation/NavAgent.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Animation.hpp"
#include "engine/scene/MeshRenderer.hpp"
#include "hud/PlayerList.hpp"
#include "meta/SaveLoad.hpp"

#include <algorithm>
#include <string>

namespace throng {

namespace SaveLine = SaveLoadSystem::SaveLine;

namespace {

constexpr const char* kMiniCircle = "MiniCircle";
constexpr const char* kSpawnEffect = "SpawnEffect";

constexpr int kGrowthPower = 1;
constexpr float kGainScatter = 1.0f;
constexpr float kGainPeriod = 0.25f;
constexpr float kLossPeriod = 0.1f;
constexpr float kSizeUpGlow = 0.4f;
constexpr float kDeathDelay = 3.5f;

// The crowd controller behind a contact: "Player" and "Enemy" colliders hang directly under
// their crowd root.
template <class T> T* controllerBehind(Collider& other) {
    SceneObject* parent = other.object().parent();
    return parent ? parent->get<T>() : nullptr;
}

} // namespace

// ------------------------------------------------------------------------- contacts

void AIController::onTriggerEnter(Collider& other) {
    SceneObject& touched = other.object();
    if (touched.compareTag("Food")) {
        const Vec3 at = touched.transform().position();
        const Quat turn = touched.transform().rotation();
        engine().instantiate(Template{kSpawnEffect}, at, turn);
        addMinion(at, turn);
        engine().destroy(touched);
    }
    if (touched.compareTag("Player")) {
        if (const GameController* human = controllerBehind<GameController>(other)) {
            const bool weaker = (mass < human->mass && minions.size() < human->minions.size()) ||
                                human->powers[kGrowthPower];
            if (weaker) {
                if (!ReduceMassStarted && !human->deadb) {
                    startRoutine("ReduceMass", ReduceMass());
                }
            } else if (!IncreaseMassStarted && mass != human->mass && !human->deadb) {
                startRoutine("IncreaseMass", IncreaseMass());
            }
        }
    }
    if (touched.compareTag("Enemy")) {
        const AIController* rival = controllerBehind<AIController>(other);
        if (!rival || rival->deadb || rival->mass == mass) {
            return;
        }
        // Each side decides for itself: only a rival ahead on mass and head count drains us.
        if (rival->mass > mass && rival->minions.size() > minions.size()) {
            if (!ReduceMassStarted) {
                startRoutine("ReduceMass", ReduceMass());
            }
        } else if (!IncreaseMassStarted) {
            startRoutine("IncreaseMass", IncreaseMass());
        }
    }
}

void AIController::onTriggerStay(Collider& other) {
    SceneObject& touched = other.object();
    if (touched.compareTag("Player")) {
        if (const GameController* human = controllerBehind<GameController>(other)) {
            enemymass = static_cast<float>(human->mass);
            // A stronger player's crowd holds our leader back.
            if (human->mass > mass && human->minions.size() > minions.size()) {
                if (Rigidbody* body = myRigidbody.get()) {
                    body->setVelocity(body->velocity() / enemymass);
                }
            }
        }
    }
    if (touched.compareTag("Enemy")) {
        AIController* rival = controllerBehind<AIController>(other);
        if (rival && rival->mass < mass && rival->minions.size() < minions.size() &&
            rival->minions.empty() && !rival->deadb) {
            rival->deadb = true;
            increasemassb = false;
            IncreaseMassStarted = false;
            stopRoutine("IncreaseMass");
            rival->KillSelf(false);
        }
    }
}

// The started flags are shared by every contact, so leaving any crowd ends both chains, also
// while another crowd still touches; they start again only on a new contact.
void AIController::onTriggerExit(Collider& other) {
    SceneObject& touched = other.object();
    if (!touched.compareTag("Player") && !touched.compareTag("Enemy")) {
        return;
    }
    reducemassb = false;
    ReduceMassStarted = false;
    stopRoutine("ReduceMass");
    increasemassb = false;
    IncreaseMassStarted = false;
    stopRoutine("IncreaseMass");
}

// ------------------------------------------------------------------------- growth and loss

SceneObject* AIController::addMinion(Vec3 position, Quat rotation) {
    Engine& e = engine();
    SceneObject* copy = e.instantiate(minion, position, rotation, object().child(1));
    if (copy) {
        minions.push_back(copy->ref());
        if (SceneObject* ring = e.instantiate(Template{kMiniCircle}, copy)) {
            if (SpriteRenderer* sprite = ring->getInChildren<SpriteRenderer>()) {
                sprite->color = RandomCircleColor;
            }
        }
    }
    countGain();
    return copy;
}

// The size-up test is an exact match against the current threshold, made at every gain; the
// size-up itself follows on the next frame tick.
void AIController::countGain() {
    foodgankcount += 1;
    if (static_cast<float>(foodgankcount) / sizeupnum == 1.0f) {
        sizeup = true;
    }
}

Routine AIController::FoodIncreaseMass() {
    increasemassb = true;
    co_await WaitSeconds{kSizeUpGlow};
    increasemassb = false;
}

// One new minion of our own every quarter second; the rival loses through its own routine.
Routine AIController::IncreaseMass() {
    IncreaseMassStarted = true;
    increasemassb = true;
    Random& random = engine().random();
    const float dx = random.range(-kGainScatter, kGainScatter);
    const float dz = random.range(-kGainScatter, kGainScatter);
    const Vec3 own = transform().position();
    const Vec3 at{own.x + dx, own.y, own.z + dz};
    if (SceneObject* copy = addMinion(at, transform().rotation())) {
        engine().instantiate(Template{kSpawnEffect}, copy->transform().position(),
                             copy->transform().rotation());
    }
    co_await WaitSeconds{kGainPeriod};
    increasemassb = false;
    // With no rival left there is nobody to win from; the started flag stays set.
    if (engine().findAllWithTag("GameController").size() > 1) {
        startRoutine("IncreaseMass", IncreaseMass());
    }
}

// One minion and one mass level every tenth of a second; the frame tick keeps mass at 1 or more.
Routine AIController::ReduceMass() {
    ReduceMassStarted = true;
    reducemassb = true;
    if (!minions.empty()) {
        const int i = engine().random().range(0, static_cast<int>(minions.size()));
        engine().destroy(minions[static_cast<std::size_t>(i)].get());
        minions.erase(minions.begin() + i);
    }
    mass -= 1;
    co_await WaitSeconds{kLossPeriod};
    reducemassb = false;
    startRoutine("ReduceMass", ReduceMass());
}

// ------------------------------------------------------------------------- death

void AIController::KillSelf(bool killedbyplayer) {
    object().setTag("Untagged");
    if (SceneObject* holder = object().child(0)) {
        if (AnimControl* control = holder->get<AnimControl>()) {
            control->setEnabled(false);
        }
        // Our contacts all come through this collider, so switching it off makes sure we are
        // ganked only once.
        if (BoxCollider* box = holder->get<BoxCollider>()) {
            box->setEnabled(false);
        }
    }
    if (killedbyplayer) {
        using SaveLoadSystem::SaveLoad;
        SaveLoad::Save(SaveLine::PlayerGanks,
                       std::to_string(SaveLoad::LoadInt(SaveLine::PlayerGanks) + 1));
    }
    if (throng::NavAgent* agent = NavAgent.get()) {
        agent->setEnabled(false);
    }
    if (Animator* animator = mainminion ? mainminion->get<Animator>() : nullptr) {
        animator->play("Death");
    }
    startRoutine("DelayDestroy", DelayDestroy());
}

// The body lies a while before it goes; the leaderboard keeps it until then.
Routine AIController::DelayDestroy() {
    co_await WaitSeconds{kDeathDelay};
    if (PlayerList* board = TopManager ? TopManager->get<PlayerList>() : nullptr) {
        auto& players = board->Players;
        auto it = std::find_if(players.begin(), players.end(),
                               [this](const Ref<SceneObject>& p) { return p == &object(); });
        if (it != players.end()) {
            players.erase(it);
        }
    }
    permdestroy = true;
    engine().destroy(object());
}

} // namespace throng

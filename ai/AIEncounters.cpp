// What an AI crowd does when something touches it: it eats food, wins or loses minions against
// other crowds for as long as they touch, ganks an AI crowd that has nothing left, and dies.
// The steering half of AIController lives in AIController.cpp.

#include "ai/AIController.hpp"
#include "crowd/AnimControl.hpp"
#include "crowd/GameController.hpp"
#include "engine/core/Engine.hpp"
#include "engine/navigation/NavAgent.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/Animation.hpp"
#include "engine/scene/MeshRenderer.hpp"
#include "meta/SaveLoad.hpp"

#include <string>

namespace throng {

namespace SaveLine = SaveLoadSystem::SaveLine;

namespace {

constexpr float kSizeUpGlow = 0.4f;
constexpr float kDeathDelay = 3.5f;

} // namespace

// ------------------------------------------------------------------------- contacts

void AIController::onTriggerEnter(Collider& other) {
    SceneObject& touched = other.object();
    if (touched.compareTag("Food")) {
        eat(touched);
    }
    if (touched.compareTag("Player")) {
        if (const auto* human = crowdBehind<GameController>(touched)) {
            if (!human->deadb) {
                contacts_.touched(other, human->object());
            }
            if (human->outclasses(*this) || human->hasGrowthPower()) {
                if (!ReduceMassStarted && !human->deadb) {
                    start(kReduceMass);
                }
            } else if (!IncreaseMassStarted && mass != human->mass && !human->deadb) {
                start(kIncreaseMass);
            }
        }
    }
    if (touched.compareTag("Enemy")) {
        const auto* rival = crowdBehind<AIController>(touched);
        if (!rival || rival->deadb) {
            return;
        }
        contacts_.touched(other, rival->object());
        if (rival->mass == mass) {
            return;
        }
        // Each side decides for itself: only a rival ahead on mass and head count drains us.
        if (rival->outclasses(*this)) {
            if (!ReduceMassStarted) {
                start(kReduceMass);
            }
        } else if (!IncreaseMassStarted) {
            start(kIncreaseMass);
        }
    }
}

void AIController::onTriggerStay(Collider& other) {
    SceneObject& touched = other.object();
    if (touched.compareTag("Player")) {
        if (const auto* human = crowdBehind<GameController>(touched)) {
            feelRival(*human);
        }
    }
    if (touched.compareTag("Enemy")) {
        AIController* rival = crowdBehind<AIController>(touched);
        if (rival && outclasses(*rival) && rival->minions.empty() && !rival->deadb) {
            rival->deadb = true;
            stopGaining();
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
    contacts_.left(other);
    stopLosing();
    stopGaining();
}

// ------------------------------------------------------------------------- growth and loss

void AIController::dressRing(SceneObject& ring) {
    if (SpriteRenderer* sprite = ring.getInChildren<SpriteRenderer>()) {
        sprite->color = RandomCircleColor;
    }
}

void AIController::wearColour(Color /*skinColour*/) {
    // An AI crowd keeps the colour it drew at start-up, whatever its skin's; its bursts and
    // its minions' rings glow in that one.
    CrowdModel::wearColour(RandomCircleColor);
}

bool AIController::keepsGaining() const {
    return engine().findAllWithTag("GameController").size() > 1;
}

Routine AIController::FoodIncreaseMass() {
    increasemassb = true;
    co_await WaitSeconds{kSizeUpGlow};
    increasemassb = false;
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
        SaveLoad::AddToInt(SaveLine::PlayerGanks, 1);
    }
    if (throng::NavAgent* agent = NavAgent.get()) {
        agent->setEnabled(false);
    }
    if (Animator* animator = mainminion ? mainminion->get<Animator>() : nullptr) {
        animator->play("Death");
    }
    start(kDelayDestroy);
}

// The body lies a while before it goes; the leaderboard keeps it until then.
Routine AIController::DelayDestroy() {
    co_await WaitSeconds{kDeathDelay};
    leaveLeaderboard();
    permdestroy = true;
    engine().destroy(object());
}

} // namespace throng

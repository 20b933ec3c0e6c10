#include "ai/AIController.hpp"

#include "crowd/AnimControl.hpp"
#include "crowd/GameController.hpp"
#include "crowd/MassLevel.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Rounding.hpp"
#include "engine/navigation/NavAgent.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/MeshRenderer.hpp"
#include "hud/Mass.hpp"
#include "meta/GameManager.hpp"

#include <algorithm>

namespace throng {

namespace {

constexpr float kEffectChance = 30.0f;
constexpr float kWeaponChance = 50.0f;
constexpr float kEffectScale = 2.5f;
constexpr float kNearLeaderPerMass = 0.25f;
constexpr float kNearPace = 3.0f;
constexpr float kCatchUpPace = 9.0f;
constexpr float kRingGrowth = 0.05f;
constexpr float kRingShrink = 0.025f;
constexpr float kAtOrigin = 0.00001f;
constexpr float kFleeStep = 0.25f;
constexpr float kNavRefresh = 0.5f;
constexpr int kFeedingPlace = 5;

template <class T> const T* itemAt(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[index] : nullptr;
}

// Turns `figure` about the vertical axis only, toward `point`. Straight above or below there
// is no heading to take, so the figure keeps the one it has.
void faceByYaw(SceneObject& figure, Vec3 point) {
    const Vec3 at = figure.transform().position();
    const Vec3 flat{point.x - at.x, 0.0f, point.z - at.z};
    if (glm::length(flat) > kAtOrigin) {
        figure.transform().setRotation(lookRotation(flat));
    }
}

} // namespace

// ------------------------------------------------------------------------- start-up

void AIController::onStart() {
    Engine& e = engine();
    foods = refTo(e.find("LevelFood"));
    myRigidbody = player ? refTo(player->get<Rigidbody>()) : Ref<Rigidbody>{};
    mpt = refTo(e.instantiate(empty, transform().position(), transform().rotation()));
    TopManager = refTo(e.find("TopManager"));
    if (SceneObject* manager = e.find("GameManager")) {
        GameManager = refTo(manager->get<throng::GameManager>());
    }
    NavAgent = refTo(object().get<throng::NavAgent>());

    Random& random = e.random();
    const float r = random.range(0.5f, 1.0f);
    const float g = random.range(0.5f, 1.0f);
    const float b = random.range(0.5f, 1.0f);
    RandomCircleColor = Color{r, g, b, 1.0f};
    if (SpriteRenderer* ring = Circle ? Circle->getInChildren<SpriteRenderer>() : nullptr) {
        ring->color = RandomCircleColor;
    }
    const int seedOffset = random.range(-100, 100);
    random.reseed(e.clock().seedFromNow() + static_cast<std::uint32_t>(seedOffset));

    dressCrowd();
    startRoutine("ChooseAgr", ChooseAgr());
}

// Skin, then effect, then weapon. Every index is drawn whether or not its item is placed, so
// the generator advances the same way for every crowd.
void AIController::dressCrowd() {
    Engine& e = engine();
    Random& random = e.random();
    const std::vector<Template> none;
    const std::vector<Texture> noIcons;
    const throng::GameManager* manager = GameManager.get();
    const auto& skins = manager ? manager->skinmodels : none;
    const auto& mobs = manager ? manager->skinmobmodels : none;
    const auto& icons = manager ? manager->IconList : noIcons;
    const auto& effects = manager ? manager->effmodels : none;
    const auto& weapons = manager ? manager->wepmodels : none;

    SceneObject* holder = object().child(0);
    SceneObject* point = modelpoint ? modelpoint.get() : holder;
    const Vec3 at = point ? point->transform().position() : transform().position();
    const Quat turn = point ? point->transform().rotation() : transform().rotation();

    const int skin = random.range(0, static_cast<int>(skins.size()));
    if (const Template* model = itemAt(skins, skin)) {
        mainminion = refTo(e.instantiate(*model, at, turn, holder));
        if (AnimControl* control = holder ? holder->get<AnimControl>() : nullptr) {
            control->animating = mainminion;
        }
    }
    if (const Template* mob = itemAt(mobs, skin)) {
        minion = *mob;
    }
    if (const Texture* icon = itemAt(icons, skin)) {
        if (Mass* badge = object().get<Mass>()) {
            badge->icon = *icon;
        }
    }

    const float effectRoll = random.range(0.0f, 100.0f);
    const int effect = random.range(0, static_cast<int>(effects.size()));
    if (effectRoll < kEffectChance && point) {
        if (const Template* model = itemAt(effects, effect)) {
            if (SceneObject* copy = e.instantiate(*model, at, turn, point)) {
                copy->transform().setLocalScale(Vec3{kEffectScale});
                if (SceneObject* first = copy->child(0)) {
                    first->transform().setLocalScale(Vec3{kEffectScale});
                }
            }
        }
    }

    const float weaponRoll = random.range(0.0f, 100.0f);
    const int weapon = random.range(0, static_cast<int>(weapons.size()));
    if (weaponRoll < kWeaponChance) {
        SceneObject* hand = holder ? holder->childAt({2, 1, 3, 0}) : nullptr;
        const Template* model = itemAt(weapons, weapon);
        if (hand && model) {
            e.instantiate(*model, hand->transform().position(), hand->transform().rotation(), hand);
        }
    }
}

// ------------------------------------------------------------------------- frame tick

void AIController::onFrame() {
    if (sizeup) {
        sizeup = false;
        foodgankcount += 1;
        mass += 1;
        sizeupnum *= 2.0f;
        startRoutine("FoodIncreaseMass", FoodIncreaseMass());
    }
    mass = std::clamp(mass, kMinMass, kMaxMass);
    cTime -= engine().time().deltaTime;

    if (!deadb && (!dest || cTime <= 0.0f)) {
        replan();
    }

    if (Rigidbody* body = myRigidbody.get()) {
        body->setVelocity(Vec3{0.0f});
    }
    if (SceneObject* target = dest.get()) {
        faceByYaw(object(), target->transform().position());
        if (!deadb && !isInLateAIUpdate) {
            startRoutine("LateAIUpdate", LateAIUpdate());
        }
    }
    herd();

    if (CapsuleCollider* ring = Circle ? Circle->get<CapsuleCollider>() : nullptr) {
        if (increasemassb) {
            ring->setRadius(ring->radius() + kRingGrowth);
        }
        if (reducemassb) {
            ring->setRadius(ring->radius() - kRingShrink);
        }
    }
    if (permdestroy) {
        engine().destroy(object());
    }
}

void AIController::replan() {
    cTime = rateCountdown(timesPS);
    const std::vector<SceneObject*> crowds = engine().findAllWithTag("GameController");

    const Vec3 own = transform().position();
    if (SceneObject* marker = mpt.get(); marker && dest == marker) {
        const Vec3 gap = marker->transform().position() - own;
        if (roundToInt(gap.x) == 0 && roundToInt(gap.z) == 0) {
            dest.reset();
        }
    }
    if (mobagr) {
        scanPrey(crowds);
    }
    if (foodagr) {
        scanFood();
    }
    scanDanger(crowds);
    if (near) {
        flee();
    }
    if (Mass* badge = object().get<Mass>()) {
        badge->mass = static_cast<int>(minions.size());
    }
}

// The distance test for other AI crowds reads cur_dist as the previous danger scan left it:
// the distance to the last crowd that scan looked at, not to the crowd in hand.
void AIController::scanPrey(const std::vector<SceneObject*>& crowds) {
    const Vec3 own = transform().position();
    const std::size_t ownCount = minions.size();
    for (SceneObject* crowd : crowds) {
        const AIController* ai = crowd->get<AIController>();
        GameController* human = crowd->get<GameController>();
        SceneObject* current = dest.get();
        const bool candidate = !current ||
                               (ai && cur_dist < distance(current->transform().position(), own) &&
                                ai->mass < mass && ai->minions.size() < ownCount) ||
                               (human && human->mass < mass && human->minions.size() < ownCount);
        if (!candidate) {
            continue;
        }
        if ((ai && ai->mass != mass) || (human && human->mass != mass)) {
            dest = refTo(crowd);
            if (human) {
                human->ourenemy = refTo(&object());
            }
        }
    }
}

void AIController::scanFood() {
    SceneObject* container = foods.get();
    if (!container) {
        return;
    }
    const Vec3 own = transform().position();
    // Nothing in the scan moves anything, so the chosen target's distance is worked out once
    // and again only when the target changes.
    SceneObject* current = dest.get();
    float best = current ? distance(current->transform().position(), own) : 0.0f;
    for (std::size_t i = 0; i < container->childCount(); ++i) {
        SceneObject* food = container->child(i);
        const float d = distance(food->transform().position(), own);
        if (!current || d < best) {
            current = food;
            best = d;
        }
    }
    if (current != dest.get()) {
        dest = refTo(current);
    }
}

// Only mass makes a crowd dangerous; a bigger band of a smaller or equal mass is not.
void AIController::scanDanger(const std::vector<SceneObject*>& crowds) {
    const Vec3 own = transform().position();
    for (SceneObject* crowd : crowds) {
        const Vec3 there = crowd->transform().position();
        cur_dist = distance(there, own);
        const AIController* ai = crowd->get<AIController>();
        const GameController* human = crowd->get<GameController>();
        const bool danger = (ai && mass < ai->mass) || (human && mass < human->mass);
        if (danger && cur_dist < static_cast<float>(near_danger)) {
            near = true;
            if (cur_dist < distance(dngr_pos, own)) {
                dngr_pos = there;
            }
        }
    }
}

// The marker is pushed a quarter of the way past the crowd, away from the danger, but only
// when it stands too close to be a refuge (or was never placed).
void AIController::flee() {
    if (SceneObject* marker = mpt.get()) {
        const Vec3 own = transform().position();
        const Vec3 at = marker->transform().position();
        if (distance(at, own) < static_cast<float>(near_danger) || glm::length(at) <= kAtOrigin) {
            marker->transform().setPosition(own + kFleeStep * (own - dngr_pos));
        }
    }
    near = false;
    dest = mpt;
}

// Minions are carried by the root as the agent moves it, so the agent's own velocity is taken
// out of theirs: what remains is their walk relative to the ground.
void AIController::herd() {
    throng::NavAgent* agent = NavAgent.get();
    const Vec3 agentVelocity = agent ? agent->velocity() : Vec3{0.0f};
    SceneObject* target = dest.get();
    if (target) {
        const Vec3 goal = target->transform().position();
        const Vec3 leader = player ? player->transform().position() : transform().position();
        const Vec3 figure = mainminion ? mainminion->transform().position() : leader;
        const float nearLeader = static_cast<float>(mass) * kNearLeaderPerMass;
        for (const Ref<SceneObject>& entry : minions) {
            SceneObject* m = entry.get();
            if (!m) {
                continue;
            }
            const Vec3 at = m->transform().position();
            minionRigidbody = refTo(m->get<Rigidbody>());
            if (Rigidbody* body = minionRigidbody.get()) {
                const Vec3 walk = distance(at, leader) < nearLeader
                                      ? kNearPace * unit(goal - at)
                                      : kCatchUpPace * unit(figure - at);
                body->setVelocity(walk - agentVelocity);
                body->setKinematic(false);
            }
            m->transform().setRotation(lookRotation(goal - at));
        }
        return;
    }
    if (agent && glm::length(agentVelocity) > 0.0f) {
        haltCrowd();
    }
}

void AIController::haltCrowd() {
    if (throng::NavAgent* agent = NavAgent.get()) {
        agent->setVelocity(Vec3{0.0f});
    }
    for (const Ref<SceneObject>& entry : minions) {
        if (Rigidbody* body = entry ? entry->get<Rigidbody>() : nullptr) {
            body->setVelocity(Vec3{0.0f});
            body->setKinematic(true);
        }
    }
}

// ------------------------------------------------------------------------- routines

// The agent's path is refreshed twice a second; the facing and herding follow dest every tick.
Routine AIController::LateAIUpdate() {
    isInLateAIUpdate = true;
    if (SceneObject* target = dest.get()) {
        const Vec3 goal = target->transform().position();
        if (throng::NavAgent* agent = NavAgent.get(); agent && agent->isActiveAndEnabled()) {
            agent->setDestination(goal);
        }
        if (SceneObject* figure = mainminion.get()) {
            faceByYaw(*figure, goal);
        }
    }
    co_await WaitSeconds{kNavRefresh};
    isInLateAIUpdate = false;
}

// The leader hunts; the lower a crowd stands, the likelier it feeds. Place 5 always feeds.
Routine AIController::ChooseAgr() {
    Engine& e = engine();
    co_await WaitSeconds{e.random().range(5.0f, 15.0f)};
    e.random().reseed(e.clock().seedFromNow());
    const int roll = e.random().range(0, 100);
    const Mass* badge = object().get<Mass>();
    const int place = badge ? badge->topplace : 0;
    const int threshold = 100 / (place + 1);
    const bool foodLeft = foods && foods->childCount() > 0;
    if (roll < threshold || !foodLeft) {
        dest = mpt;
        foodagr = false;
        mobagr = true;
    }
    if ((roll > threshold && foodLeft) || place == kFeedingPlace) {
        dest = mpt;
        mobagr = false;
        foodagr = true;
    }
    startRoutine("ChooseAgr", ChooseAgr());
}

} // namespace throng

#include "ai/AIController.hpp"

#include "ai/FoodPositions.hpp"
#include "ai/SkinChoice.hpp"
#include "crowd/AnimControl.hpp"
#include "crowd/GameController.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Rounding.hpp"
#include "engine/navigation/NavAgent.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/MeshRenderer.hpp"
#include "hud/Mass.hpp"
#include "meta/GameManager.hpp"
#include "meta/SaveLoad.hpp"

#include <optional>

namespace throng {

namespace {

constexpr float kEffectChance = 30.0f;
constexpr float kWeaponChance = 50.0f;
constexpr float kNearPace = 3.0f;
constexpr float kCatchUpPace = 9.0f;
constexpr float kAtOrigin = 0.00001f;
constexpr float kFleeStep = 0.25f;
constexpr float kNavRefresh = 0.5f;
constexpr int kFeedingPlace = 5;

// A random index into a catalogue list (0 for an empty one, which then places nothing).
std::size_t drawIndex(Random& random, std::size_t size) {
    return static_cast<std::size_t>(random.range(0, static_cast<int>(size)));
}

} // namespace

// ------------------------------------------------------------------------- start-up

void AIController::onStart() {
    Engine& e = engine();
    foods = refTo(e.find("LevelFood"));
    findCollaborators();
    mpt = refTo(e.instantiate(empty, transform().position(), transform().rotation()));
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
    start(kChooseAgr);
}

// Skin, then effect, then weapon. Every index is drawn whether or not its item is placed, so
// the generator advances the same way for every crowd. The skin is one draw among those no
// crowd wears yet, so that the player never meets its own looks in a rival.
void AIController::dressCrowd() {
    Random& random = engine().random();
    const throng::GameManager* gm = GameManager.get();

    const std::vector<std::size_t> skins = skinsLeft();
    const std::size_t pick = drawIndex(random, skins.size());
    if (SceneObject* skin = wearSkin(pick < skins.size() ? skins[pick] : 0)) {
        mainminion = refTo(skin);
    }

    const float effectRoll = random.range(0.0f, 100.0f);
    const std::size_t effect = drawIndex(random, gm ? gm->effmodels.size() : 0);
    if (effectRoll < kEffectChance) {
        wearEffect(effect);
    }

    const float weaponRoll = random.range(0.0f, 100.0f);
    const std::size_t weapon = drawIndex(random, gm ? gm->wepmodels.size() : 0);
    if (weaponRoll < kWeaponChance) {
        wearWeapon(mainminion.get(), weapon);
    }
}

// The player's chosen skin counts as worn whether or not its crowd is dressed yet; of the AI
// crowds' skins, those of the crowds alive and already dressed.
std::vector<std::size_t> AIController::skinsLeft() const {
    const throng::GameManager* gm = GameManager.get();
    const std::size_t catalogue = gm ? gm->skinmodels.size() : 0;
    if (catalogue == 0) {
        return {};
    }
    std::vector<std::size_t> worn;
    for (SceneObject* crowd : engine().findAllWithTag("GameController")) {
        const AIController* other = crowd->get<AIController>();
        if (other && other != this && other->wornSkin) {
            worn.push_back(*other->wornSkin);
        }
    }
    using SaveLoadSystem::SaveLoad;
    const std::size_t playerSkin =
        SaveLoad::LoadIndex(SaveLoadSystem::SaveLine::ChosenSkin, catalogue);
    return skinsToDrawFrom(catalogue, worn, playerSkin);
}

// ------------------------------------------------------------------------- frame tick

void AIController::onFrame() {
    if (sizeup) {
        foodgankcount += 1;
        levelUp();
        start(kFoodIncreaseMass);
    }
    clampMass();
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
            start(kLateAIUpdate);
        }
    }
    herd();
    resizeRing();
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
    showHeadCount();
}

// The player's crowd is taken at any distance. The distance test for other AI crowds reads cur_dist
// as the previous danger scan left it: the distance to the last crowd that scan looked at, not to
// the crowd in hand.
void AIController::scanPrey(const std::vector<SceneObject*>& crowds) {
    const Vec3 own = transform().position();
    const std::size_t ownCount = minions.size();
    for (SceneObject* crowd : crowds) {
        const CrowdModel* rival = crowd->get<CrowdModel>();
        GameController* human = crowd->get<GameController>();
        SceneObject* current = dest.get();
        const bool candidate =
            !current ||
            (rival && (human || cur_dist < distance(current->transform().position(), own)) &&
             rival->mass < mass && rival->minions.size() < ownCount);
        if (!candidate) {
            continue;
        }
        if (rival && rival->mass != mass) {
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
    FoodPositions* places = container->get<FoodPositions>();
    if (!places) {
        places = &container->add<FoodPositions>();
    }
    const Vec3 own = transform().position();
    // Nothing in the scan moves anything, so the chosen target's distance is worked out once.
    SceneObject* current = dest.get();
    const std::optional<float> toBeat =
        current ? std::optional<float>(distance(current->transform().position(), own))
                : std::nullopt;
    if (SceneObject* nearest = places->nearest(own, toBeat)) {
        current = nearest;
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
        const CrowdModel* rival = crowd->get<CrowdModel>();
        if (rival && mass < rival->mass && cur_dist < static_cast<float>(near_danger)) {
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
    if (SceneObject* target = dest.get()) {
        herdMinions(target->transform().position(), HerdPaces{kNearPace, kCatchUpPace},
                    agentVelocity);
        return;
    }
    if (agent && glm::length(agentVelocity) > 0.0f) {
        agent->setVelocity(Vec3{0.0f});
        haltMinions();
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
// A calm crowd's first wait is longer by calmFor; the draw is the same either way.
Routine AIController::ChooseAgr() {
    Engine& e = engine();
    const float calm = choseOnce ? 0.0f : calmFor;
    co_await WaitSeconds{e.random().range(5.0f, 15.0f) + calm};
    choseOnce = true;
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
    start(kChooseAgr);
}

} // namespace throng

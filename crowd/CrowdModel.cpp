/*
 * Runs one crowd: it dresses the leader from GameManager's lists, makes and herds the minions, and
 * lets the band grow or shrink while it touches other crowds. Collaborators have to be found
 * before a skin, effect or weapon is worn, since those steps do nothing without the manager. Food
 * and won minions enter the band by the same path, which also counts toward the next size-up. Gain
 * and loss are timed routines that start themselves again, and the physics tick ends them when a
 * contact disappears without an exit.
 */
#include "crowd/CrowdModel.hpp"

#include "crowd/AnimControl.hpp"
#include "crowd/CrowdColour.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Animation.hpp"
#include "engine/scene/MeshRenderer.hpp"
#include "hud/Mass.hpp"
#include "hud/PlayerList.hpp"
#include "meta/GameManager.hpp"

#include <algorithm>
#include <optional>

namespace throng {

namespace {

constexpr const char* kMiniCircle = "MiniCircle";
constexpr const char* kSpawnEffect = "SpawnEffect";

constexpr float kGainScatter = 1.0f;
constexpr float kGainPeriod = 0.25f;
constexpr float kLossPeriod = 0.1f;
constexpr float kRingGrowth = 0.05f;
constexpr float kRingShrink = 0.025f;
// The follow radius of a herding pass, per mass level.
constexpr float kFollowPerMass = 0.25f;
// Below this a horizontal direction has no heading.
constexpr float kNoDirection = 0.00001f;

// A catalogue entry, or none when the index is outside the list.
template <class T> const T* itemAt(const std::vector<T>& list, std::size_t index) {
    // An index past the end gives null, so the caller leaves out that one piece. The pointer goes
    // into the list itself and holds only while the list is unchanged.
    return index < list.size() ? &list[index] : nullptr;
}

// A ring keeps its own see-through; only its colour changes.
void tintSprite(SceneObject& object, Color colour) {
    if (SpriteRenderer* sprite = object.getInChildren<SpriteRenderer>()) {
        sprite->color = Color{Vec3{colour}, sprite->color.w};
    }
}

} // namespace

// ------------------------------------------------------------------------- start-up

void CrowdModel::findCollaborators() {
    // Whatever is not found leaves its ref unset, and the methods here test for that before use.
    Engine& e = engine();
    myRigidbody = player ? refTo(player->get<Rigidbody>()) : Ref<Rigidbody>{};
    TopManager = refTo(e.find("TopManager"));
    if (SceneObject* manager = e.find("GameManager")) {
        GameManager = refTo(manager->get<throng::GameManager>());
    }
}

SceneObject* CrowdModel::wearSkin(std::size_t index) {
    const throng::GameManager* gm = GameManager.get();
    if (!gm) {
        return nullptr;
    }
    SceneObject* holder = object().child(0);
    // The copy stands at the model point, or failing that at the first child or the crowd itself,
    // but its parent is the first child in every case.
    SceneObject* place = modelpoint ? modelpoint.get() : holder;
    const Transform& at = place ? place->transform() : transform();
    SceneObject* copy = nullptr;
    if (const Template* model = itemAt(gm->skinmodels, index)) {
        wornSkin = index;
        copy = engine().instantiate(*model, at.position(), at.rotation(), holder);
        if (AnimControl* control = holder ? holder->get<AnimControl>() : nullptr) {
            // Walk and idle states must now play on the new figure; AnimControl would otherwise
            // keep the one it had.
            control->animating = refTo(copy);
        }
        if (const CrowdColour* colour = copy ? copy->get<CrowdColour>() : nullptr) {
            wearColour(colour->color);
        }
    }
    // Each list is looked up on its own, so an index beyond a shorter list costs only that piece.
    // The new template serves minions made from now on; those already in the band keep their look.
    if (const Template* mob = itemAt(gm->skinmobmodels, index)) {
        minionTemplate() = *mob;
    }
    if (const Texture* icon = itemAt(gm->IconList, index)) {
        if (Mass* badge = object().get<Mass>()) {
            badge->icon = *icon;
        }
    }
    return copy;
}

void CrowdModel::wearEffect(std::size_t index) {
    const throng::GameManager* gm = GameManager.get();
    SceneObject* place = modelpoint ? modelpoint.get() : object().child(0);
    const Template* model = gm ? itemAt(gm->effmodels, index) : nullptr;
    if (!model || !place) {
        return;
    }
    const Transform& at = place->transform();
    // Unlike the skin, the effect is parented to the model point itself and so follows it.
    if (SceneObject* copy = engine().instantiate(*model, at.position(), at.rotation(), place)) {
        throng::GameManager::EnlargeEffect(*copy);
    }
}

// Needs the figure that wearSkin returned, since the weapon hangs from that figure's right hand.
// Without a figure, a hand or a catalogue entry, no weapon is made.
void CrowdModel::wearWeapon(SceneObject* figure, std::size_t index) {
    const throng::GameManager* gm = GameManager.get();
    SceneObject* hand = figure ? throng::GameManager::RightHandOf(*figure) : nullptr;
    const Template* model = gm ? itemAt(gm->wepmodels, index) : nullptr;
    if (hand && model) {
        engine().instantiate(*model, hand->transform().position(), hand->transform().rotation(),
                             hand);
    }
}

// ------------------------------------------------------------------------- the band

SceneObject* CrowdModel::minionContainer() const {
    // The crowd's child order is fixed: child 0 holds the leader figure, child 1 the minions.
    return object().child(1);
}

PlayerList* CrowdModel::leaderboard() const {
    return TopManager ? TopManager->get<PlayerList>() : nullptr;
}

bool CrowdModel::outclasses(const CrowdModel& other) const {
    // Both must be strictly greater. Mass 3 with 10 minions does not outclass mass 2 with 10, so
    // it can be that neither crowd outclasses the other.
    return mass > other.mass && minions.size() > other.minions.size();
}

// Counts every minion that joins, eaten or won. ReduceMass does not take losses off foodgankcount,
// so the count measures gains and not the present size.
void CrowdModel::addMinion(SceneObject& minion) {
    minions.push_back(minion.ref());
    if (SceneObject* ring = engine().instantiate(Template{kMiniCircle}, &minion)) {
        dressRing(*ring);
    }
    ++foodgankcount;
    // An exact hit only: a count that passes a threshold while a size-up is pending never
    // meets it again.
    if (static_cast<float>(foodgankcount) / sizeupnum == 1.0f) {
        sizeup = true;
    }
}

void CrowdModel::dressRing(SceneObject& ring) {
    // Without a skin colour the ring keeps the one from its template.
    if (skinColour_) {
        tintSprite(ring, *skinColour_);
    }
}

// Must come before minions are made if their rings are to match: it recolours the crowd's own ring
// at once, but minion rings only pick the colour up when they are created.
void CrowdModel::wearColour(Color colour) {
    skinColour_ = colour;
    SpriteRenderer* ring = Circle ? Circle->getInChildren<SpriteRenderer>() : nullptr;
    if (ring) {
        // See-through, so figures and food under the ring still show.
        constexpr float kRingAlpha = 0.75f;
        ring->color = Color{Vec3{colour}, kRingAlpha};
    }
}

void CrowdModel::burstAt(Vec3 position, Quat rotation) {
    SceneObject* burst = engine().instantiate(Template{kSpawnEffect}, position, rotation);
    ParticleEffect* sparks = burst ? burst->get<ParticleEffect>() : nullptr;
    if (sparks && skinColour_) {
        // Half way to white, so the burst glows in the crowd's colour on any floor.
        const Vec3 light = glm::mix(Vec3{*skinColour_}, Vec3{1.0f}, 0.5f);
        // The mix lifts a channel of 0.2 to 0.6; the effect's own alpha is kept.
        sparks->color = Color{light, sparks->color.w};
    }
}

SceneObject* CrowdModel::makeMinion(Vec3 position, Quat rotation) {
    SceneObject* minion =
        engine().instantiate(minionTemplate(), position, rotation, minionContainer());
    if (minion) {
        addMinion(*minion);
    }
    return minion;
}

void CrowdModel::eat(SceneObject& food) {
    // Place and turn are copied first because the new minion takes them over, and the food is
    // destroyed last.
    const Vec3 at = food.transform().position();
    const Quat turn = food.transform().rotation();
    burstAt(at, turn);
    makeMinion(at, turn);
    engine().destroy(food);
}

void CrowdModel::levelUp() {
    sizeup = false;
    ++mass;
    // The count is not reset, so thresholds are totals: from a sizeupnum of 10, the next size-ups
    // come at 20 and 40 gained minions.
    sizeupnum *= 2.0f;
}

void CrowdModel::clampMass() {
    // levelUp and ReduceMass change the level without checking it, so it can lie outside the
    // limits until this runs.
    mass = std::clamp(mass, kMinMass, kMaxMass);
}

void CrowdModel::resizeRing() {
    auto* ring = Circle ? Circle->get<CapsuleCollider>() : nullptr;
    // A frame in which no game time passes (a full-screen ad holds the game) is no step of
    // the band's growth: the routine that set the flag waits too, and the ring would widen
    // on every frame of the ad.
    if (!ring || engine().time().deltaTime <= 0.0f) {
        return;
    }
    // The steps are per call, not per second: at 60 frames a second, a gain flag held for 0.25
    // seconds widens the ring by about 15 steps, or 0.75. With both flags set, the net step is
    // 0.025 outward.
    if (increasemassb) {
        ring->setRadius(ring->radius() + kRingGrowth);
    }
    if (reducemassb) {
        ring->setRadius(ring->radius() - kRingShrink);
    }
}

void CrowdModel::showHeadCount() {
    if (Mass* badge = object().get<Mass>()) {
        badge->mass = static_cast<int>(minions.size());
    }
}

// Gives each minion one of two walks by its distance from the leader. At mass 4 the radius is 1.0:
// a minion 0.8 away heads for the goal at the near pace, one 1.5 away heads for the main figure at
// the catch-up pace. `carry` is taken off either velocity.
void CrowdModel::herdMinions(Vec3 goal, HerdPaces paces, Vec3 carry) {
    const Vec3 leader = player ? player->transform().position() : transform().position();
    const Vec3 figure = mainminion ? mainminion->transform().position() : leader;
    const float followRadius = static_cast<float>(mass) * kFollowPerMass;
    // The field ends up holding the last minion's body; the handle is taken once, not for every
    // minion of every pass.
    std::optional<Rigidbody*> lastBody;
    for (const Ref<SceneObject>& entry : minions) {
        SceneObject* minion = entry.get();
        if (!minion) {
            continue;
        }
        Rigidbody* body = minion->get<Rigidbody>();
        // Stored even when null, so that the field matches the last live minion.
        lastBody = body;
        const Vec3 at = minion->transform().position();
        if (body) {
            const Vec3 walk = distance(at, leader) < followRadius
                                  ? paces.nearPace * unit(goal - at)
                                  : paces.catchUpPace * unit(figure - at);
            // Walking first, so the velocity goes straight to a body that moves.
            body->setKinematic(false);
            body->setVelocity(walk - carry);
        }
        // All minions look toward the goal, even those walking to the main figure, so the band
        // faces one way.
        faceByYaw(*minion, at, goal);
    }
    // An empty optional means no live minion was met, and the field stays as it was; a null body
    // inside it means the last one had none, and that is stored.
    if (lastBody) {
        minionRigidbody = refTo(*lastBody);
    }
}

void CrowdModel::haltMinions() {
    for (const Ref<SceneObject>& entry : minions) {
        if (Rigidbody* body = entry ? entry->get<Rigidbody>() : nullptr) {
            // The reverse of herdMinions: the speed is cleared while the body can still move, and
            // only then is it made kinematic. The next herding pass frees it again.
            body->setVelocity(Vec3{0.0f});
            body->setKinematic(true);
        }
    }
}

void CrowdModel::faceByYaw(SceneObject& figure, Vec3 point) {
    faceByYaw(figure, figure.transform().position(), point);
}

void CrowdModel::faceByYaw(SceneObject& figure, Vec3 at, Vec3 point) {
    // Height is dropped so a figure turns without tilting. A point straight above or below leaves
    // no heading, and the rotation stays as it is.
    const Vec3 flat{point.x - at.x, 0.0f, point.z - at.z};
    if (glm::length(flat) > kNoDirection) {
        figure.transform().setRotation(lookRotation(flat));
    }
}

// ------------------------------------------------------------------------- contacts

void CrowdModel::feelRival(const CrowdModel& rival) {
    enemymass = static_cast<float>(rival.mass);
    if (rival.outclasses(*this)) {
        if (Rigidbody* body = myRigidbody.get()) {
            // A rival of mass 4 cuts the speed to a quarter. Each further call cuts what is left,
            // so the effect builds up with repeated contact.
            body->setVelocity(body->velocity() / enemymass);
        }
    }
}

void CrowdModel::onPhysicsTick() {
    const auto dying = [](SceneObject& crowd) {
        const CrowdModel* other = crowd.get<CrowdModel>();
        return !other || other->deadb;
    };
    // One contact ending this way stops both chains, even if other contacts remain.
    if (contacts_.sweep(dying)) {
        stopLosing();
        stopGaining();
    }
}

void CrowdModel::stopGaining() {
    // A routine stopped during its wait never reaches the line that clears this flag; left set, it
    // would keep resizeRing widening the ring. stopLosing does the same for shrinking.
    increasemassb = false;
    IncreaseMassStarted = false;
    stop(kIncreaseMass);
}

void CrowdModel::stopLosing() {
    reducemassb = false;
    ReduceMassStarted = false;
    stop(kReduceMass);
}

void CrowdModel::leaveLeaderboard() {
    if (PlayerList* board = leaderboard()) {
        std::erase_if(board->Players,
                      [this](const Ref<SceneObject>& entry) { return entry == &object(); });
    }
}

// ------------------------------------------------------------------------- routines

// The new minion is made from our own template; the crowd we beat loses through its own chain.
Routine CrowdModel::IncreaseMass() {
    // One round adds one minion within 1 unit of the crowd's centre on each axis, at its own
    // height, then waits: about four a second.
    IncreaseMassStarted = true;
    increasemassb = true;
    Random& random = engine().random();
    const float dx = random.range(-kGainScatter, kGainScatter);
    const float dz = random.range(-kGainScatter, kGainScatter);
    const Vec3 own = transform().position();
    if (SceneObject* minion =
            makeMinion(Vec3{own.x + dx, own.y, own.z + dz}, transform().rotation())) {
        burstAt(minion->transform().position(), minion->transform().rotation());
    }
    co_await WaitSeconds{kGainPeriod};
    increasemassb = false;
    // Asked after the wait, so a crowd that lost its edge meanwhile gains nothing more. The next
    // round is a new start of the same named routine, which lets stopGaining end any round by that
    // name.
    if (keepsGaining()) {
        start(kIncreaseMass);
    }
}

// The level may drop below 1 here; the next frame tick brings it back.
Routine CrowdModel::ReduceMass() {
    ReduceMassStarted = true;
    reducemassb = true;
    if (!minions.empty()) {
        const int count = static_cast<int>(minions.size());
        // Relies on the upper bound being left out: with 5 minions the index runs from 0 to 4.
        const auto i = static_cast<std::size_t>(engine().random().range(0, count));
        // Destroyed before the erase, which drops the entry that leads to the minion.
        engine().destroy(minions[i].get());
        minions.erase(minions.begin() + static_cast<std::ptrdiff_t>(i));
    }
    --mass;
    co_await WaitSeconds{kLossPeriod};
    reducemassb = false;
    // There is no end condition here: rounds follow at about ten a second, lowering the level even
    // once the band is empty, until stopLosing ends them.
    start(kReduceMass);
}

} // namespace throng

/*
 * Steers the player's crowd by holding the pointer and turns the end of a life or match into a
 * result line. Control enters through onFrame, which takes one path a frame: steer a living crowd,
 * close a life that just ended, or, with no crowd, play the menu loop, wait for a first life or
 * count down to the end of the run. Living frames store references to the result screens, because
 * reportLife reads their texts after the crowd is gone. `lifeOpen_`, `reportedThisMatch_` and
 * `sinceEnd_` carry the progress between frames and keep one ending from being reported twice.
 */
#include "app/Autoplay.hpp"

#include "ai/AIController.hpp"
#include "app/WorldHash.hpp"
#include "crowd/GameController.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/navigation/NavigationWorld.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/ui/Ui.hpp"
#include "hud/DeathStats.hpp"
#include "meta/SaveLoad.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace throng {

namespace {

struct CrowdView {
    Vec3 position{0.0f};
    int mass = 0;
    std::size_t count = 0;
};

// Returns false and leaves `out` untouched for a dead AI crowd or a root without an AIController,
// so the result must be checked before `out` is read.
bool crowdOf(SceneObject& root, CrowdView& out) {
    if (auto* ai = root.get<AIController>()) {
        if (ai->deadb) {
            return false;
        }
        out = {root.transform().position(), ai->mass, ai->minions.size()};
        return true;
    }
    return false;
}

// A missing circle or collider counts as radius 0, which cannot raise the maximum kept by
// measureRings.
float ringRadius(const Ref<SceneObject>& circle) {
    const CapsuleCollider* ring = circle ? circle->get<CapsuleCollider>() : nullptr;
    return ring ? ring->radius() : 0.0f;
}

std::string textOf(const Ref<Text>& text) {
    return text ? text->text : std::string();
}

} // namespace

Vec3 Autoplay::onFloor(Vec3 point) const {
    // A point off the floor gives the crowd's steering ray nothing to hit.
    if (const NavigationWorld* navigation = engine().system<NavigationWorld>()) {
        if (const std::optional<Vec3> nearest = navigation->nearestPoint(point)) {
            return *nearest;
        }
    }
    return point;
}

GameController* Autoplay::findPlayer() const {
    for (SceneObject* object : engine().allObjects()) {
        // An object due for destruction or switched off is no crowd to play, even if its
        // controller is not marked dead.
        if (object->destroyPending() || !object->activeInHierarchy()) {
            continue;
        }
        if (auto* controller = object->get<GameController>(); controller && !controller->deadb) {
            return controller;
        }
    }
    return nullptr;
}

Autoplay::Target Autoplay::chooseTarget(const GameController& player) const {
    // Distances start at the object `player.player` refers to, or at the controller's own object
    // when that reference is empty.
    const SceneObject* leader = player.player ? player.player.get() : &player.object();
    const Vec3 here = leader->transform().position();
    const int ownMass = player.mass;
    const std::size_t ownCount = player.minions.size();

    float nearestDanger = std::numeric_limits<float>::max();
    Vec3 danger{0.0f};
    float nearestPrey = std::numeric_limits<float>::max();
    Vec3 prey{0.0f};
    for (SceneObject* root : engine().findAllWithTag("GameController")) {
        CrowdView crowd;
        if (root == &player.object() || !crowdOf(*root, crowd)) {
            continue;
        }
        const float d = distance(crowd.position, here);
        // Danger goes by mass alone, within dangerRadius; prey must be lower in mass and in head
        // count, at any distance. With mass 3 and 20 minions, a crowd of mass 4 at distance 8 is
        // danger, while one of mass 2 with 25 minions is neither.
        if (crowd.mass > ownMass && d < dangerRadius && d < nearestDanger) {
            nearestDanger = d;
            danger = crowd.position;
        }
        if (crowd.mass < ownMass && crowd.count < ownCount && d < nearestPrey) {
            nearestPrey = d;
            prey = crowd.position;
        }
    }
    if (nearestDanger < std::numeric_limits<float>::max()) {
        // Height is left out so the flight stays level. A zero vector gives no way to run, so the
        // x axis stands in. From x=4 with danger at x=1 on the same z, the bot heads for x=14,
        // then onFloor moves that to the nearest walkable point.
        Vec3 away = unit(Vec3{here.x - danger.x, 0.0f, here.z - danger.z});
        if (away == Vec3{0.0f}) {
            away = Vec3{1.0f, 0.0f, 0.0f};
        }
        return {true, onFloor(here + away * 10.0f)};
    }
    // Prey this close comes before food; farther prey is chased only when no food is left. With
    // prey at 30 and food at 40, the food wins.
    if (nearestPrey < 25.0f) {
        return {true, prey};
    }
    float nearestFood = std::numeric_limits<float>::max();
    Vec3 food{0.0f};
    if (SceneObject* foods = engine().find("LevelFood")) {
        for (SceneObject* figure : foods->children()) {
            if (figure->destroyPending()) {
                continue;
            }
            const float d = distance(figure->transform().position(), here);
            if (d < nearestFood) {
                nearestFood = d;
                food = figure->transform().position();
            }
        }
    }
    if (nearestFood < std::numeric_limits<float>::max()) {
        return {true, food};
    }
    if (nearestPrey < std::numeric_limits<float>::max()) {
        return {true, prey};
    }
    return {};
}

void Autoplay::pressToward(const GameController& player, Vec3 point) {
    Camera* camera = player.cam ? player.cam.get() : Camera::main(engine());
    if (!camera) {
        return;
    }
    const Vec2 size = engine().screenSize();
    const Vec2 centre = size * 0.5f;
    Vec3 screen = camera->worldToScreenPoint(point);
    Vec2 at{screen.x, screen.y};
    if (screen.z <= 0.0f) {
        at = centre + (centre - at); // behind the camera: mirror through the centre
    }
    // Keep the press on the screen, in the same direction from the centre.
    const Vec2 margin{8.0f};
    const Vec2 offset = at - centre;
    const Vec2 half = centre - margin;
    // One factor divides both axes, and the floor of 1 leaves points inside the margin where they
    // are. On a 1000x600 screen half is (492, 292), so an offset of (984, 0) gives scale 2 and a
    // press at (992, 300).
    const float scale = std::max({std::abs(offset.x) / half.x, std::abs(offset.y) / half.y, 1.0f});
    hold(centre + offset / scale);
}

void Autoplay::hold(Vec2 at) {
    Input& input = engine().input();
    // A pointer already down is moved, so steering is one long drag and not a new press each
    // frame.
    if (input.pointerHeldAnywhere()) {
        input.pointerMove(at);
    } else {
        input.pointerDown(at);
    }
}

void Autoplay::steer(const GameController& player) {
    if (bot == BotKind::Novice) {
        // When the novice offers no point, the pointer stays as it was; the skilled bot lifts it
        // when it has no target.
        if (const std::optional<Vec2> at = novice_.press(engine(), player)) {
            hold(*at);
        }
        return;
    }
    const Target target = chooseTarget(player);
    if (target.found) {
        pressToward(player, target.point);
    } else {
        engine().input().pointerUp();
    }
}

void Autoplay::reportLife() {
    ++livesReported_;
    // These defaults stand in the line when the result screens are gone or were never set.
    std::string result = "timeout";
    std::string place = "?", ganks = "?", coins = "?";
    if (deathStats_) {
        if (auto* stats = deathStats_->get<DeathStats>()) {
            if (textOf(stats->victory_text) == "VICTORY") {
                result = "victory";
            }
            place = textOf(stats->ranks_text);
            ganks = textOf(stats->ganks_text);
            coins = textOf(stats->reward_text);
            // A reward shown as "+120" is reported as 120.
            if (!coins.empty() && coins.front() == '+') {
                coins.erase(coins.begin());
            }
        }
    }
    // Victory takes precedence. `rfind` from position 0 tests only the start of the text, so any
    // other wording leaves the result at "timeout".
    if (result != "victory" && killedBy_ && killedBy_->activeSelf()) {
        if (auto* text = killedBy_->get<Text>(); text && text->text.rfind("Killed by", 0) == 0) {
            result = "defeat";
        }
    }
    char ring[32];
    std::snprintf(ring, sizeof ring, "%.1f", largestRing_);
    char alive[32];
    std::snprintf(alive, sizeof alive, "%.1f", alive_);
    // New fields go before the hash, which ends the line.
    const std::string line = "result=" + result + " place=" + place + " ganks=" + ganks +
                             " coins=" + coins + " level=" + engine().activeSceneName() +
                             " ring=" + ring + " alive=" + alive +
                             " hash=" + hashText(worldHash(engine()));
    if (result == "victory") {
        ++victories_;
    }
    if (report) {
        report(line);
    }
}

bool Autoplay::resultsShowing() const {
    return deathStats_ && deathStats_->activeInHierarchy();
}

void Autoplay::playTheLoop(bool steering) {
    // In a run of several matches the line waits for the results screen, so a life revived before
    // that screen shows gets no line of its own.
    if (!reportedThisMatch_ && resultsShowing()) {
        reportLife();
        reportedThisMatch_ = true;
        ++matchesReported_;
    }
    // The quota alone does not end the run: the last match's screens are still pressed through
    // until the menu is back.
    if (matchesReported_ >= matches && engine().activeSceneName() == "Menu") {
        reportSummary();
        engine().quit();
        return;
    }
    if (!steering) {
        return;
    }
    // One press restarts the idle count, so only an unbroken stretch without presses reaches
    // `stuckAfter`.
    const bool pressed = pilot_.step(engine());
    idle_ = pressed ? 0.0f : idle_ + engine().time().unscaledDeltaTime;
    if (idle_ > stuckAfter) {
        giveUp("nothing to press on " + engine().activeSceneName() + " for " +
               std::to_string(static_cast<int>(stuckAfter)) + " s");
    }
}

void Autoplay::reportSummary() {
    using SaveLoadSystem::SaveLoad;
    namespace line = SaveLoadSystem::SaveLine;
    // Matches and victories are this run's counts; the other three are read from the save and may
    // include earlier play.
    if (report) {
        report("summary matches=" + std::to_string(matchesReported_) +
               " victories=" + std::to_string(victories_) +
               " coins=" + std::to_string(SaveLoad::LoadInt(line::Coins)) +
               " ganks=" + std::to_string(SaveLoad::LoadInt(line::PlayerGanks)) +
               " wins_saved=" + std::to_string(SaveLoad::LoadInt(line::Wins)));
    }
}

void Autoplay::giveUp(const std::string& why) {
    nothingToPlay_ = true;
    if (report) {
        report("autoplay: gave up: " + why);
    }
    engine().quit();
}

void Autoplay::waitForFirstLife() {
    // Each scene gets its own wait: the menu stands for a frame before the level is loaded.
    if (engine().activeSceneId() != waitingScene_) {
        waitingScene_ = engine().activeSceneId();
        waited_ = 0.0f;
        return;
    }
    waited_ += engine().time().deltaTime;
    // `nothingToPlay_` keeps the message from repeating on later frames. Without `quitAfterMatch`
    // the wait has no end.
    if (!quitAfterMatch || nothingToPlay_ || waited_ < waitForPlayer) {
        return;
    }
    nothingToPlay_ = true;
    const std::string& scene = engine().activeSceneName();
    std::string line = "autoplay: nothing to play: " + scene + " holds no player's crowd";
    if (scene == "Menu") {
        line += " (name a level with --scene)";
    }
    if (report) {
        report(line);
    }
    engine().quit();
}

// Covers AI crowds and the player's alike. It runs each frame because a ring may shrink or vanish
// before the life is reported.
void Autoplay::measureRings() {
    for (SceneObject* root : engine().findAllWithTag("GameController")) {
        float radius = 0.0f;
        if (const auto* ai = root->get<AIController>()) {
            radius = ringRadius(ai->Circle);
        } else if (const auto* crowd = root->get<GameController>()) {
            radius = ringRadius(crowd->Circle);
        }
        largestRing_ = std::max(largestRing_, radius);
    }
}

void Autoplay::onFrame() {
    measureRings();
    const bool steering = !recordedPresses;
    // Recorded presses go in before any early return, so frames without a crowd get theirs too.
    if (!steering) {
        recordedPresses();
    }
    GameController* player = watched_.get();
    // No search while a life is open: an empty reference then means that life has ended, and it
    // must be closed below before another crowd is picked up.
    if (!player && !lifeOpen_) {
        player = findPlayer();
        watched_ = refTo(player);
    }
    if (player && !player->deadb) {
        if (reportedThisMatch_) {
            // A crowd after the results screen: the next match has begun.
            reportedThisMatch_ = false;
            pilot_.newMatch();
        }
        idle_ = 0.0f;
        // First frame of a life: the clock restarts before this frame's time is added.
        if (!lifeOpen_) {
            alive_ = 0.0f;
            novice_.newLife();
        }
        alive_ += engine().time().deltaTime;
        lifeOpen_ = true;
        // -1 means no countdown is running, so a revived crowd cancels the pending end of the run.
        sinceEnd_ = -1.0f;
        deathStats_ = player->DeathStats;
        killedBy_ = player->KilledBy;
        secondChance_ = player->SecondChanceUI;
        if (!steering) {
            return;
        }
        steer(*player);
        return;
    }
    if (lifeOpen_) {
        // The life ended this frame or the last: the results texts are filled in by now.
        lifeOpen_ = false;
        watched_.reset();
        // In a replay the pointer belongs to the recording, so it is not lifted here.
        if (steering) {
            engine().input().pointerUp();
        }
        // With whole matches to play, playTheLoop reports instead.
        if (matches == 0) {
            reportLife();
            sinceEnd_ = 0.0f;
        }
        return;
    }
    if (matches > 0) {
        playTheLoop(steering);
        return;
    }
    if (livesReported_ == 0) {
        waitForFirstLife();
        return;
    }
    if (sinceEnd_ >= 0.0f) {
        sinceEnd_ += engine().time().deltaTime;
        // A revive brings a new crowd; otherwise the match is over.
        const bool offered = secondChance_ && secondChance_->activeInHierarchy();
        // An open second-chance offer stretches the wait from 1 to 5 seconds; if it closes after
        // 2, the run ends at once. Resetting to -1 first makes `matchOver` fire once per ending.
        if (quitAfterMatch && sinceEnd_ > (offered ? 5.0f : 1.0f)) {
            sinceEnd_ = -1.0f;
            if (matchOver) {
                matchOver();
            } else {
                engine().quit();
            }
        }
    }
}

} // namespace throng

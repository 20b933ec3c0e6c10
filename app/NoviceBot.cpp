/*
 * Turns what the camera shows into a pointer position, renewed once per aiming interval. press
 * counts the interval down, asks nearestInView for the closest food or beatable crowd, and
 * projects that world point onto the screen; between looks it hands back the stored position. A
 * look that finds nothing leaves an earlier position in place, until newLife clears it together
 * with the countdown.
 */
#include "app/NoviceBot.hpp"

#include "ai/AIController.hpp"
#include "crowd/GameController.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"

#include <limits>

namespace throng {

namespace {

// A point behind the camera can still project to x and y inside the screen, so its depth is tested
// too. Points exactly on the screen's edges count as visible.
bool onScreen(const Camera& camera, Vec2 screen, Vec3 world) {
    const Vec3 at = camera.worldToScreenPoint(world);
    return at.z > 0.0f && at.x >= 0.0f && at.x <= screen.x && at.y >= 0.0f && at.y <= screen.y;
}

// The nearest of the points offered to it, so far.
struct Nearest {
    explicit Nearest(Vec3 from) : here(from) {}

    Vec3 here;
    float distance = std::numeric_limits<float>::max();
    std::optional<Vec3> point;

    void offer(Vec3 candidate) {
        const float d = throng::distance(candidate, here);
        // Strictly nearer wins, so on a tie the point offered first stays; nearestInView offers
        // food before crowds.
        if (d < distance) {
            distance = d;
            point = candidate;
        }
    }
};

} // namespace

std::optional<Vec3> NoviceBot::nearestInView(Engine& engine, const Camera& camera, Vec2 screen,
                                             Vec3 here, int mass, std::size_t count) {
    Nearest nearest{here};
    if (SceneObject* foods = engine.find("LevelFood")) {
        for (SceneObject* figure : foods->children()) {
            const Vec3 at = figure->transform().position();
            if (!figure->destroyPending() && onScreen(camera, screen, at)) {
                nearest.offer(at);
            }
        }
    }
    for (SceneObject* root : engine.findAllWithTag("GameController")) {
        const auto* ai = root->get<AIController>();
        const Vec3 at = root->transform().position();
        // Only a crowd it beats: weaker on mass level and on head count.
        if (ai && !ai->deadb && ai->mass < mass && ai->minions.size() < count &&
            onScreen(camera, screen, at)) {
            nearest.offer(at);
        }
    }
    return nearest.point;
}

void NoviceBot::newLife() {
    untilAim_ = 0.0f;
    held_.reset();
}

std::optional<Vec2> NoviceBot::press(Engine& engine, const GameController& player) {
    untilAim_ -= engine.time().deltaTime;
    if (untilAim_ > 0.0f && held_) {
        return held_;
    }
    Camera* camera = player.cam ? player.cam.get() : Camera::main(engine);
    // The countdown is not restarted on this path, so the next frame tries for a camera again
    // instead of waiting out a whole interval.
    if (!camera) {
        return held_;
    }
    untilAim_ = kReaimEvery;
    const Vec2 screen = engine.screenSize();
    const SceneObject* leader = player.player ? player.player.get() : &player.object();
    const std::optional<Vec3> target =
        nearestInView(engine, *camera, screen, leader->transform().position(), player.mass,
                      player.minions.size());
    if (target) {
        const Vec3 at = camera->worldToScreenPoint(*target);
        held_ = Vec2{at.x, at.y};
    } else if (!held_) {
        // Nothing in view and no heading yet: a newcomer walks on up the screen.
        held_ = Vec2{screen.x * 0.5f, screen.y * 0.25f};
    }
    return held_;
}

} // namespace throng

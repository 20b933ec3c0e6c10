#pragma once
// A small arena for the player's crowd: an engine with physics and a floor, the game manager
// with a two-skin catalogue of test figures, a leaderboard with one rival crowd, an empty food
// container, and the player's and the AI crowds' templates.

#include "crowd/GameController.hpp"
#include "engine/core/Engine.hpp"
#include "tests/game/support/TestWorld.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace throng {
class AIController;
class Collider;
class GameManager;
class PlayerList;
class Rigidbody;
} // namespace throng

namespace throng::testing {

// The colour the fixture's first skin (the one a new save wears) gives its crowd.
inline const Color kSkinColour{0.9f, 0.3f, 0.1f, 1.0f};

class CrowdFixture : public ::testing::Test {
  protected:
    CrowdFixture();

    // The player's crowd from its template at `at`; it starts on the next frame.
    GameController& spawnPlayer(Vec3 at = Vec3{0.0f});
    // A minion made the way the crowd makes them, at a world point.
    SceneObject& addMinionAt(Vec3 at);
    // Plain minions that count toward the head count only, not toward the gains.
    void giveMinions(GameController& crowd, int count);
    void giveMinions(AIController& crowd, int count);

    // An AI crowd reduced to what the player's contacts read: a root with a switched-off
    // AIController (only its fields take part), a badge, the "Enemy" box under it with the
    // leader figure `leaderName`, and the minion container.
    AIController& spawnStandIn(Vec3 at, int mass, int minionCount,
                               const std::string& leaderName = "Ninja_Leader");
    // The "Enemy" collider of an AI crowd, as the player's ring meets it.
    Collider& enemyTouch(AIController& crowd) const;
    // A food figure that stands still.
    SceneObject& addFood(Vec3 at);

    void frame(float dt = kTick) { engine->frame(dt); }
    // Frames of `dt` until `seconds` of game time have passed.
    void run(float seconds, float dt = kTick);

    // A hand on the screen over the arena point `world`, as the main camera sees it.
    void touch(Vec3 world);
    void letGo() { engine->input().pointerUp(); }

    Rigidbody& leaderBody() const;
    Rigidbody& bodyOf(SceneObject& object) const;

    TestFolder dataDir;
    std::unique_ptr<Engine> engine;
    GameManager* manager = nullptr;
    PlayerList* board = nullptr;
    SceneObject* crowdRoot = nullptr;
    GameController* crowd = nullptr;
};

} // namespace throng::testing

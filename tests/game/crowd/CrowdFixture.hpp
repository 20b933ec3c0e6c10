#pragma once
// A small arena for the player's crowd: an engine with physics and a floor, the game manager
// with a two-skin catalogue of test figures, a leaderboard with one rival crowd, and the
// player's crowd template.

#include "crowd/GameController.hpp"
#include "engine/core/Engine.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace throng {
class GameManager;
class PlayerList;
class Rigidbody;
} // namespace throng

namespace throng::testing {

inline constexpr float kTick = 1.0f / 60.0f;

class CrowdFixture : public ::testing::Test {
  protected:
    CrowdFixture();
    ~CrowdFixture() override;

    // The player's crowd from its template at `at`; it starts on the next frame.
    GameController& spawnPlayer(Vec3 at = Vec3{0.0f});
    // A minion made the way the crowd makes them, at a world point.
    SceneObject& addMinionAt(Vec3 at);

    void frame(float dt = kTick) { engine->frame(dt); }
    // Frames of `dt` until `seconds` of game time have passed.
    void run(float seconds, float dt = kTick);

    // A hand on the screen over the arena point `world`, as the main camera sees it.
    void touch(Vec3 world);
    void letGo() { engine->input().pointerUp(); }

    Rigidbody& leaderBody() const;
    Rigidbody& bodyOf(SceneObject& object) const;

    std::filesystem::path dataDir;
    std::unique_ptr<Engine> engine;
    GameManager* manager = nullptr;
    PlayerList* board = nullptr;
    SceneObject* crowdRoot = nullptr;
    GameController* crowd = nullptr;
};

} // namespace throng::testing

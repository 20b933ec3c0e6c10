#pragma once
// A small arena for AI crowds: an engine with physics, navigation and a floor, the game manager
// with a two-skin catalogue of test figures, the leaderboard, the food container and the AI
// crowd templates. Crowds are placed from the real templates; a stand-in for the player's crowd
// carries a GameController that is switched off, so only its fields take part.

#include "ai/AIController.hpp"
#include "engine/core/Engine.hpp"
#include "tests/game/support/TestWorld.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace throng {
class Collider;
class GameController;
class GameManager;
class PlayerList;
} // namespace throng

namespace throng::testing {

// The colour the fixture's pirate skin gives its crowd.
inline const Color kPirateColour{0.2f, 0.9f, 0.4f, 1.0f};

class AiFixture : public ::testing::Test {
  protected:
    AiFixture();

    // An AI crowd from `path` at `at`. It starts on the next frame; with `still` its agent is
    // switched off, so that only the test moves it.
    AIController& spawnAi(Vec3 at, bool still = true, const char* path = "AIPrefab/Crowd1");
    // The player's crowd as the AI meets it: a root tagged "GameController" with a switched-off
    // GameController and a "Player" collider under it.
    GameController& spawnPlayer(Vec3 at, int mass, int minionCount);
    // A food figure under "LevelFood".
    SceneObject& addFood(Vec3 at);
    // `count` plain minions in the crowd's list (they take part only as a head count).
    void giveMinions(AIController& crowd, int count);
    void giveMinions(GameController& crowd, int count);

    // The collider through which others touch the crowd.
    Collider& touchOf(AIController& crowd) const;
    Collider& touchOf(GameController& crowd) const;
    Collider& colliderOf(SceneObject& object) const;

    void frame(float dt = kTick) { engine->frame(dt); }
    // Frames of `dt` until `seconds` of game time have passed.
    void run(float seconds, float dt = kTick);

    TestFolder dataDir;
    std::unique_ptr<Engine> engine;
    GameManager* manager = nullptr;
    PlayerList* board = nullptr;
    SceneObject* food = nullptr;
};

} // namespace throng::testing

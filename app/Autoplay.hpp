#pragma once
#include "app/BotKind.hpp"
#include "app/NoviceBot.hpp"
#include "app/ScreenPilot.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

#include <cstdint>
#include <functional>
#include <string>

namespace throng {

class GameController;
class SceneObject;

// A bot that plays the player's crowd the way a hand would: it holds the pointer over a screen
// point and lets the crowd's own steering do the rest. The skilled bot goes for the nearest
// food, chases crowds it beats on mass level and head count, and runs from stronger ones close
// by; the novice plays as app/NoviceBot.hpp says. At the end of each life it reports one
// result line, with the widest crowd ring seen in the match and how long the life lasted.
class Autoplay : public Component {
  public:
    BotKind bot = BotKind::Skilled;
    // How close a stronger crowd may come before the bot runs (world units).
    float dangerRadius = 9.0f;
    // Called with the result line at the end of each life.
    std::function<void(const std::string&)> report;
    // Asks the run to stop after the match has ended (headless runs).
    bool quitAfterMatch = true;
    // How long a scene may stand without a player's crowd before a run that quits after its
    // match gives up: nothing there will ever be played (seconds of game time).
    float waitForPlayer = 3.0f;
    // Called in place of stopping the run when the match is over (a test that plays on).
    std::function<void()> matchOver;
    // Whole matches to play through the menu and the screens after each, one result line per
    // match and a summary line at the end; 0: only the match of the scene the run was given.
    int matches = 0;
    // How long the loop may stand with nothing to press and no crowd to lead before the bot
    // gives up (seconds, counted while ads pause the game too).
    float stuckAfter = 60.0f;
    // In a replay: feeds the recorded presses of this frame at the bot's own place among the
    // components, and the bot only watches (it still reports each life and ends the run).
    std::function<void()> recordedPresses;

    void onFrame() override;

    int livesReported() const { return livesReported_; }
    // True once the bot gave up on a scene without a player's crowd.
    bool foundNothingToPlay() const { return nothingToPlay_; }

  private:
    struct Target {
        bool found = false;
        Vec3 point{0.0f};
    };
    GameController* findPlayer() const;
    Vec3 onFloor(Vec3 point) const;
    Target chooseTarget(const GameController& player) const;
    void pressToward(const GameController& player, Vec3 point);
    void steer(const GameController& player);
    void hold(Vec2 at);
    void reportLife();
    void waitForFirstLife();
    void measureRings();
    void playTheLoop(bool steering);
    bool resultsShowing() const;
    void reportSummary();
    void giveUp(const std::string& why);

    Ref<GameController> watched_;
    Ref<SceneObject> deathStats_;
    Ref<SceneObject> killedBy_;
    Ref<SceneObject> secondChance_;
    bool lifeOpen_ = false;
    int livesReported_ = 0;
    float sinceEnd_ = -1.0f;
    std::uint32_t waitingScene_ = 0;
    float waited_ = 0.0f;
    bool nothingToPlay_ = false;
    float largestRing_ = 0.0f;
    // Match time the open life has lasted (seconds).
    float alive_ = 0.0f;
    NoviceBot novice_;
    ScreenPilot pilot_;
    int matchesReported_ = 0;
    int victories_ = 0;
    bool reportedThisMatch_ = false;
    float idle_ = 0.0f;
};

} // namespace throng

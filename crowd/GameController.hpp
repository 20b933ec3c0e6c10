#pragma once
#include "crowd/CameraEase.hpp"
#include "crowd/CrowdModel.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Templates.hpp"
#include "engine/scene/Audio.hpp"

#include <array>
#include <string>
#include <vector>

namespace throng {

class AIController;
class Camera;
class Collider;
class Text;

// The player's crowd (the crowd model is CrowdModel's). It dresses the crowd in the chosen
// cosmetics, steers the leader toward the touched point with the minions herding after it,
// moves the camera back while the band grows and closer while it shrinks, eats food and
// fights AI crowds through its ring, and ends the life when the match is over. Field names
// are the ones level data, the leaderboard and the AI crowds use. The contacts and the end of
// a life live in PlayerEncounters.cpp.
//
// In our template `player` is the crowd root and `mainminion` the leader holder.
class GameController : public CrowdModel {
  public:
    // The camera step length: 2 until the first size-up feedback, 5 after it.
    float cam_dist = 2.0f;
    // Where the camera should stand back along its view axis, and how it eases there.
    CameraEase camEase;

    // ---- authored
    // The leader's pace in units a second (the template leaves it as it stands here).
    float speed = 6.0f;
    Ref<SceneObject> invis;
    Ref<Camera> cam;
    Ref<Text> TimerText;
    Ref<SceneObject> GankText;
    Ref<SceneObject> KillInfo;
    Ref<SceneObject> GankAnimation;
    Ref<SceneObject> KilledBy;
    Ref<SceneObject> GameBG;
    Ref<SceneObject> DeathBG;
    Ref<SceneObject> SecondChanceUI;
    Ref<SceneObject> DeathStats;
    Ref<SceneObject> SizeUpInfo;
    Ref<SceneObject> TimeOut;
    Ref<SceneObject> TipUI;
    // The visual effect of each power, by power index.
    std::array<Ref<SceneObject>, 4> parts;
    Sound foodclip;
    Sound killinfoclip;
    // The scale targets of the growth and shrink powers.
    std::vector<Vec3> scales{Vec3{2.0f}, Vec3{0.5f}};
    // Sets the steering countdown; at least 1. With 2 or more the pass runs every frame tick.
    int TimesPerSecond = 64;

    // ---- run time, read and written by the encounters, powers and AI crowds
    // The AI crowd root that last picked this crowd as prey.
    Ref<SceneObject> ourenemy;
    // The skin copy, the leader's visible look.
    Ref<SceneObject> vis;
    float volume = 0.0f;
    bool vbr = false;
    Template curmob;
    int gankcount = 0;
    float t_spd = 0.0f;
    // By power index: 0 speed, 1 growth, 2 shrink, 3 invisibility.
    std::array<bool, 4> powers{};
    std::array<float, 4> pw_time{};
    float CurrentTime = 0.0f;
    bool timeoutb = false;

    void onStart() override;
    void onFrame() override;
    // What the crowd root hears from its ring: food to eat, AI crowds to fight.
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    // Ends this life: results screen or second chance, the life's coins, the crowd destroyed.
    // The caller sets deadb first. mobname is the killer's name, or "nothing".
    void KillSelf(const std::string& mobname, bool victory);
    // The player leaves the match from the pause panel: the life ends as a defeat, with the
    // results screen and the coins earned so far, never the revive offer. Nothing when the
    // crowd is already dying.
    void LeaveMatch();

    // Under the growth power every contact is a win: nothing is lost, anything is drained.
    bool hasGrowthPower() const { return powers[1]; }

    // Timed routines, started and stopped by these names (and the model's two chains).
    Routine TimerSet();
    Routine FoodIncreaseMass();
    static constexpr NamedRoutine<GameController> kTimerSet{"TimerSet", &GameController::TimerSet};
    static constexpr NamedRoutine<GameController> kFoodIncreaseMass{
        "FoodIncreaseMass", &GameController::FoodIncreaseMass};

  protected:
    Template& minionTemplate() override { return curmob; }

  private:
    void dressCrowd();
    void bonusStart();
    void performSizeUp();
    void checkEndOfMatch();
    void steer();
    void steerToward(Vec3 point);
    void stopCrowd();
    void moveCamera(float direction);
    void easeCamera();
    // The power steps and the power timers of the frame tick.
    void applyPowers();
    void applySpeedPower();
    void applyGrowthPower();
    void applyShrinkPower();
    void applyInvisibility();
    void runPowerTimers();

    // Contacts and the end of a life.
    void meetCrowd(const AIController& rival);
    void gank(AIController& rival);
    void showDefeatScreen(int roll);
    // The life ends because the player left: no revive is offered.
    bool leaving_ = false;
    // Plays the animation on a HUD object, if it has one.
    static void playAnimation(const Ref<SceneObject>& holder);
    // Writes the results texts and takes the crowd off the leaderboard; gives the reward text.
    std::string fillResults();
};

} // namespace throng

#pragma once
#include "engine/core/Component.hpp"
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
class GameManager;
class Rigidbody;
class SceneObject;
class Text;

// The player's crowd: a leader and its band of minions on the crowd root. It dresses the crowd
// in the chosen cosmetics, steers the leader toward the touched point with the minions herding
// after it, eats food and fights AI crowds through its ring, ends the life when the match is
// over, and runs the routines that grow and shrink the band. Field names are the ones level
// data, the leaderboard and the AI crowds use. The contacts and the end of a life live in
// PlayerEncounters.cpp.
class GameController : public Component {
  public:
    // ---- the crowd model
    // Mass level, clamped to 1..50 on every frame tick; the follow radius is mass * 0.25.
    int mass = 1;
    // Live minions in the order they joined; an entry leaves only when its minion is destroyed.
    std::vector<Ref<SceneObject>> minions;
    // Minions gained in this life; never lowered.
    int foodgankcount = 0;
    // The gain count at which the next size-up comes (3, doubling).
    float sizeupnum = 3.0f;
    bool sizeup = false;
    // The band is growing / shrinking right now: the ring widens or narrows, the camera moves.
    bool increasemassb = false;
    bool reducemassb = false;
    bool IncreaseMassStarted = false;
    bool ReduceMassStarted = false;
    // The camera step length: 2 until the first size-up feedback, 5 after it.
    float cam_dist = 2.0f;

    // ---- authored
    float speed = 6.0f;
    // The leader's body with its rigid body (the crowd root in our template).
    Ref<SceneObject> player;
    // The leader figure that turns toward the touched point.
    Ref<SceneObject> mainminion;
    // Where the skin copy and the effect are placed.
    Ref<SceneObject> modelpoint;
    Ref<SceneObject> invis;
    Ref<SceneObject> Circle;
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
    Ref<Rigidbody> minionRigidbody;
    Ref<Rigidbody> myRigidbody;
    float enemymass = 0.0f;
    float volume = 0.0f;
    bool vbr = false;
    Template curmob;
    int gankcount = 0;
    float t_spd = 0.0f;
    bool deadb = false;
    std::array<bool, 4> powers{};
    std::array<float, 4> pw_time{};
    float CurrentTime = 0.0f;
    bool timeoutb = false;
    Ref<throng::GameManager> GameManager;
    Ref<SceneObject> TopManager;

    void onStart() override;
    void onFrame() override;
    // What the crowd root hears from its ring: food to eat, AI crowds to fight.
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    // Ends this life: results screen or second chance, the life's coins, the crowd destroyed.
    // The caller sets deadb first. mobname is the killer's name, or "nothing".
    void KillSelf(const std::string& mobname, bool victory);

    // The gain step for a minion the caller has just created under the minion container:
    // it joins the list, gets its ring and counts toward the next size-up.
    void addMinion(SceneObject& minion);
    // The minion container (the crowd root's second child), or none.
    SceneObject* minionContainer() const;

    // Timed routines, started and stopped by these names.
    Routine TimerSet();
    Routine FoodIncreaseMass();
    Routine IncreaseMass();
    Routine ReduceMass();

  private:
    void dressCrowd();
    void bonusStart();
    void performSizeUp();
    void checkEndOfMatch();
    void steer();
    void steerToward(Vec3 point);
    void stopCrowd();
    void moveCamera(float direction);
    void widenRing(float amount);
    // The power steps and the power timers of the frame tick.
    void applyPowers();
    void runPowerTimers();

    // Contacts and the end of a life.
    void eat(SceneObject& food);
    void meetCrowd(const AIController& rival);
    void gank(AIController& rival);
    void showDefeatScreen(int roll);
    // Writes the results texts and takes the crowd off the leaderboard; gives the reward text.
    std::string fillResults();
};

} // namespace throng

#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Templates.hpp"
#include "engine/scene/Texture.hpp"

#include <vector>

namespace throng {

class Collider;
class GameManager;
class NavAgent;
class Rigidbody;
class SceneObject;

// A computer-led crowd on its root object. It wears a random skin, roams after a drifting
// marker, hunts weaker crowds or eats the nearest food (switching every 5 to 15 seconds with
// odds set by its leaderboard place), runs from stronger crowds that come close, and fights,
// ganks and dies through its trigger volume. Field names are the ones level data, the
// leaderboard and the player's crowd read and write.
//
// Expected layout of the crowd root: child 0 the leader holder (AnimControl and the "Enemy"
// box collider; the skin copy is placed under it, so with two children of its own the copy is
// its child 2 and the hand bone is reached by 2, 1, 3, 0), child 1 the minion container.
class AIController : public Component {
  public:
    // ---- the crowd model
    // Mass level, clamped to 1..50 on every frame tick.
    int mass = 1;
    // Live minions in the order they joined.
    std::vector<Ref<SceneObject>> minions;
    // Gains and size-ups counted toward the next size-up.
    int foodgankcount = 0;
    float sizeupnum = 3.0f;
    bool sizeup = false;
    // The ring is growing / shrinking right now.
    bool increasemassb = false;
    bool reducemassb = false;
    bool IncreaseMassStarted = false;
    bool ReduceMassStarted = false;

    // ---- authored
    // A stronger crowd closer than this many units is fled from.
    int near_danger = 8;
    // Where the skin copy and the effect are placed.
    Ref<SceneObject> modelpoint;
    // The leader figure's body with its rigid body.
    Ref<SceneObject> player;
    // The ring under the crowd: a tinted sprite and a capsule trigger.
    Ref<SceneObject> Circle;
    // The marker point's template.
    Template empty;
    // Sets the re-plan countdown; 2 or more re-plans on every frame tick.
    int timesPS = 20;

    // ---- run time
    // The skin copy the leader wears; its name says who killed the player.
    Ref<SceneObject> mainminion;
    // This crowd's minion template (from the skin).
    Template minion;
    // The current destination: a crowd, a food figure, the marker point, or none.
    Ref<SceneObject> dest;
    // The food container, "LevelFood".
    Ref<SceneObject> foods;
    Ref<Rigidbody> minionRigidbody;
    Ref<Rigidbody> myRigidbody;
    float enemymass = 0.0f;
    Ref<throng::NavAgent> NavAgent;
    bool isInLateAIUpdate = false;
    bool near = false;
    // Distance to the crowd the last danger scan looked at (it feeds the next prey scan).
    float cur_dist = 0.0f;
    Vec3 dngr_pos{0.0f};
    // The marker point.
    Ref<SceneObject> mpt;
    float cTime = 0.0f;
    bool deadb = false;
    bool permdestroy = false;
    // Feeding or hunting; never both after the first mode choice.
    bool foodagr = true;
    bool mobagr = false;
    Ref<throng::GameManager> GameManager;
    Ref<SceneObject> TopManager;
    Color RandomCircleColor{1.0f};

    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    // Kills this crowd; the caller sets deadb first. True when the player's crowd ganked it.
    void KillSelf(bool killedbyplayer);

    // Timed routines, started and stopped by these names.
    Routine ChooseAgr();
    Routine LateAIUpdate();
    Routine FoodIncreaseMass();
    Routine IncreaseMass();
    Routine ReduceMass();
    Routine DelayDestroy();

  private:
    void dressCrowd();
    void replan();
    void scanPrey(const std::vector<SceneObject*>& crowds);
    void scanFood();
    void scanDanger(const std::vector<SceneObject*>& crowds);
    void flee();
    void herd();
    void haltCrowd();
    // Makes a minion from `minion` under the minion container and counts the gain.
    SceneObject* addMinion(Vec3 position, Quat rotation);
    void countGain();
};

} // namespace throng

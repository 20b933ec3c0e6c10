#pragma once
#include "crowd/CrowdModel.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Templates.hpp"
#include "engine/scene/Texture.hpp"

#include <vector>

namespace throng {

class Collider;
class NavAgent;

// A computer-led crowd on its root object. It wears a skin drawn among those no other crowd
// (nor the player) wears, roams after a drifting marker, hunts weaker crowds or eats the
// nearest food (switching every 5 to 15 seconds with odds set by its leaderboard place), runs
// from stronger crowds that come close, and fights, ganks and dies through its trigger
// volume. The crowd model is CrowdModel's; a size-up counts as a gain here too. Field names
// are the ones level data, the leaderboard and the player's crowd read and write.
//
// Expected layout of the crowd root: child 0 the leader holder (AnimControl and the "Enemy"
// box collider; the skin copy `mainminion` is placed under it, with the weapon in its right
// hand), child 1 the minion container. `Circle` carries a sprite tinted in the crowd's colour.
class AIController : public CrowdModel {
  public:
    // ---- authored
    // A stronger crowd closer than this many units is fled from.
    int near_danger = 8;
    // The marker point's template.
    Template empty;
    // Sets the re-plan countdown; 2 or more re-plans on every frame tick.
    int timesPS = 20;
    // Seconds added to the wait before the first mode choice: a crowd that starts calm only
    // feeds for that long, so a first match opens on eating, not on being hunted.
    float calmFor = 0.0f;

    // ---- run time
    // This crowd's minion template (from the skin).
    Template minion;
    // The current destination: a crowd, a food figure, the marker point, or none.
    Ref<SceneObject> dest;
    // The food container, "LevelFood".
    Ref<SceneObject> foods;
    Ref<throng::NavAgent> NavAgent;
    bool isInLateAIUpdate = false;
    bool near = false;
    // Distance to the crowd the last danger scan looked at (it feeds the next prey scan).
    float cur_dist = 0.0f;
    Vec3 dngr_pos{0.0f};
    // The marker point.
    Ref<SceneObject> mpt;
    float cTime = 0.0f;
    bool permdestroy = false;
    // Feeding or hunting; never both after the first mode choice.
    bool foodagr = true;
    bool mobagr = false;
    Color RandomCircleColor{1.0f};
    // Whether a mode choice has been made (the calm start is over).
    bool choseOnce = false;

    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    // Kills this crowd; the caller sets deadb first. True when the player's crowd ganked it.
    void KillSelf(bool killedbyplayer);

    // Timed routines, started and stopped by these names (and the model's two chains).
    Routine ChooseAgr();
    Routine LateAIUpdate();
    Routine FoodIncreaseMass();
    Routine DelayDestroy();
    static constexpr NamedRoutine<AIController> kChooseAgr{"ChooseAgr", &AIController::ChooseAgr};
    static constexpr NamedRoutine<AIController> kLateAIUpdate{"LateAIUpdate",
                                                              &AIController::LateAIUpdate};
    static constexpr NamedRoutine<AIController> kFoodIncreaseMass{"FoodIncreaseMass",
                                                                  &AIController::FoodIncreaseMass};
    static constexpr NamedRoutine<AIController> kDelayDestroy{"DelayDestroy",
                                                              &AIController::DelayDestroy};

  protected:
    Template& minionTemplate() override { return minion; }
    // New minions wear the crowd's colour on their rings.
    void dressRing(SceneObject& ring) override;
    // The drawn colour stays the crowd's colour, whatever the skin's.
    void wearColour(Color colour) override;
    // With no rival left there is nobody to win from.
    bool keepsGaining() const override;

  private:
    void dressCrowd();
    // The skins this crowd may draw its own from.
    std::vector<std::size_t> skinsLeft() const;
    void replan();
    void scanPrey(const std::vector<SceneObject*>& crowds);
    void scanFood();
    void scanDanger(const std::vector<SceneObject*>& crowds);
    void flee();
    void herd();
};

} // namespace throng

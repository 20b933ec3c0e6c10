#pragma once
#include "crowd/CrowdContacts.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Templates.hpp"
#include "engine/scene/Texture.hpp"

#include <cstddef>
#include <optional>
#include <vector>

namespace throng {

class GameManager;
class PlayerList;
class Rigidbody;

// A crowd's mass level is a rank, not a head count: every frame tick brings it back into
// this range, whatever the routines did to it in between.
inline constexpr int kMinMass = 1;
inline constexpr int kMaxMass = 50;

// What every crowd is, whoever leads it: a leader with its band of minions on the crowd root,
// the mass level, the gain count with its size-ups, the ring that widens while the band grows
// and narrows while it shrinks, and the "IncreaseMass" and "ReduceMass" chains that contacts
// start and stop. GameController (the player) and AIController add their own steering and
// their own rules of contact; the leaderboard, the food and the AI scans read the fields here.
//
// Layout of the crowd root: child 0 the leader holder (with AnimControl; the skin copy goes
// under it), child 1 the minion container.
class CrowdModel : public Component {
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
    // A size-up is due; the next frame tick performs it.
    bool sizeup = false;
    // The band is growing / shrinking right now: the ring widens or narrows.
    bool increasemassb = false;
    bool reducemassb = false;
    bool IncreaseMassStarted = false;
    bool ReduceMassStarted = false;
    // The crowd is dying; whoever kills it sets this before calling its KillSelf.
    bool deadb = false;

    // ---- authored
    // The leader's body with its rigid body.
    Ref<SceneObject> player;
    // The leader figure that turns toward where the crowd goes. An AI crowd's is its skin copy,
    // whose name says who killed the player.
    Ref<SceneObject> mainminion;
    // Where the skin copy and the effect are placed.
    Ref<SceneObject> modelpoint;
    // The ring under the crowd, with the capsule trigger whose radius the chains change.
    Ref<SceneObject> Circle;

    // ---- run time
    // Scratch: the rigid body of the minion being herded.
    Ref<Rigidbody> minionRigidbody;
    Ref<Rigidbody> myRigidbody;
    // The mass level of the crowd that touched us last.
    float enemymass = 0.0f;
    Ref<throng::GameManager> GameManager;
    Ref<SceneObject> TopManager;
    // The catalogue index of the skin the crowd wears, once it is dressed in one.
    std::optional<std::size_t> wornSkin;

    // Timed routines, started and stopped by these names. "IncreaseMass" adds a minion every
    // quarter second; "ReduceMass" takes a minion and a mass level every tenth of a second.
    Routine IncreaseMass();
    Routine ReduceMass();
    static constexpr NamedRoutine<CrowdModel> kIncreaseMass{"IncreaseMass",
                                                            &CrowdModel::IncreaseMass};
    static constexpr NamedRoutine<CrowdModel> kReduceMass{"ReduceMass", &CrowdModel::ReduceMass};

    // The gain step for a minion just made under the minion container: it joins the list,
    // gets its ring and counts toward the next size-up (an exact hit of the threshold only).
    void addMinion(SceneObject& minion);
    // Ahead of `other` on mass level and on head count together.
    bool outclasses(const CrowdModel& other) const;
    // The minion container (the crowd root's second child), or none.
    SceneObject* minionContainer() const;
    // The leaderboard on "TopManager", or none.
    PlayerList* leaderboard() const;

    // A crowd that is ganked or dies switches its collider off, and the contact ends with no
    // exit: without this a chain would run on, gaining from nobody (or losing to nobody), its
    // ring widening until crowds touched across the arena. Both chains end, as on an exit.
    void onPhysicsTick() override;

  protected:
    // The parts of other crowds this crowd's colliders touch: the contact handlers add them
    // on enter and drop them on exit.
    CrowdContacts contacts_;
    // The colour the skin gave the crowd, if it gave one.
    std::optional<Color> skinColour_;

    // The template of this crowd's minions, the minion figure of its skin.
    virtual Template& minionTemplate() = 0;
    // The last step of every gain: a chance to dress the new minion's ring. By default it
    // takes the colour of the crowd's skin, when the skin gives one.
    virtual void dressRing(SceneObject& ring);
    // The skin's colour for the crowd: the ring takes it now, the minions' rings and the gain
    // bursts as they come.
    virtual void wearColour(Color colour);
    // Whether a running "IncreaseMass" renews itself after its pass.
    virtual bool keepsGaining() const { return true; }

    // Finds the leader's rigid body, the leaderboard and the game manager.
    void findCollaborators();
    // Dresses the crowd from the game manager's catalogue. The skin copy goes under the leader
    // holder, which animates it; its minion figure becomes the crowd's minion template and its
    // icon the badge's. Gives the copy.
    SceneObject* wearSkin(std::size_t index);
    // The effect at the model point, enlarged as every effect is.
    void wearEffect(std::size_t index);
    // The weapon in the right hand of the skin copy `figure`.
    void wearWeapon(SceneObject* figure, std::size_t index);

    // A gain: a minion made from the minion template under the minion container and added.
    // Gives the minion, or none when it could not be made (and then nothing is counted).
    SceneObject* makeMinion(Vec3 position, Quat rotation);
    // The one-shot "SpawnEffect" where a minion is made, in the crowd's colour.
    void burstAt(Vec3 position, Quat rotation);
    // Food turns into a minion where it stood.
    void eat(SceneObject& food);
    // The level and threshold steps of a due size-up.
    void levelUp();
    void clampMass();
    // Widens the ring while the band grows, narrows it while it shrinks; per frame tick.
    void resizeRing();
    // The leaderboard weighs a crowd by its badge, which shows the head count.
    void showHeadCount();
    // How fast a herding pass drives the band: the minions within the follow radius walk on to
    // the goal at `nearPace`, the stragglers run after the leader figure at `catchUpPace`.
    struct HerdPaces {
        float nearPace = 0.0f;
        float catchUpPace = 0.0f;
    };
    // One herding pass: every minion is set walking (no longer kinematic) and turned toward
    // `goal`. `carry` is what the crowd root already moves the minions by (an AI crowd's agent
    // carries them), so it is taken out of their walk: what remains is relative to the ground.
    void herdMinions(Vec3 goal, HerdPaces paces, Vec3 carry);
    // Every minion stops where it is and stays put (kinematic) until it is steered again.
    void haltMinions();
    // A crowd ahead of us on both counts holds the leader back on every physics tick of the
    // contact; the next steering pass sets the velocity afresh.
    void feelRival(const CrowdModel& rival);
    // Ends a chain and clears its flags, as the end of a contact or a gank does.
    void stopGaining();
    void stopLosing();
    // Takes this crowd's root off the leaderboard.
    void leaveLeaderboard();

    // The crowd controller behind a contact: the colliders through which crowds touch hang
    // directly under their crowd root.
    template <class T> static T* crowdBehind(const SceneObject& touched) {
        SceneObject* parent = touched.parent();
        return parent ? parent->get<T>() : nullptr;
    }
    // Turns `figure` about the vertical axis only, toward `point`. Straight above or below
    // there is no heading to take, so the figure keeps the one it has.
    static void faceByYaw(SceneObject& figure, Vec3 point);

    // The same, from the figure's place `at` as the caller has just read it: the steering
    // passes turn every minion on every frame and have each place at hand.
    static void faceByYaw(SceneObject& figure, Vec3 at, Vec3 point);
};

} // namespace throng

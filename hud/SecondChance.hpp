#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace throng {

class AdsMain;
class Image;
class PlayerList;
class SceneObject;
class StartOfLevel;

// The revive offer after a defeat: a countdown circle that drains in 2 seconds (10 once the
// player asked for the video), a watch button, and a buy button for 50 coins when the player
// has more than that. Watching to the end or paying puts a new player crowd on a spawn point;
// declining, closing the video or running out shows the results screen.
class SecondChance : public Component {
  public:
    static constexpr int kReviveCost = 50;

    // The in-game panel this offer sits in, and the results panel.
    Ref<SceneObject> GameBG;
    Ref<SceneObject> DeathBG;
    // The main camera's object when the offer started; the old HUD hangs under it.
    Ref<SceneObject> CurCamera;
    Ref<SceneObject> WatchBuyGroup;
    Ref<SceneObject> WatchOnlyGroup;
    Ref<SceneObject> Slots;
    Ref<Image> TimeCircle;

    void ReviveForWatch();
    void ReviveForCoin();
    void NoThanks();

    bool waiting() const { return waitforsecondchance; }
    float drainSeconds() const { return reducespeed; }

    void onStart() override;
    void onFrame() override;

  private:
    void Revive(bool forCoins);

    bool waitforsecondchance = false;
    bool revived_ = false;
    Ref<SceneObject> GameManager;
    Ref<PlayerList> TopManager;
    Ref<StartOfLevel> Spawns;
    Ref<AdsMain> AdManager;
    float reducespeed = 2.0f;
};

} // namespace throng

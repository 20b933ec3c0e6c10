#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include <memory>
#include <string>
#include <vector>

namespace throng {

class AdsMain;
class SceneLoad;
class SceneObject;
class Slider;
class Text;

// The menu: draws the next match's length, offers free coins and bonus minions for rewarded
// videos, and on the play button loads a level the player's wins unlock behind a progress bar.
class MenuManager : public Component {
  public:
    static constexpr int kFreeCoins = 25;

    Ref<Slider> progress;
    Ref<Text> time;
    Ref<SceneObject> bonusmobbutton;
    Ref<SceneObject> donutfreebutton;
    Ref<SceneObject> costumfreebutton;
    Ref<SceneObject> DonutManager;
    Ref<SceneObject> CosmeticManager;

    // The levels a win count unlocks: from the first to the second, both included.
    struct LevelRange {
        int first = 1;
        int last = 3;
    };
    static LevelRange LevelsFor(int wins);
    // The next match's length as the menu words it: "1 minute", "2 minutes".
    static std::string lengthText(int minutes);

    void LoadRandomScene();
    void RewardBonusButton();
    void RewardFreeCoinButton();

    // The level being loaded, -1 while none.
    int loadingLevel() const { return scene; }
    int matchMinutes() const { return randomtime; }

    // The offers shown stand one under the other from the top of their column, in the places
    // the layout gave the first of them: no hole where one is not offered.
    void layOutOffers();

    void onStart() override;
    void onFrame() override;

  private:
    std::vector<float> offerPlaces_;

    Ref<SceneObject> GameManager;
    int scene = -1;
    int achwincount = 0;
    int randomtime = 0;
    bool waitforbonusmobreward = false;
    bool waitforfreecoinreward = false;
    std::shared_ptr<SceneLoad> asop;
    Ref<AdsMain> AdManager;
};

} // namespace throng

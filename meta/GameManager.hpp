#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Templates.hpp"
#include "engine/scene/Texture.hpp"
#include "meta/ItemKind.hpp"

#include <string>
#include <vector>

namespace throng {

class SceneObject;

// Lasts for the whole run: the match clock and length, the count of finished matches, the
// bonus offer, the cosmetic catalogue, and the menu's showcase and shop preview points. It sits
// on "GameManager" in the menu with the music source and AdsMain; the first one survives every
// scene load, and the copy each later menu brings dresses the showcase in its one frame and
// goes. Everyone else finds it by the object name "GameManager".
class GameManager : public Component {
  public:
    // Length of the next match in minutes.
    int randomtime = 1;
    bool secondchance_was = false;
    // The match clock in seconds, and as "mm:ss" from before this frame's decrease.
    float timeLeft = 90.0f;
    std::string timeleftstr;
    // "mm:ss" of a clock with that many seconds left; "00:00" once it has run out.
    static std::string clockText(float secondsLeft);

    // Templates of the item type last shown in the shop preview, and that skin's minions.
    std::vector<Template> models;
    std::vector<Template> othermodels;
    // The catalogue by item index; skinmobmodels and IconList run parallel to skinmodels.
    std::vector<Template> skinmodels;
    std::vector<Template> skinmobmodels;
    std::vector<Template> effmodels;
    std::vector<Template> wepmodels;
    std::vector<Texture> IconList;

    Ref<SceneObject> modelpoint;
    Ref<SceneObject> effmodelpoint;
    Ref<SceneObject> cosmeticmodelpoint;
    Ref<SceneObject> cosmeticmob1modelpoint;
    Ref<SceneObject> cosmeticmob2modelpoint;
    Ref<SceneObject> cosmeticeffpoint;

    bool bonusmob = false;
    // Weapon attach point of the figure that last received a weapon.
    Ref<SceneObject> RightHand;
    // One more than the matches left through the results screen in this run.
    int gamecount = 1;
    int weaponnum = 0;

    // Places the chosen skin, effect and weapon in the menu showcase.
    void Init();
    // The shop's preview (item `modelnum` of a type, 1 skin, 2 effect, 3 weapon) and the menu
    // showcase after a select or a buy.
    void ChangeCosmetic(int modelnum, ItemType cosmetictype);
    void LoadCosmetic(int modelnum, ItemType modeltype);

    // A leader figure's weapon attach point: its children 1, 3, 0 in turn.
    static SceneObject* RightHandOf(SceneObject& leaderFigure);
    // Effects are made small and worn two and a half times their size, on the showcase and
    // on every crowd: the copy and its first child.
    static void EnlargeEffect(SceneObject& effect);

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onSceneLoaded(std::string_view sceneName) override;

  private:
    void FindPoints();

    bool adinitiated = false;
};

} // namespace throng

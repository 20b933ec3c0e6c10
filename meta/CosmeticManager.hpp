#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Texture.hpp"
#include "meta/ItemKind.hpp"

#include <string>
#include <vector>

namespace throng {

class SceneObject;
class Text;

// The shop panel: pages through skins, effects and weapons on a preview figure, and selects
// the item shown when it is owned, buys it for coins, or unlocks it when its quest counter
// (ganks, wins, ads) has reached the target. Item kinds (ItemKind) are scene data.
class CosmeticManager : public Component {
  public:
    int curitem = 0;
    int skinitem = 0;
    int effitem = 0;
    int wepitem = 0;
    ItemType curtype = ItemType::Skin;
    std::vector<std::string> skininfo = std::vector<std::string>(28, "0");
    std::vector<std::string> effectinfo = std::vector<std::string>(14, "0");
    std::vector<std::string> weaponinfo = std::vector<std::string>(16, "0");
    std::vector<ItemKind> skinitemtype = std::vector<ItemKind>(28, ItemKind::Free);
    std::vector<ItemKind> effectitemtype = std::vector<ItemKind>(14, ItemKind::Free);
    std::vector<ItemKind> weaponitemtype = std::vector<ItemKind>(16, ItemKind::Free);

    // The label of the action button; its parent is the button.
    Ref<SceneObject> ItemStateText;
    Color buybuttoncolor{0.95f, 0.7f, 0.15f, 1.0f};
    Color buybuttonpressedcolor{0.75f, 0.52f, 0.08f, 1.0f};
    Color selectbuttoncolor{0.25f, 0.6f, 0.95f, 1.0f};
    Color selectbuttonpressedcolor{0.15f, 0.42f, 0.75f, 1.0f};
    Color selectedbuttoncolor{0.3f, 0.75f, 0.35f, 1.0f};
    Color selectedbuttonpressedcolor{0.2f, 0.55f, 0.25f, 1.0f};

    // The quest status group (its parent is the quest panel), wording, bar and count.
    Ref<SceneObject> QuestStatus;
    Ref<SceneObject> QuestText;
    Ref<SceneObject> QuestBar;
    Ref<SceneObject> QuestCount;
    Ref<SceneObject> ItemPriceText;
    Ref<Text> CoinNum;
    // Where in its type's list the shown item stands ("SKIN 3 OF 28"), so the arrows lead
    // somewhere the player can see.
    Ref<Text> ItemNumber;
    // What stands in the action button's place while it is hidden: what the item still needs.
    Ref<Text> LockedText;

    // The value of item `item` of type `type`: its quest target or price; 0 for item 0.
    static int ValueOf(ItemType type, int item);
    static int ItemCount(ItemType type);

    void ChangeDiscrip();
    void SetQuestValue();
    void LeftArrow();
    void RightArrow();
    void SelectOrBuy();
    void ChangeItemType(ItemType type);

    int value() const { return achvalue; }
    int progressCount() const { return curachvalue; }

    void onEnable() override;
    void onStart() override;

  private:
    Routine WeaponLoad();
    static constexpr NamedRoutine<CosmeticManager> kWeaponLoad{"WeaponLoad",
                                                               &CosmeticManager::WeaponLoad};
    std::vector<std::string>& infoarray();
    std::vector<ItemKind>& typearray();
    int& rememberedItem();
    void saveMarks();
    void preview();
    // The parts of the item's description: what it takes (a quest or a price), the button's
    // word, colour and whether it can be pressed, and the quest's progress.
    void showCondition(ItemKind kind);
    void showAction(ItemKind kind);
    void showProgress();

    struct ButtonLook {
        Color base;
        Color pressed;
    };
    Ref<SceneObject> GameManager;
    int achvalue = 0;
    int curachvalue = 0;
    int coinscount = 0;
    int savelinenum = 7;
    // The type whose marks and kinds `infoarray` and `typearray` give.
    ItemType shownType_ = ItemType::Skin;
    ButtonLook cb{};
};

} // namespace throng

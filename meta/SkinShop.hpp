#pragma once
#include "engine/core/Component.hpp"

#include <string>
#include <vector>

namespace throng {

// The shop before the cosmetics panel: it owns skins by hand and reports items as set. No scene
// uses it now; it marks what it gives the way the panel reads ownership (the item's index).
class SkinShop : public Component {
  public:
    std::vector<std::string> skininfo = std::vector<std::string>(15, "0");
    std::vector<std::string> weaponinfo = std::vector<std::string>(16, "0");
    std::vector<std::string> effectinfo = std::vector<std::string>(15, "0");

    void SkinBuy(int skinid);
    void SkinSet(int skinid);
    void WeaponSet(int weaponid);
    void EffectSet(int effectid);

    void onStart() override;
};

} // namespace throng

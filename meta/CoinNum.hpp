#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace throng {

class Text;

// A coin display on an object with a text: it shows the coins held (save line 0) when it
// starts, each time it is shown, and when asked.
class CoinNum : public Component {
  public:
    void UpdateCoinNum();

    void onEnable() override;
    void onStart() override;
};

// The menu's own coin display, refreshed by the menu when a video pays.
class DonutManager : public Component {
  public:
    Ref<Text> CoinText;

    void UpdateCoins();

    void onStart() override;
};

} // namespace throng

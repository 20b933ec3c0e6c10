#pragma once
#include "engine/core/Camera.hpp"
#include "engine/ui/Ui.hpp"
#include "hud/DeathStats.hpp"
#include "meta/CoinNum.hpp"
#include "meta/GameManager.hpp"
#include "meta/LoadingCircle.hpp"
#include "tests/game/ads/AdsFixture.hpp"

namespace throng::testing {

// The results panel of a life as the HUD builds it, over the ads fixture, with a game manager
// on "GameManager" and an empty "Menu" to leave to.
class EndOfMatchTest : public AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        engine().scenes().add("Menu", [](Engine& e) { e.createObject("MenuMarker"); });
        manager_ = &engine().find("GameManager")->add<GameManager>();
        SceneObject& camera = engine().createObject("Camera");
        camera.setTag("MainCamera");
        camera.add<Camera>();
        loading_ = &camera.add<LoadingCircle>();
        hud_ = &engine().createObject("HUD", &camera);
        hud_->add<UiRect>().stretch();
    }

    // A results panel under the HUD; hidden when `shown` is false.
    DeathStats& addResults(bool shown, int rewardCoins) {
        SceneObject& panel = engine().createObject("DeathBG", hud_);
        panel.add<UiRect>();
        auto& stats = panel.add<DeathStats>();
        stats.reward_text = refTo(&addText(panel, "Reward", "+" + std::to_string(rewardCoins)));
        stats.Button = addHidden(panel, "Leave").ref();
        stats.BonusButton = addHidden(panel, "Bonus").ref();
        SceneObject& coins = engine().createObject("Coins", &panel);
        coins.add<Text>();
        coins.add<CoinNum>();
        stats.CoinNumTXT = coins.ref();
        SceneObject& wheel = engine().createObject("FortuneWheelUI", hud_);
        wheel.setActive(false);
        stats.FortuneWheelUI = wheel.ref();
        panel.setActive(shown);
        return stats;
    }

    Text& addText(SceneObject& parent, const std::string& name, const std::string& words) {
        SceneObject& holder = engine().createObject(name, &parent);
        Text& text = holder.add<Text>();
        text.text = words;
        return text;
    }
    SceneObject& addHidden(SceneObject& parent, const std::string& name) {
        SceneObject& object = engine().createObject(name, &parent);
        object.setActive(false);
        return object;
    }

    // Frames until a video has been shown and has played out, and one more for the flags.
    void playOneVideo() {
        watchVideo();
        frames(1);
    }

    GameManager& manager() { return *manager_; }
    LoadingCircle& loading() { return *loading_; }
    SceneObject& hud() { return *hud_; }

  private:
    GameManager* manager_ = nullptr;
    LoadingCircle* loading_ = nullptr;
    SceneObject* hud_ = nullptr;
};

} // namespace throng::testing

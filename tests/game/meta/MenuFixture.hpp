#pragma once
#include "SaveFileFixture.hpp"
#include "content/Scenes.hpp"
#include "content/SourceContent.hpp"
#include "content/levels/LevelFiles.hpp"
#include "engine/ads/AdsSdk.hpp"
#include "engine/ads/RateDialog.hpp"
#include "meta/GameManager.hpp"

namespace throng::testing {

inline constexpr float kMenuFrame = 1.0f / 60.0f;

// The real menu scene and catalogue beside a bare stand-in level, with the rate dialog and
// the ad SDK installed as the game installs them.
class MenuTest : public SaveFileTest {
  protected:
    void SetUp() override {
        SaveFileTest::SetUp();
        install();
    }
    void install() {
        rateDialog_ = &engine().addSystem(std::make_unique<RateDialog>(engine()));
        ads_ = &engine().addSystem(std::make_unique<AdsSdk>(engine()));
        registerCatalogue(engine());
        registerMenuScene(engine(), sourceContentFolder());
        engine().scenes().add("Level1", [](Engine& e) { e.createObject("Arena"); });
    }

    // Starts the game on the menu and runs its first frame.
    GameManager& startOnMenu() {
        engine().loadSceneNow("Menu");
        engine().frame(kMenuFrame);
        return *survivor();
    }
    GameManager* survivor() {
        SceneObject* object = engine().find("GameManager");
        return object ? object->get<GameManager>() : nullptr;
    }
    // One match, left through the results screen, and the menu's first frame after it.
    void playMatchAndReturn() {
        engine().loadScene("Level1");
        engine().frame(kMenuFrame);
        survivor()->gamecount += 1;
        survivor()->secondchance_was = false;
        engine().loadScene("Menu");
        engine().frame(kMenuFrame);
    }
    int objectsNamed(const std::string& name) const {
        int count = 0;
        for (SceneObject* o : const_cast<MenuTest*>(this)->engine().allObjects()) {
            count += o->name() == name;
        }
        return count;
    }

    RateDialog& rateDialog() { return *rateDialog_; }
    AdsSdk& ads() { return *ads_; }

  private:
    RateDialog* rateDialog_ = nullptr;
    AdsSdk* ads_ = nullptr;
};

} // namespace throng::testing

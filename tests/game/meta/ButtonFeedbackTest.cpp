/*
 * Presses buttons and checks what follows: the click sound, which depends on the saved sound line,
 * and the random request for an interstitial on ad buttons. The fixture puts a recorder in place
 * of the audio output, adds an ad system with a fill rate of zero, and runs one frame before any
 * button is added. A test then adds a button, runs a frame, calls the pointer handler directly and
 * reads the recorder and the ad system's count of live requests. Hiding reward buttons while
 * offline and the sound manager's own press are checked on the same fixture.
 */
#include "ads/AdsMain.hpp"
#include "engine/ads/AdsSdk.hpp"
#include "engine/core/Camera.hpp"
#include "engine/scene/Audio.hpp"
#include "meta/SoundManager.hpp"
#include "meta/UIButtonSound.hpp"
#include "tests/game/meta/SaveFileFixture.hpp"

#include <string>
#include <vector>

namespace throng::testing {
namespace {

using SaveLoadSystem::SaveLoad;
namespace SaveLine = SaveLoadSystem::SaveLine;

class HeardSounds : public EngineSystem, public AudioOut {
  public:
    // The position passed to playOnce is dropped, because the tests compare only name and volume.
    struct Heard {
        std::string name;
        float volume;
    };
    std::vector<Heard> played;
    void playOnce(const Sound& sound, Vec3, float volume) override {
        played.push_back({sound.name, volume});
    }
    // Source state updates are ignored, so only one-shot sounds reach the record.
    void setSourceState(const void*, const Sound&, float, bool, bool) override {}
};

// A button with its feedback beside the game manager's ads, on an ad network that never
// fills: requests are made and counted, but no interstitial ever covers the screen.
class ButtonFeedback : public SaveFileTest {
  protected:
    void SetUp() override {
        SaveFileTest::SetUp();
        // The sound line must hold its default before a test starts: the sound manager test
        // presses once without saving anything.
        SaveLoad::SetDefault();
        AdsTiming timing;
        timing.fill = 0.0f;
        sdk = &engine().addSystem(std::make_unique<AdsSdk>(engine(), timing));
        sounds = &engine().addSystem(std::make_unique<HeardSounds>());
        engine().build([&] {
            SceneObject& camera = engine().createObject("Main Camera");
            camera.setTag("MainCamera");
            camera.add<Camera>();
            engine().createObject("GameManager").add<AdsMain>().AdInit();
        });
        engine().frame(kTick);
    }

    // Both flags are set inside the build call, so they are in place before the caller runs the
    // button's first frame.
    UIButtonSound& addButton(bool isadbutton, bool isrewardbutton = false) {
        return *engine().build([&] {
            auto& feedback = engine().createObject("Button").add<UIButtonSound>();
            feedback.isadbutton = isadbutton;
            feedback.isrewardbutton = isrewardbutton;
            return &feedback;
        });
    }

    int clicks() const {
        int count = 0;
        for (const auto& heard : sounds->played) {
            // The comparison adds 0 or 1, so other sounds in the record do not change the count.
            count += heard.name == "buttonclick";
        }
        return count;
    }

    // Both systems belong to the engine, which took over their unique pointers; these only borrow
    // them and are null until SetUp has run.
    AdsSdk* sdk = nullptr;
    HeardSounds* sounds = nullptr;
};

// The sound line is text, just as it is saved. The last two fields are the expected outcomes, kept
// apart because a muted ad button must still roll for ads.
struct PressCase {
    const char* name;
    const char* soundLine;
    bool isadbutton;
    bool clicks;
    bool rollsForAds;
};

class Pressing : public ButtonFeedback, public ::testing::WithParamInterface<PressCase> {};

// A hundred presses a frame apart, each reseeding from the clock: about 35 ask for an
// interstitial on an ad button, whether or not the click is heard, and none on another button.
TEST_P(Pressing, ClicksWithSoundOnAndRollsTheAdChanceOnAdButtons) {
    const PressCase& c = GetParam();
    // Saved before the button exists, so the case holds whether the line is read at the start or
    // at each press.
    SaveLoad::Save(SaveLine::Sound, c.soundLine);
    UIButtonSound& button = addButton(c.isadbutton);
    engine().frame(kTick);

    int belowOdds = 0;
    int firstRequest = -1;
    for (int press = 0; press < 100; ++press) {
        // The count is taken right before and right after the press with no frame between, so a
        // rise comes from this press and not from what a frame does to older requests.
        const int aliveBefore = sdk->interstitialsAlive();
        button.onUiPointerDown();
        if (c.isadbutton && button.lastDraw() < UIButtonSound::kAdOdds) {
            ++belowOdds;
        }
        // Keeps the index of the first press that raised the count; -1 means that none did.
        if (firstRequest < 0 && sdk->interstitialsAlive() > aliveBefore) {
            firstRequest = press;
        }
        engine().frame(kTick);
    }

    EXPECT_EQ(clicks(), c.clicks ? 100 : 0);
    if (c.clicks) {
        EXPECT_FLOAT_EQ(sounds->played.front().volume, UIButtonSound::kClickVolume);
    }
    if (c.rollsForAds) {
        // The band allows ten presses either side of the expected 35.
        EXPECT_GE(belowOdds, 25);
        EXPECT_LE(belowOdds, 45);
        EXPECT_GE(firstRequest, 0) << "a low draw asks for an interstitial";
    } else {
        EXPECT_EQ(firstRequest, -1) << "no interstitial is ever asked for";
    }
}

// The line "2" tells a check for exactly "1" from a check for anything but "0": the second kind
// would click here and fail the case.
INSTANTIATE_TEST_SUITE_P(Buttons, Pressing,
                         ::testing::Values(PressCase{"AdButtonSoundOn", "1", true, true, true},
                                           PressCase{"AdButtonSoundOff", "0", true, false, true},
                                           PressCase{"PlainButtonSoundOn", "1", false, true, false},
                                           PressCase{"SoundLineTwoIsNoClick", "2", false, false,
                                                     false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Being offline hides a reward button, but being online does not show it again. Only a button
// added after the connection is back stays visible.
TEST_F(ButtonFeedback, ARewardButtonHiddenOfflineStaysHiddenWhenTheConnectionReturns) {
    engine().device().setInternetReachable(false);
    UIButtonSound& reward = addButton(false, true);
    UIButtonSound& plain = addButton(false, false);
    engine().frame(kTick);
    EXPECT_FALSE(reward.object().activeSelf());
    EXPECT_TRUE(plain.object().activeSelf()) << "only reward buttons need the connection";

    engine().device().setInternetReachable(true);
    engine().frame(kTick);
    EXPECT_FALSE(reward.object().activeSelf());

    UIButtonSound& online = addButton(false, true);
    engine().frame(kTick);
    EXPECT_TRUE(online.object().activeSelf());
}

TEST_F(ButtonFeedback, TheSoundManagerPressFollowsTheSoundLine) {
    SoundManager& manager = *engine().build([&] {
        auto& m = engine().createObject("Sounds").add<SoundManager>();
        m.button_press = Sound{"buttonclick"};
        return &m;
    });
    manager.ButtonPress();
    // The manager already exists when the line changes, so a setting remembered from its start
    // would let the second press sound and make the record two long.
    SaveLoad::Save(SaveLine::Sound, "0");
    manager.ButtonPress();
    ASSERT_EQ(sounds->played.size(), 1u);
    EXPECT_FLOAT_EQ(sounds->played[0].volume, 0.2f);
}

} // namespace
} // namespace throng::testing

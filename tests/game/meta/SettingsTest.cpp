/*
 * Checks that the settings switches act at once, reach the save file and come back after a
 * restart. Tests flip the toggles of the real panel, then look at the saved line, the log, the
 * music source or the drawing system that should have followed. A restart builds a new engine on
 * the same folder, so whatever still holds afterwards came from the file. The last tests cover
 * opening and closing the panel and where its button stands in the window.
 */
#include "engine/scene/Audio.hpp"
#include "engine/scene/DrawDetail.hpp"
#include "engine/ui/Ui.hpp"
#include "meta/SettingsManager.hpp"
#include "tests/game/meta/MenuFixture.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace throng::testing {
namespace {

using SaveLoadSystem::SaveLoad;
namespace SaveLine = SaveLoadSystem::SaveLine;

// The menu's own settings panel, as the game opens it.
class Settings : public MenuTest {
  protected:
    SettingsManager& settings() { return *engine().find("Settings")->get<SettingsManager>(); }
    // Takes a pointer to member, so one helper, and one parameterised test, can serve any of the
    // panel's switches.
    Toggle& toggle(Ref<SceneObject> SettingsManager::*which) {
        return *(settings().*which)->get<Toggle>();
    }
    float musicVolume() { return engine().find("GameManager")->get<AudioSource>()->volume; }
    // The order matters: the new engine must exist before install, and install must come before
    // the menu starts. References taken from the old engine are no longer valid after this.
    void restart() {
        startEngine(dir());
        install();
        startOnMenu();
    }
};

TEST_F(Settings, DefaultsAreAllOnAndLoggedAtStartUp) {
    startOnMenu();
    EXPECT_EQ(logLinesWith("s 1 m 1 v 1"), 1);
    EXPECT_TRUE(settings().sound && settings().music && settings().vibra);
    EXPECT_TRUE(toggle(&SettingsManager::snd).isOn);
    EXPECT_TRUE(toggle(&SettingsManager::msc).isOn);
    EXPECT_TRUE(toggle(&SettingsManager::vbr).isOn);
}

struct SwitchCase {
    const char* name;
    Ref<SceneObject> SettingsManager::*which;
    int line;
    // The short text logged when the switch goes off, such as "s 0".
    const char* logged;
    // The whole settings line expected at the next start, with the other two switches still at 1.
    const char* afterRestart;
};

class SwitchingOff : public Settings, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchingOff, SavesAtOnceAndHoldsAfterARestart) {
    const SwitchCase& c = GetParam();
    startOnMenu();
    toggle(c.which).setIsOn(false);
    EXPECT_EQ(SaveLoad::LoadInt(c.line), 0);
    EXPECT_EQ(plainLines()[static_cast<std::size_t>(c.line)], "0");
    // Counted before the restart, because the new engine captures its own log and the start-up
    // line would contain this text as well.
    EXPECT_EQ(logLinesWith(c.logged), 1);

    restart();
    EXPECT_EQ(logLinesWith(c.afterRestart), 1);
    EXPECT_FALSE(toggle(c.which).isOn);
    // The other two are untouched.
    for (int line : {SaveLine::Sound, SaveLine::Music, SaveLine::Vibration}) {
        EXPECT_EQ(SaveLoad::LoadInt(line), line == c.line ? 0 : 1) << "line " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Switches, SwitchingOff,
                         ::testing::Values(SwitchCase{"Sound", &SettingsManager::snd,
                                                      SaveLine::Sound, "s 0", "s 0 m 1 v 1"},
                                           SwitchCase{"Music", &SettingsManager::msc,
                                                      SaveLine::Music, "m 0", "s 1 m 0 v 1"},
                                           SwitchCase{"Vibration", &SettingsManager::vbr,
                                                      SaveLine::Vibration, "v 0", "s 1 m 1 v 0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Settings, LowDetailStartsOffAndReachesTheDrawingAtOnceAndAfterARestart) {
    startOnMenu();
    // Added after the menu has started, so the toggle must find the drawing system when it is
    // flipped, not just at start-up.
    auto& drawing = engine().addSystem(std::make_unique<DrawDetail>());
    EXPECT_FALSE(toggle(&SettingsManager::detail).isOn) << "full detail until asked";

    const std::vector<std::string> before = plainLines();
    toggle(&SettingsManager::detail).setIsOn(true);
    EXPECT_TRUE(drawing.low());
    EXPECT_EQ(SaveLoad::LoadInt(SaveLine::LowDetail), 1);
    const std::vector<std::string> after = plainLines();
    // The low detail line is the last in the file. The first Count lines must match what was there
    // before the switch was touched.
    ASSERT_EQ(after.size(), static_cast<std::size_t>(SaveLine::LowDetail + 1));
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + SaveLine::Count, after.begin()))
        << "the other lines stay as they were";
    for (int line : {SaveLine::Sound, SaveLine::Music, SaveLine::Vibration}) {
        EXPECT_EQ(SaveLoad::LoadInt(line), 1) << "line " << line;
    }
    toggle(&SettingsManager::detail).setIsOn(false);
    EXPECT_FALSE(drawing.low());
    // The switch is off at this point, so low() can be true only because of forced.
    drawing.forced = true;
    EXPECT_TRUE(drawing.low()) << "the command line's choice holds whatever the switch says";

    toggle(&SettingsManager::detail).setIsOn(true);
    // A restart as the game makes one: its DrawDetail is there before the menu opens.
    startEngine(dir());
    auto& drawingAfter = engine().addSystem(std::make_unique<DrawDetail>());
    install();
    startOnMenu();
    EXPECT_TRUE(toggle(&SettingsManager::detail).isOn);
    EXPECT_TRUE(drawingAfter.low()) << "the saved switch reaches the drawing at start-up";
    EXPECT_EQ(logLinesWith("s 1 m 1 v 1"), 1) << "the settings line stays as it was";
}

TEST_F(Settings, MusicOffSilencesAtOnceAndOnPlaysAtATenth) {
    startOnMenu();
    toggle(&SettingsManager::msc).setIsOn(false);
    EXPECT_FLOAT_EQ(musicVolume(), 0.0f);
    toggle(&SettingsManager::msc).setIsOn(true);
    // Switching music on sets the fixed volume kMusicVolume, with no frame needed in between.
    EXPECT_FLOAT_EQ(musicVolume(), SettingsManager::kMusicVolume);

    toggle(&SettingsManager::msc).setIsOn(false);
    restart();
    EXPECT_FLOAT_EQ(musicVolume(), 0.0f) << "a restart with music off starts silent";
}

TEST_F(Settings, TheMenuButtonOpensThePanelAndCloseGivesTheMenuBack) {
    startOnMenu();
    SceneObject* open = engine().find("SettingsButton");
    ASSERT_NE(open, nullptr);
    open->get<Button>()->click();
    engine().frame(kMenuFrame);
    EXPECT_NE(engine().find("SettingsPanel"), nullptr);
    // The two panels take turns: while the settings are open MainPanel cannot be found, so helpers
    // that look it up would get null.
    EXPECT_EQ(engine().find("MainPanel"), nullptr);

    engine().find("CloseButton")->get<Button>()->click();
    engine().frame(kMenuFrame);
    EXPECT_EQ(engine().find("SettingsPanel"), nullptr);
    EXPECT_NE(engine().find("MainPanel"), nullptr);
}

// The frame-rate meter writes into the top-left corner (200 x 50 pixels); the menu's settings
// button keeps out of it on every window.
TEST_F(Settings, TheSettingsButtonKeepsClearOfTheFrameRateCorner) {
    startOnMenu();
    const Rect meter{Vec2{0.0f}, Vec2{200.0f, 50.0f}};
    for (Vec2 screen : {Vec2{1280, 720}, Vec2{800, 600}, Vec2{640, 480}, Vec2{1920, 1080}}) {
        // The button's rectangle is asked for right after the resize, so it must follow the new
        // size without a frame being run.
        engine().setScreenSize(screen);
        const Rect button = engine().find("SettingsButton")->get<UiRect>()->screenRect();
        // Two rectangles overlap when they cross on both axes. The comparisons are strict, so a
        // button that merely touches the corner's edge passes.
        const bool overlaps = button.min.x < meter.max.x && button.max.x > meter.min.x &&
                              button.min.y < meter.max.y && button.max.y > meter.min.y;
        EXPECT_FALSE(overlaps) << screen.x << "x" << screen.y;
        // Keeping clear of the corner must not push the button off the right side, which the
        // narrow 640 pixel window tests hardest.
        EXPECT_LE(button.max.x, screen.x) << screen.x << "x" << screen.y;
    }
}

} // namespace
} // namespace throng::testing

// A picture run waits for a named moment: the names read as the help says, and each moment
// is seen in a real match's scene, not only in a hand-made one.
#include "app/PictureMoment.hpp"

#include "crowd/GameController.hpp"
#include "meta/GameManager.hpp"
#include "meta/LoadingCircle.hpp"
#include "tests/app/HeadlessLevelTest.hpp"

#include <gtest/gtest.h>

namespace throng {
namespace {

using What = PictureMoment::What;

TEST(PictureMomentName, ReadsEveryNameWithItsFramesAfter) {
    const struct {
        const char* text;
        What what;
        int after;
    } good[] = {{"second-chance", What::SecondChance, 0},
                {"results", What::Results, 0},
                {"victory+5", What::Victory, 5},
                {"wheel+30", What::Wheel, 30},
                {"power+0", What::Power, 0},
                {"pause+2", What::Pause, 2},
                {"last-seconds+120", What::LastSeconds, 120}};
    // A name without a suffix gives the same zero frames as an explicit "+0", and "wheel+30"
    // splits into Wheel and 30. The last check goes back the other way: the parsed moment's own
    // name must appear in the help's list.
    for (const auto& c : good) {
        const auto moment = PictureMoment::parse(c.text);
        ASSERT_TRUE(moment) << c.text;
        EXPECT_EQ(moment->what, c.what) << c.text;
        EXPECT_EQ(moment->framesAfter, c.after) << c.text;
        EXPECT_NE(PictureMoment::names().find(moment->name()), std::string::npos);
    }
    for (const char* bad :
         {"", "wheel+", "wheel+-3", "wheel+3x", "+3", "Wheel", "wheels", "power+99999999999"}) {
        // Each refused text breaks one rule: empty, a plus without a number, a signed number,
        // letters after the number, no name, wrong case, a longer word that starts with a good
        // name, and a count too large for an int.
        EXPECT_FALSE(PictureMoment::parse(bad)) << bad;
    }
}

class MomentInMatch : public HeadlessLevelTest {
  protected:
    // Twenty frames of 0.05 make one second of play, enough for a running match with its timer far
    // from the end.
    MomentInMatch() : HeadlessLevelTest("moment") { game_.runHeadless(20, 0.05f); }
    // Zero frames after, so the answer is about the scene as it stands at this instant; no frame
    // needs to run between a change and the question.
    bool shows(What what) { return PictureMoment{what, 0}.showsIn(game_.engine()); }
    // Takes the first object that carries a T, in the engine's order, and null when there is none.
    template <class T> T* find() {
        for (SceneObject* object : game_.engine().allObjects()) {
            if (T* found = object->get<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    // Hidden panels too, which the engine's own look-up skips.
    SceneObject* named(const char* name) {
        for (SceneObject* object : game_.engine().allObjects()) {
            if (object->name() == name) {
                return object;
            }
        }
        return nullptr;
    }
    // A failed assertion in here leaves only this helper, not the test that called it; the test
    // goes on with the panel unchanged.
    void showPanel(const char* name, bool shown = true) {
        SceneObject* panel = named(name);
        ASSERT_TRUE(panel) << name;
        panel->setActive(shown);
    }
};

TEST_F(MomentInMatch, SeesEachMomentOnlyWhenItShows) {
    // All seven must be false first, so that each true further down can only come from the one
    // change made just before it.
    for (What what : {What::SecondChance, What::Results, What::Victory, What::Wheel, What::Power,
                      What::LastSeconds, What::Pause}) {
        EXPECT_FALSE(shows(what)) << PictureMoment{what, 0}.name() << " at the match's start";
    }
    GameController* player = find<GameController>();
    ASSERT_TRUE(player);
    player->powers[3] = true;
    EXPECT_TRUE(shows(What::Power));
    // Put back so that the power does not stay on through the checks that follow; the shortened
    // time and the opened panels are left as they are.
    player->powers[3] = false;

    GameManager* manager = find<GameManager>();
    ASSERT_TRUE(manager);
    manager->timeLeft = 14.0f;
    EXPECT_TRUE(shows(What::LastSeconds));

    // From here the panels pile up as they do on screen, and the order matters: the offer hides
    // the results, then the results show alone, then the wheel hides them, and last the loading
    // shade hides the wheel.
    showPanel("SecondChanceUI");
    EXPECT_TRUE(shows(What::SecondChance));
    showPanel("DeathBG");
    EXPECT_FALSE(shows(What::Results)) << "the offer still covers the results";
    showPanel("SecondChanceUI", false);
    EXPECT_TRUE(shows(What::Results));
    EXPECT_FALSE(shows(What::Victory)) << "a defeat's results";
    showPanel("FortuneWheelUI");
    EXPECT_TRUE(shows(What::Wheel));
    EXPECT_FALSE(shows(What::Results)) << "the wheel covers the results";
    LoadingCircle* loading = find<LoadingCircle>();
    ASSERT_TRUE(loading);
    loading->StartLoading();
    EXPECT_FALSE(shows(What::Wheel)) << "under the shade of a video being fetched";

    // Asked again just before opening, since the scene now differs a good deal from the match's
    // start.
    EXPECT_FALSE(shows(What::Pause));
    game_.pauseControl()->open();
    EXPECT_TRUE(shows(What::Pause));
}

} // namespace
} // namespace throng

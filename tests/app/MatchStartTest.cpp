// A match's HUD is right from its first frame: the clock shows the length the menu said and
// the leaderboard shows faces, also while a full-screen ad holds the match's start.
#include "crowd/GameController.hpp"
#include "engine/ui/Ui.hpp"
#include "meta/GameManager.hpp"
#include "meta/MenuManager.hpp"
#include "tests/app/HeadlessLevelTest.hpp"

#include <gtest/gtest.h>

namespace throng {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class MatchStart : public HeadlessLevelTest {
  protected:
    MatchStart() : HeadlessLevelTest("match-start", "") {}
    Engine& engine() { return game_.engine(); }

    template <class T> T* first() {
        for (SceneObject* o : engine().allObjects()) {
            if (T* found = o->activeInHierarchy() ? o->get<T>() : nullptr) {
                return found;
            }
        }
        return nullptr;
    }
    // Presses play and runs frames until the level's first; the player's crowd, or none.
    GameController* playFromTheMenu() {
        SceneObject* play = engine().find("PlayButton");
        EXPECT_NE(play, nullptr);
        if (!play) {
            return nullptr;
        }
        play->get<Button>()->click();
        for (int i = 0; i < 600; ++i) {
            game_.runHeadless(1, kFrame);
            if (GameController* player = first<GameController>()) {
                return player;
            }
        }
        return nullptr;
    }
    // The leaderboard's slots that show a crowd, each with a face.
    void expectFaces(const char* when) {
        int shown = 0;
        for (SceneObject* slot : engine().findAllWithTag("Slots")) {
            const Image* picture = slot->get<Image>();
            ASSERT_NE(picture, nullptr);
            EXPECT_TRUE(picture->texture.valid()) << when << ": " << slot->name();
            EXPECT_FLOAT_EQ(picture->color.w, 1.0f) << when << ": " << slot->name();
            ++shown;
        }
        EXPECT_GT(shown, 0) << when;
    }
};

TEST_F(MatchStart, TheClockStartsAtTheMenusLengthAndTheFacesShowFromTheFirstFrame) {
    // However long the menu stood and whatever its frames left on the clock.
    for (const float leftOnTheClock : {90.0f, 7.0f, -87.0f}) {
        game_.runHeadless(120, 0.05f);
        ASSERT_EQ(engine().activeSceneName(), "Menu");
        const MenuManager* menu = first<MenuManager>();
        ASSERT_NE(menu, nullptr);
        const std::string said = menu->time->text;
        const int minutes = menu->matchMinutes();
        ASSERT_EQ(said, MenuManager::lengthText(minutes));
        first<GameManager>()->timeLeft = leftOnTheClock;

        GameController* player = playFromTheMenu();
        ASSERT_NE(player, nullptr) << leftOnTheClock;
        const std::string full = "0" + std::to_string(minutes) + ":00";
        EXPECT_EQ(player->TimerText->text, full) << "menu said " << said;
        expectFaces("first frame");

        // A full-screen ad over the start holds the game: nothing changes under it.
        engine().setPaused(true);
        game_.runHeadless(60, kFrame);
        EXPECT_EQ(player->TimerText->text, full) << "under the ad";
        expectFaces("under the ad");
        engine().setPaused(false);

        engine().loadScene("Menu");
        game_.runHeadless(1, kFrame);
    }
}

} // namespace
} // namespace throng

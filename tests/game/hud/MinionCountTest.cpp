/*
 * Checks the minion count drawn on the HUD, once for each screen size listed at the end. The
 * fixture adds a painter that records drawn text and spawns a player. Each check then runs one
 * recorded frame and compares its text with the rectangles of the HUD objects around it.
 */
#include "hud/MinionCount.hpp"

#include "tests/game/crowd/CrowdFixture.hpp"
#include "tests/game/support/DrawnGui.hpp"

namespace throng::testing {
namespace {

struct Screen {
    const char* name;
    Vec2 size;
};

class MinionCounter : public CrowdFixture, public ::testing::WithParamInterface<Screen> {
  protected:
    void SetUp() override {
        engine->setScreenSize(GetParam().size);
        painter = &engine->addSystem(std::make_unique<DrawnGui>());
        spawnPlayer();
        frame();
    }
    // What the next frame draws, after the leaderboard and the clock are placed.
    std::vector<DrawnGui::Words> drawn() {
        // Dropping what earlier frames recorded, SetUp's included, leaves the text of exactly one
        // frame, which the size checks rely on.
        painter->clear();
        frame();
        return painter->texts;
    }
    Rect rectOf(const char* name) const {
        const SceneObject* o = engine->find(name);
        EXPECT_NE(o, nullptr) << name;
        // A missing object fails the test above and yields a default Rect here, so the null
        // pointer is not followed.
        return o ? o->get<UiRect>()->screenRect() : Rect{};
    }
    DrawnGui* painter = nullptr;
};

// The comparisons are strict, so rectangles that merely share an edge do not overlap: spans 0 to
// 10 and 10 to 20 fail on 10 < 10.
bool overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The head count hangs under the gank counter in its look, on every screen down to 800 x 600,
// clear of the clock and the leaderboard, and counts the minions as they come.
TEST_P(MinionCounter, ShowsTheHeadCountUnderTheGankCounterInItsLook) {
    giveMinions(*crowd, 3);
    auto texts = drawn();
    ASSERT_EQ(texts.size(), 1u);
    const DrawnGui::Words& count = texts[0];
    EXPECT_EQ(count.words, "Minions: 3");

    const Rect ganks = rectOf("GankText");
    const Text& look = *engine->find("GankText")->get<Text>();
    EXPECT_EQ(count.align, look.align);
    EXPECT_EQ(count.backing, look.backing);
    EXPECT_FLOAT_EQ(count.fontSize, look.fontSize * uiScale(*engine));
    EXPECT_GE(count.fontSize, 18.0f) << "readable";
    EXPECT_FLOAT_EQ(count.rect.min.x, ganks.min.x);
    EXPECT_GT(count.rect.min.y, ganks.max.y);
    // Y grows downwards. With the gank text from 20 to 50, the count must start below 50 and end
    // before 50 + 2 * 30 = 110.
    EXPECT_LT(count.rect.max.y, ganks.max.y + 2.0f * ganks.size().y);

    const Vec2 screen = GetParam().size;
    EXPECT_GE(count.rect.min.x, 0.0f);
    EXPECT_LE(count.rect.max.y, screen.y * 0.5f);
    EXPECT_FALSE(overlap(count.rect, rectOf("TimerText")));
    EXPECT_FALSE(overlap(count.rect, rectOf("SlotPanel")));

    giveMinions(*crowd, 2);
    texts = drawn();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].words, "Minions: 5");
}

TEST_P(MinionCounter, KeepsOffCoveredScreens) {
    painter->covered = true;
    EXPECT_TRUE(drawn().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MinionCounter,
    ::testing::Values(Screen{"Reference", {1280, 720}}, Screen{"Small", {800, 600}},
                      Screen{"Square", {1024, 1024}}, Screen{"Wide", {2560, 1080}}),
    [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

} // namespace
} // namespace throng::testing

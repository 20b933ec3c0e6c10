// How the match HUD looks as the match goes: the clock's warning and the leaderboard's rows.
#include "engine/ui/Ui.hpp"
#include "hud/ClockWarning.hpp"
#include "hud/SlotRowLook.hpp"
#include "tests/game/support/TestWorld.hpp"

#include <gtest/gtest.h>

namespace throng::testing {
namespace {

constexpr float kTick = 1.0f / 60.0f;

// White while there is time, red and beating once a second through the last 15 seconds.
TEST(ClockWarning, TurnsRedAndBeatsThroughTheLastFifteenSeconds) {
    struct Case {
        float timeLeft;
        bool red;
    };
    const Case cases[] = {{90.0f, false}, {15.01f, false}, {15.0f, true},
                          {7.5f, true},   {0.2f, true},    {0.0f, true}};
    for (const Case& c : cases) {
        const ClockWarning::Look look = ClockWarning::lookFor(c.timeLeft);
        EXPECT_EQ(look.color.y < 0.5f, c.red) << c.timeLeft;
        if (!c.red) {
            EXPECT_FLOAT_EQ(look.grow, 1.0f) << c.timeLeft;
        }
    }
    // Largest just after a second ticks over, back to its size by the next one.
    EXPECT_GT(ClockWarning::lookFor(9.99f).grow, 1.15f);
    EXPECT_LT(ClockWarning::lookFor(9.05f).grow, 1.01f);
    EXPECT_GE(ClockWarning::lookFor(9.05f).grow, 1.0f);
}

// A place no crowd holds leaves no empty box behind, and the row comes back with its slot.
TEST(SlotRowLook, ARowWhoseSlotIsOffDrawsNothing) {
    TestFolder data;
    std::unique_ptr<Engine> engine = makeTestEngine(data.path());
    SceneObject* slot = nullptr;
    SceneObject* row = nullptr;
    engine->build([&] {
        row = &engine->createObject("Row3");
        row->add<UiRect>();
        row->add<Image>();
        SceneObject& number = engine->createObject("Place3", row);
        number.add<UiRect>();
        number.add<Text>().text = "4";
        slot = &engine->createObject("Slot3", row);
        slot->setTag("Slots");
        slot->add<UiRect>();
        slot->add<Image>();
        row->add<SlotRowLook>();
    });
    engine->frame(kTick);
    EXPECT_TRUE(row->get<Image>()->enabled());
    slot->setActive(false);
    engine->frame(kTick);
    EXPECT_FALSE(row->get<Image>()->enabled());
    EXPECT_FALSE(row->child(0)->get<Text>()->enabled());
    slot->setActive(true);
    engine->frame(kTick);
    EXPECT_TRUE(row->get<Image>()->enabled());
    EXPECT_TRUE(row->child(0)->get<Text>()->enabled());
}

// The player's row is lit pale: its number turns dark there and back to its own colour after.
TEST(SlotRowLook, ThePlaceNumberStaysReadableOnThePlayersPaleRow) {
    TestFolder data;
    std::unique_ptr<Engine> engine = makeTestEngine(data.path());
    SceneObject* row = nullptr;
    Text* number = nullptr;
    const Color gold{1.0f, 0.82f, 0.2f, 1.0f};
    engine->build([&] {
        row = &engine->createObject("Row0");
        row->add<UiRect>();
        row->add<Image>();
        SceneObject& place = engine->createObject("Place0", row);
        place.add<UiRect>();
        number = &place.add<Text>();
        number->color = gold;
        auto& look = row->add<SlotRowLook>();
        look.number = refTo(number);
        look.numberColor = gold;
    });
    for (const auto& [background, expected] :
         {std::pair{Color{1.0f, 1.0f, 1.0f, 0.5f}, SlotRowLook::kOnPale},
          std::pair{Color{0.0f, 0.0f, 0.0f, 0.5f}, gold}}) {
        row->get<Image>()->color = background;
        engine->frame(kTick);
        EXPECT_EQ(number->color, expected) << background.x;
    }
}

} // namespace
} // namespace throng::testing

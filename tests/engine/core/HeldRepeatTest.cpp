/*
 * Feeds timed runs of key names to a fresh HeldRepeat and checks which updates report the key.
 * Each case pairs every update with one expected answer, and the empty name stands for no key
 * held.
 */
#include "engine/core/HeldRepeat.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace throng {
namespace {

// Which of a run of updates said the key.
std::vector<bool> said(HeldRepeat& repeat, const std::vector<std::pair<std::string, float>>& run) {
    std::vector<bool> out;
    for (const auto& [key, seconds] : run) {
        out.push_back(repeat.update(key, seconds));
    }
    return out;
}

TEST(HeldRepeat, SaysAtOnceThenAfterTheDelayThenSteadilyAndNeverInABurst) {
    constexpr float d = HeldRepeat::kFirstDelay;
    constexpr float i = HeldRepeat::kInterval;
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, float>> run;
        std::vector<bool> said;
    };
    // With delay d, the second case adds 0.9d, still silent, then 0.2d, which makes 1.1d and
    // speaks. After the one-second stall, half an interval stays silent, so missed repeats are not
    // paid out later.
    const Case cases[] = {
        {"a tap", {{"Up", 0.0f}, {"", 0.05f}}, {true, false}},
        {"held through the delay and two steps",
         {{"Up", 0.0f}, {"Up", d * 0.9f}, {"Up", d * 0.2f}, {"Up", i}, {"Up", i * 0.5f}},
         {true, false, true, true, false}},
        {"a stall of a second says it once",
         {{"Up", 0.0f}, {"Up", 1.0f}, {"Up", i * 0.5f}},
         {true, true, false}},
        {"another way at once",
         {{"Up", 0.0f}, {"Left", 0.01f}, {"Left", d * 0.5f}},
         {true, true, false}},
        {"let go and pressed again",
         {{"Up", 0.0f}, {"", 0.01f}, {"Up", 0.01f}},
         {true, false, true}},
    };
    for (const Case& c : cases) {
        HeldRepeat repeat;
        EXPECT_EQ(said(repeat, c.run), c.said) << c.what;
    }
}

} // namespace
} // namespace throng

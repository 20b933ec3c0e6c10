#include "engine/audio/MusicLoop.hpp"

#include "engine/audio/ClipSynth.hpp"
#include "engine/audio/Levels.hpp"
#include "engine/audio/Mixer.hpp"
#include "tests/engine/audio/Samples.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace throng {
namespace {

using testing::kRate;
using testing::largestStep;

TEST(MusicLoop, IsWholeBarsAndItsEndRunsOnIntoItsStart) {
    const std::vector<float> loop = synthesizeMusicLoop(kRate);
    ASSERT_EQ(loop.size(), static_cast<std::size_t>(kMusicLoopSeconds * kRate));
    EXPECT_TRUE(isLoopClip("music"));
    EXPECT_EQ(synthesizeClip("music", kRate), loop) << "made the same every time";

    // Across the join the samples move no more than they do anywhere inside the tune.
    const float join = std::abs(loop.front() - loop.back());
    EXPECT_LE(join, largestStep(loop));
    // And the tune plays on through it: no gap of quiet before or after the join.
    const auto window = static_cast<std::size_t>(0.25f * kRate);
    const float whole = measureLevels(loop).rms;
    EXPECT_GT(measureLevels(loop, loop.size() - window, window).rms, 0.3f * whole);
    EXPECT_GT(measureLevels(loop, 0, window).rms, 0.3f * whole);
}

// The loop joins itself in the mixer too: past its end the output is its start again,
// sample for sample.
TEST(MusicLoop, TheMixerPlaysItRoundWithoutASeam) {
    const std::vector<float> loop = synthesizeMusicLoop(kRate);
    Mixer mixer(kRate);
    int source = 0;
    const float volume = 0.1f;
    mixer.setSource(&source, "music", volume, true, true);
    const int lead = 200;
    std::vector<float> skip(2 * (loop.size() - lead));
    mixer.mix(skip.data(), static_cast<int>(loop.size() - lead));
    std::vector<float> across(std::size_t{4} * lead);
    mixer.mix(across.data(), 2 * lead);
    const float gain = volume * Mixer::kMusicBusGain;
    for (int i = 0; i < 2 * lead; ++i) {
        const float expected =
            gain * loop[(loop.size() - lead + static_cast<std::size_t>(i)) % loop.size()];
        ASSERT_NEAR(across[2 * static_cast<std::size_t>(i)], expected, 1e-5f) << i;
    }
}

} // namespace
} // namespace throng

/*
 * Feeds steady tones through the master bus, which adds effects and music, ducks the music under
 * the effects and limits the sum. Buffers are interleaved stereo, and effects and music must be
 * equally long. The bus carries its gains from one call to the next, so tests send several buffers
 * through one bus and look at the settled end or at the gains.
 */
#include "engine/audio/MasterBus.hpp"

#include "tests/engine/audio/Samples.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace throng {
namespace {

using testing::kRate;
using testing::peak;

// `seconds` of a 440 Hz tone at `amplitude` on both channels.
std::vector<float> tone(float amplitude, float seconds) {
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    // Two floats per frame, left then right, so the buffer is twice as long as the frame count.
    std::vector<float> out(2 * frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const float s = amplitude * std::sin(6.2831853f * 440.0f * static_cast<float>(i) / kRate);
        out[2 * i] = s;
        out[2 * i + 1] = s;
    }
    return out;
}

std::vector<float> through(MasterBus& bus, const std::vector<float>& effects,
                           const std::vector<float>& music) {
    // The frame count comes from the effects alone, so the music must have at least as many
    // samples.
    std::vector<float> out(effects.size());
    bus.process(effects.data(), music.data(), out.data(), static_cast<int>(out.size() / 2));
    return out;
}

std::vector<float> tail(const std::vector<float>& samples, float seconds) {
    // Counted in floats over both channels, so half a second is kRate of them. The input must be
    // at least that long.
    const auto count = static_cast<std::size_t>(2 * seconds * kRate);
    return {samples.end() - static_cast<std::ptrdiff_t>(count), samples.end()};
}

struct LevelCase {
    float in;     // a steady effects tone's amplitude
    float lowest; // the settled output's peak lies between these
    float highest;
};

class Limiting : public ::testing::TestWithParam<LevelCase> {};

// Quiet sums pass untouched; louder ones are turned down, and even a tone at eight times full
// scale comes out under it.
TEST_P(Limiting, HoldsTheSumUnderFullScaleAndLeavesQuietOnesAlone) {
    const LevelCase c = GetParam();
    MasterBus bus(kRate);
    const std::vector<float> in = tone(c.in, 1.0f);
    const std::vector<float> out = through(bus, in, std::vector<float>(in.size(), 0.0f));
    EXPECT_LE(peak(out), 1.0f);
    // Only the second half of the one-second tone counts here, once the limiter has had time to
    // settle; the peak over the whole output is checked above, its start included.
    const float settled = peak(tail(out, 0.5f));
    EXPECT_GE(settled, c.lowest);
    EXPECT_LE(settled, c.highest);
}

INSTANTIATE_TEST_SUITE_P(Levels, Limiting,
                         ::testing::Values(LevelCase{0.3f, 0.2999f, 0.3001f},
                                           LevelCase{0.5f, 0.4999f, 0.5001f},
                                           LevelCase{1.0f, 0.6f, 0.7f},
                                           LevelCase{8.0f, 0.8f, 1.0f}));

TEST(MasterBus, ComesBackToFullLevelAfterALoudMoment) {
    MasterBus bus(kRate);
    const std::vector<float> loud = tone(4.0f, 0.3f);
    through(bus, loud, std::vector<float>(loud.size(), 0.0f));
    EXPECT_LT(bus.limiterGain(), 0.5f);
    // Two floats per frame, so this is one second, the time the limiter gets to let go again.
    const std::vector<float> silence(std::size_t{2} * kRate, 0.0f);
    through(bus, silence, silence);
    EXPECT_GT(bus.limiterGain(), 0.99f);
    const std::vector<float> quiet = tone(0.3f, 0.2f);
    EXPECT_NEAR(peak(through(bus, quiet, silence)), 0.3f, 1e-3f);
}

TEST(MasterBus, TheMusicDipsALittleUnderEffectsAndRecovers) {
    MasterBus bus(kRate);
    const std::vector<float> music = tone(0.2f, 0.5f);
    const std::vector<float> none(music.size(), 0.0f);
    EXPECT_NEAR(peak(tail(through(bus, none, music), 0.2f)), 0.2f, 1e-3f) << "alone: untouched";

    // The effects last half a second, the same as the music, and their output is dropped because
    // only the gain they leave behind matters.
    through(bus, tone(0.3f, 0.5f), music);
    EXPECT_NEAR(bus.musicGain(), MasterBus::kDuckedMusic, 0.02f);
    EXPECT_GT(bus.musicGain(), 0.5f) << "a dip, not a silence";

    const std::vector<float> later = tone(0.2f, 2.0f);
    through(bus, std::vector<float>(later.size(), 0.0f), later);
    EXPECT_GT(bus.musicGain(), 0.98f);
}

TEST(MasterBus, SoftKneeIsStraightBelowItAndNeverPassesFullScale) {
    for (float s : {0.0f, 0.25f, -0.5f, 0.8f}) {
        // Exact equality, not nearness: up to 0.8 the curve must hand its input back unchanged.
        EXPECT_EQ(softKnee(s), s);
    }
    float previous = softKnee(0.8f);
    // Grows by a tenth each time, so a few dozen steps reach from just above the bend to fifty
    // times full scale. Far out the curve is so flat that floats may no longer show a rise, hence
    // the small allowance.
    for (float s = 0.81f; s < 50.0f; s *= 1.1f) {
        const float bent = softKnee(s);
        EXPECT_GT(bent, previous - 1e-6f) << "rises with its input at " << s;
        EXPECT_LE(bent, 1.0f);
        EXPECT_EQ(softKnee(-s), -bent);
        previous = bent;
    }
}

} // namespace
} // namespace throng

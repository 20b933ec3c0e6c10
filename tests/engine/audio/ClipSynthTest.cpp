/*
 * Makes each listed clip and checks that it is long enough, loud enough, within full scale and not
 * the fallback sound that unknown names get.
 */
#include "engine/audio/ClipSynth.hpp"

#include "tests/engine/audio/Samples.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace throng {
namespace {

using testing::kRate;
using testing::peak;

TEST(ClipSynth, EveryGameSoundIsMadeAndDistinct) {
    const std::vector<float> blip = synthesizeClip("no-such-sound", kRate);
    ASSERT_FALSE(blip.empty()) << "an unknown name still makes a sound";
    for (const std::string& name : synthesizedClipNames()) {
        const std::vector<float> clip = synthesizeClip(name, kRate);
        // A fiftieth of the sample rate is 20 milliseconds; the music must last over four seconds
        // by the same measure.
        EXPECT_GT(clip.size(), static_cast<std::size_t>(kRate / 50)) << name;
        EXPECT_GT(peak(clip), 0.05f) << name;
        EXPECT_LE(peak(clip), 1.0f) << name;
        EXPECT_NE(clip, blip) << name << " fell back to the blip";
        EXPECT_NEAR(clip.front(), 0.0f, 0.05f) << name << " starts with a click";
    }
    EXPECT_GT(synthesizeClip("music", kRate).size(), static_cast<std::size_t>(4 * kRate));
}

} // namespace
} // namespace throng

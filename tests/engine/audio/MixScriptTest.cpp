#include "engine/audio/MixScript.hpp"

#include "engine/audio/Levels.hpp"
#include "tests/engine/audio/Samples.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace throng {
namespace {

using testing::kRate;

// The scripted minute is the mix at its worst: hundreds of bites, bursts of them, a pile-up of
// 200 at once, over the music. It never reaches full scale and the music stays under it.
TEST(MixScript, ABusyMinuteOfBitesNeverReachesFullScale) {
    const MixScript script = busyMatchMinute();
    int bites = 0;
    for (const MixScript::Cue& cue : script.cues) {
        bites += cue.clip == "food" ? 1 : 0;
    }
    EXPECT_GT(bites, 300);

    const Levels whole = measureLevels(renderMix(script, kRate));
    EXPECT_LT(whole.peak, 1.0f);
    EXPECT_GT(whole.rmsDb(), -30.0f) << "and it is not turned down to a whisper";

    MixScript musicOnly = script;
    musicOnly.cues.clear();
    const Levels music = measureLevels(renderMix(musicOnly, kRate));
    EXPECT_LT(music.rms, whole.rms);
    EXPECT_LT(music.peak, 0.5f) << "the music is a bed under the effects";
}

TEST(MixScript, TheSameSeedGivesTheSameMinute) {
    const MixScript a = busyMatchMinute(3u);
    const MixScript b = busyMatchMinute(3u);
    ASSERT_EQ(a.cues.size(), b.cues.size());
    for (std::size_t i = 0; i < a.cues.size(); ++i) {
        EXPECT_EQ(a.cues[i].at, b.cues[i].at);
        EXPECT_EQ(a.cues[i].clip, b.cues[i].clip);
    }
}

} // namespace
} // namespace throng

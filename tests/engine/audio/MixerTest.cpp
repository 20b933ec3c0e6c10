#include "engine/audio/Mixer.hpp"

#include "engine/audio/ClipSynth.hpp"
#include "tests/engine/audio/Samples.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace throng {
namespace {

using testing::kRate;
using testing::peak;

std::vector<float> pull(Mixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer.mix(out.data(), frames);
    return out;
}

TEST(Mixer, OneShotsPlayOutAndLeave) {
    Mixer mixer(kRate);
    const auto length = static_cast<int>(synthesizeClip("food", kRate).size());
    mixer.playOnce("food", 1.0f, 0.0f);
    mixer.playOnce("food", 0.0f, 0.0f);
    EXPECT_EQ(mixer.voiceCount(), 2);
    EXPECT_GT(peak(pull(mixer, length / 2)), 0.05f);
    pull(mixer, length);
    EXPECT_EQ(mixer.voiceCount(), 0);
    EXPECT_EQ(peak(pull(mixer, 256)), 0.0f) << "silence when nothing plays";
}

TEST(Mixer, PanPutsTheSoundOnOneSide) {
    Mixer mixer(kRate);
    mixer.playOnce("coins", 1.0f, -1.0f);
    const std::vector<float> out = pull(mixer, 2000);
    float left = 0.0f;
    float right = 0.0f;
    for (std::size_t i = 0; i < out.size(); i += 2) {
        left = std::max(left, std::abs(out[i]));
        right = std::max(right, std::abs(out[i + 1]));
    }
    EXPECT_GT(left, 0.05f);
    EXPECT_LT(right, 1e-4f);
}

TEST(Mixer, MusicSourceLoopsFollowsItsVolumeAndStops) {
    Mixer mixer(kRate);
    int source = 0;
    const auto length = static_cast<int>(synthesizeClip("music", kRate).size());
    mixer.setSource(&source, "music", 0.1f, true, true);
    mixer.setSource(&source, "music", 0.1f, true, true); // every frame: still one voice
    EXPECT_EQ(mixer.voiceCount(), 1);
    pull(mixer, length + 1000);
    EXPECT_EQ(mixer.voiceCount(), 1) << "a loop outlives its clip";
    const float loud = peak(pull(mixer, 8000));
    EXPECT_GT(loud, 0.0f);
    mixer.setSource(&source, "music", 0.0f, true, true); // muted by the settings switch
    EXPECT_EQ(peak(pull(mixer, 8000)), 0.0f);
    mixer.setSource(&source, "music", 0.1f, false, true);
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(Mixer, ManySoundsAtOnceStayBoundedAndKeepTheMusic) {
    Mixer mixer(kRate);
    int source = 0;
    mixer.setSource(&source, "music", 1.0f, true, true);
    for (int i = 0; i < 100; ++i) {
        mixer.playOnce("gank", 1.0f, 0.0f);
    }
    EXPECT_EQ(mixer.voiceCount(), Mixer::kMaxVoices);
    EXPECT_LE(peak(pull(mixer, 4000)), 1.0f);
    mixer.setSource(&source, "music", 1.0f, false, true);
    EXPECT_EQ(mixer.voiceCount(), Mixer::kMaxVoices - 1) << "the music was still among them";
}

} // namespace
} // namespace throng

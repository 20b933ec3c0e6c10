#include "engine/audio/Mixer.hpp"

#include "engine/audio/ClipSynth.hpp"
#include "tests/engine/audio/Samples.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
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
    pull(mixer, static_cast<int>(Mixer::kSourceGlideSeconds * kRate) + 1);
    EXPECT_EQ(peak(pull(mixer, 8000)), 0.0f);
    mixer.setSource(&source, "music", 0.1f, false, true);
    EXPECT_EQ(mixer.voiceCount(), 0);
}

// The music switched off fades out and switched on fades in, along a straight line over the
// glide, rather than cutting: heard against the same music left playing, sample by sample.
TEST(Mixer, MusicSwitchedOffAndOnGlidesToItsNewVolume) {
    int source = 0;
    Mixer switched(kRate);
    Mixer steady(kRate);
    for (Mixer* m : {&switched, &steady}) {
        m->setSource(&source, "music", 0.1f, true, true);
        pull(*m, kRate / 2);
    }
    const int glide = static_cast<int>(Mixer::kSourceGlideSeconds * kRate);
    struct Case {
        const char* what;
        float from;
        float to;
    };
    for (const Case& c : {Case{"off", 0.1f, 0.0f}, Case{"on", 0.0f, 0.1f}}) {
        switched.setSource(&source, "music", c.to, true, true);
        const std::vector<float> heard = pull(switched, glide + kRate / 10);
        const std::vector<float> full = pull(steady, glide + kRate / 10);
        float worst = 0.0f;
        for (std::size_t i = 0; i < heard.size(); ++i) {
            const float t =
                std::min(1.0f, static_cast<float>(i / 2 + 1) / static_cast<float>(glide));
            const float share = (c.from + (c.to - c.from) * t) / 0.1f;
            worst = std::max(worst, std::abs(heard[i] - full[i] * share));
        }
        ASSERT_GT(peak(full), 0.01f);
        ASSERT_LT(peak(full), 0.5f) << "the master bus limits nothing this soft";
        EXPECT_LT(worst, 1e-3f * peak(full)) << c.what;
    }
}

TEST(Mixer, ManySoundsAtOnceStayBoundedAndKeepTheMusic) {
    Mixer mixer(kRate);
    int source = 0;
    mixer.setSource(&source, "music", 1.0f, true, true);
    // A hundred different sounds, so no one clip's own cap is what holds them back.
    for (int i = 0; i < 100; ++i) {
        mixer.playOnce("sound " + std::to_string(i), 1.0f, 0.0f);
    }
    EXPECT_EQ(mixer.voiceCount(), Mixer::kMaxVoices);
    EXPECT_LE(peak(pull(mixer, 1000)), 1.0f); // shorter than the blips, which still play
    mixer.setSource(&source, "music", 1.0f, false, true);
    EXPECT_EQ(mixer.voiceCount(), Mixer::kMaxVoices - 1) << "the music was still among them";
}

// ------------------------------------------------------------------------- a crowded mix

TEST(Mixer, TwoHundredBitesAtOnceOverTheMusicStayUnderFullScale) {
    Mixer mixer(kRate);
    int source = 0;
    mixer.setSource(&source, "music", 0.1f, true, true);
    for (int i = 0; i < 200; ++i) {
        mixer.playOnce("food", 1.0f, 0.0f);
    }
    EXPECT_EQ(mixer.copiesOf("food"), Mixer::copiesAllowed("food"));
    const std::vector<float> out = pull(mixer, kRate / 2);
    EXPECT_LT(peak(out), 1.0f);
    EXPECT_GT(peak(out), 0.2f) << "still heard";
}

class VoiceCap : public ::testing::TestWithParam<const char*> {};

// However many are asked for, a clip sounds its few copies; the rest of the mix keeps its
// places.
TEST_P(VoiceCap, ManyCopiesOfOneClipKeepToItsCap) {
    const std::string name = GetParam();
    Mixer mixer(kRate);
    mixer.playOnce("coins", 1.0f, 0.0f);
    for (int i = 0; i < 50; ++i) {
        mixer.playOnce(name, 1.0f, 0.0f);
        if (i % 5 == 0) {
            pull(mixer, 64); // some copies are heard before the next ones come
        }
    }
    EXPECT_GE(Mixer::copiesAllowed(name), 1);
    EXPECT_LE(Mixer::copiesAllowed(name), 4);
    EXPECT_EQ(mixer.copiesOf(name), Mixer::copiesAllowed(name));
    EXPECT_EQ(mixer.copiesOf("coins"), 1);
}

INSTANTIATE_TEST_SUITE_P(Clips, VoiceCap,
                         ::testing::Values("food", "gank", "leading", "death", "buttonclick",
                                           "killinfo", "a sound nobody made"));

// The newest copies play on; the oldest gives up its place.
TEST(Mixer, ANewCopyTakesThePlaceOfTheOldest) {
    Mixer mixer(kRate);
    const int cap = Mixer::copiesAllowed("food");
    const auto length = static_cast<int>(synthesizeClip("food", kRate).size());
    mixer.playOnce("food", 1.0f, 0.0f);
    pull(mixer, length / 2);
    for (int i = 0; i < cap; ++i) {
        mixer.playOnce("food", 1.0f, 0.0f);
    }
    // By now the first copy would have played out, had it kept its place.
    pull(mixer, length / 2 + length / 20);
    EXPECT_EQ(mixer.copiesOf("food"), cap);
}

// A copy that gives up its place fades in a few milliseconds instead of stopping dead.
TEST(Mixer, TheOldestFadesOutWithoutAClick) {
    Mixer mixer(kRate);
    const std::vector<float> clip = synthesizeClip("death", kRate);
    mixer.playOnce("death", 1.0f, 0.0f);
    pull(mixer, static_cast<int>(clip.size() / 3));
    // Wait for a loud moment, where a cut would jump the most.
    float last = 0.0f;
    for (int i = 0; i < kRate / 10 && std::abs(last) < 0.6f * peak(clip); ++i) {
        last = pull(mixer, 1)[0];
    }
    ASSERT_GE(std::abs(last), 0.6f * peak(clip));
    mixer.playOnce("death", 1.0f, 0.0f);
    const std::vector<float> after = pull(mixer, kRate / 100);
    EXPECT_LE(std::abs(after[0] - last), 1.5f * testing::largestStep(clip));
    EXPECT_LE(testing::largestStep(after), 1.5f * testing::largestStep(clip));
}

// Each play of a clip comes out a shade different, so a run of bites does not drone; the
// differences come from the mixer's own seeded generator, the same for the same seed.
TEST(Mixer, RepeatsVarySlightlyInPitchAndVolumeFromItsOwnSeed) {
    const std::vector<float> clip = synthesizeClip("food", kRate);
    auto plays = [&](std::uint32_t seed) {
        Mixer mixer(kRate, seed);
        std::vector<std::vector<float>> heard;
        for (int i = 0; i < 6; ++i) {
            mixer.playOnce("food", 1.0f, 0.0f);
            std::vector<float> out = pull(mixer, static_cast<int>(clip.size() * 11 / 10));
            EXPECT_EQ(mixer.voiceCount(), 0);
            heard.push_back(std::move(out));
        }
        return heard;
    };
    const auto heard = plays(1u);
    for (std::size_t i = 0; i < heard.size(); ++i) {
        const std::vector<float>& out = heard[i];
        EXPECT_LE(peak(out), peak(clip) * 1.01f);
        EXPECT_GE(peak(out), peak(clip) * 0.8f) << "slightly softer at most";
        // Pitch moves the length by under half a semitone's worth.
        std::size_t sounding = 0;
        for (std::size_t f = 0; f < out.size(); f += 2) {
            sounding = std::abs(out[f]) > 1e-6f ? f / 2 + 1 : sounding;
        }
        EXPECT_NEAR(static_cast<double>(sounding), static_cast<double>(clip.size()),
                    0.03 * static_cast<double>(clip.size()));
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(out, heard[j]) << "play " << i << " repeats play " << j;
        }
    }
    EXPECT_EQ(plays(1u), heard);
    EXPECT_NE(plays(2u), heard);
}

} // namespace
} // namespace throng

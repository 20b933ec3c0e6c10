#include "engine/platform/SdlAudio.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Random.hpp"
#include "engine/scene/Audio.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace throng {
namespace {

// ctest runs this with SDL's dummy sound driver, which opens a device that pulls the mix like
// a sound card would.
class SdlAudioOut : public ::testing::Test {
  protected:
    void SetUp() override {
        audio = &engine.addSystem(std::make_unique<SdlAudio>(engine));
        if (!audio->hasDevice()) {
            GTEST_SKIP() << "no sound device, not even SDL's dummy one";
        }
    }
    Engine engine;
    SdlAudio* audio = nullptr;
};

// The game sends a switched-off sound at volume 0: it takes no voice from the sounds that are
// heard. And however many sounds play, the game's shared generator is not drawn from, so a
// match sounds the same whatever it hears.
TEST_F(SdlAudioOut, SwitchedOffSoundsTakeNoVoiceAndSoundNeverDrawsTheGamesGenerator) {
    Random untouched = engine.random();
    playClipAtPoint(engine, Sound{"death"}, Vec3{0.0f}, 0.0f);
    EXPECT_EQ(audio->mixer().voiceCount(), 0);
    playClipAtPoint(engine, Sound{"death"}, Vec3{0.0f}, 1.0f);
    EXPECT_EQ(audio->mixer().copiesOf("death"), 1);
    for (int i = 0; i < 50; ++i) {
        playClipAtPoint(engine, Sound{"food"}, Vec3{static_cast<float>(i), 0.0f, 0.0f}, 1.0f);
    }
    EXPECT_LE(audio->mixer().copiesOf("food"), Mixer::copiesAllowed("food"));
    EXPECT_EQ(engine.random().next(), untouched.next());
}

} // namespace
} // namespace throng

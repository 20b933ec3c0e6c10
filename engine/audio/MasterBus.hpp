#pragma once

namespace throng {

// Where the effects and the music meet. The music dips a little while effects sound, so a bite
// or a gank reads over the tune, and a limiter rides the sum: quiet passages go through as they
// are, a pile-up is turned down smoothly, and a last soft knee keeps every sample inside full
// scale whatever arrives.
class MasterBus {
  public:
    explicit MasterBus(int sampleRate);

    // `effects` and `music` hold `frames` interleaved stereo frames each; the sum goes to `out`
    // (which may be `effects`).
    void process(const float* effects, const float* music, float* out, int frames);

    // The music's gain after ducking (1 while no effect sounds) and the limiter's, as of the
    // last frame processed.
    float musicGain() const;
    float limiterGain() const;

    // The music never drops below this under effects: about 4 dB down.
    static constexpr float kDuckedMusic = 0.63f;
    // Below this the limiter leaves the sum alone.
    static constexpr float kLimitThreshold = 0.5f;

  private:
    float duckAttack_;
    float duckRelease_;
    float limitAttack_;
    float limitRelease_;
    float duckEnvelope_ = 0.0f;
    float limitEnvelope_ = 0.0f;
};

// Leaves samples up to 0.8 as they are and bends louder ones smoothly toward full scale,
// never past it.
float softKnee(float sample);

} // namespace throng

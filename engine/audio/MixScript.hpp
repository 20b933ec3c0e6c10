#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace throng {

// A timed list of sounds played through a Mixer, to hear and measure a mix away from the game:
// the mixdown tool writes one to a WAV file, the tests measure it.
struct MixScript {
    struct Cue {
        float at = 0.0f; // seconds from the start
        std::string clip;
        float volume = 1.0f;
        float pan = 0.0f;
    };
    std::vector<Cue> cues; // in time order
    float seconds = 0.0f;
    bool music = true; // the music under it all, at the game's volume
};

// A minute of a hard-fought match: bites a few times a second with a sweep through a batch of
// food every few seconds (several hundred in all), the size-ups they bring, taking the lead,
// ganks in a row, menu clicks, a death at the end, and a pile-up of 200 bites at one instant
// half way through. `seed` varies the timing and placing; the same seed gives the same script.
MixScript busyMatchMinute(std::uint32_t seed = 17u);

// Plays the script through a fresh Mixer in blocks of `blockFrames`, as the sound device pulls
// them, starting each cue at the block it falls in. Interleaved stereo.
std::vector<float> renderMix(const MixScript& script, int sampleRate, int blockFrames = 1024);

} // namespace throng

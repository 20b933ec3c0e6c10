// Renders a busy minute of match sounds (or the music alone) to a WAV file and prints its
// levels, to check the mix by ear and by number:
//   throng_mixdown out.wav [--music-only | --effects-only | --clip NAME] [--rate N]
// --clip plays one clip alone, once, at full volume.
#include "engine/audio/Levels.hpp"
#include "engine/audio/MixScript.hpp"
#include "engine/audio/WavFile.hpp"

#include <cstdio>
#include <string>

namespace {

void printLevels(const char* what, const throng::Levels& levels) {
    std::printf("%-28s peak %6.3f (%6.1f dBFS)  rms %6.3f (%6.1f dBFS)\n", what, levels.peak,
                levels.peakDb(), levels.rms, levels.rmsDb());
}

} // namespace

// The output path must come first; the options after it edit one script in the order given, so
// they add up: --music-only with --effects-only leaves neither cues nor music. Returns 2 for a bad
// command line and 1 when the file cannot be written.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: %s out.wav [--music-only | --effects-only | --clip NAME] [--rate N]\n",
                     argv[0]);
        return 2;
    }
    const std::string path = argv[1];
    throng::MixScript script = throng::busyMatchMinute();
    int rate = 44100;
    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--music-only") {
            script.cues.clear();
        } else if (option == "--effects-only") {
            script.music = false;
        } else if (option == "--clip" && i + 1 < argc) {
            script.cues = {{0.0f, argv[++i], 1.0f, 0.0f}};
            script.music = false;
            script.seconds = 2.0f;
        } else if (option == "--rate" && i + 1 < argc) {
            rate = std::stoi(argv[++i]);
        } else {
            std::fprintf(stderr, "unknown option %s\n", option.c_str());
            return 2;
        }
    }
    const std::vector<float> mix = throng::renderMix(script, rate);
    std::string error;
    if (!throng::writeStereoWav(path, mix, rate, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // Counted after the options have edited the script, so --music-only reports none.
    int bites = 0;
    for (const auto& cue : script.cues) {
        bites += cue.clip == "food" ? 1 : 0;
    }
    std::printf("%s: %.0f s at %d Hz, %d bites, %zu cues\n", path.c_str(), script.seconds, rate,
                bites, script.cues.size());
    printLevels("whole mix", throng::measureLevels(mix));
    // Counted in floats, not frames, as left and right are interleaved: at 44100 Hz a second is
    // 88200 floats and second 30 starts at float 2646000.
    const auto second = 2 * static_cast<std::size_t>(rate);
    printLevels("second 30 (200 bites at once)", throng::measureLevels(mix, 30 * second, second));
    printLevels("seconds 2 to 4", throng::measureLevels(mix, 2 * second, 2 * second));
    std::size_t overKnee = 0;
    for (float s : mix) {
        // Left and right count separately, and a sample at exactly the knee does not count.
        overKnee += (s > 0.8f || s < -0.8f) ? 1 : 0;
    }
    std::printf("samples past the limiter's knee (0.8): %zu of %zu\n", overKnee, mix.size());
    return 0;
}

#pragma once
#include "app/BotKind.hpp"
#include "app/PictureMoment.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace throng {

// The frame times a run steps by, the command line's, a replay's and a window's alike: the
// engine counts at most a third of a second of any frame, and a shorter one than the floor
// would make a run of many frames that moves nothing.
inline constexpr float kMinFrameTime = 0.0001f;
inline constexpr float kMaxFrameTime = 1.0f;

// What the command line asked for.
struct RunOptions {
    bool headless = false;
    std::optional<long long> frames;
    // Stop when this moment has shown (and its frames after); --frames then only bounds the
    // wait, and a picture run takes its picture then.
    std::optional<PictureMoment> until;
    float frameTime = 1.0f / 60.0f;
    std::string scene;
    std::string dataDir;
    // The folder of the game's data files; empty: look for it (app/ContentFolder.hpp).
    std::string contentDir;
    std::uint32_t seed = 0;
    bool seedGiven = false;
    // The window (ignored by headless runs).
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Write a PNG of the last frame (after --frames N, else the first) and exit.
    std::string screenshot;
    // Report the internet as unreachable (offers that need it stay hidden).
    bool offline = false;
    // Share of ad requests that the stand-in ad network fills, 0 to 1 (0: every load fails).
    float adFill = 1.0f;
    // A bot plays the player's crowd through the pointer, and prints each life's result.
    bool autoplay = false;
    // Whole matches the bot plays through the menu and the screens after each (0: one match
    // of --scene, the bot leaving after it).
    int matches = 0;
    // Which bot plays (--bot): the skilled one unless told otherwise.
    BotKind bot = BotKind::Skilled;
    // Write the run as a replay to this file (app/Replay.hpp).
    std::string record;
    // Play this replay back instead of taking input (seed, scene and save file come from it).
    std::string replay;
    // Where the virtual clock starts; unset: the seed's second after the fixed epoch
    // (headless) or the system clock (window).
    std::optional<std::int64_t> clockStart;
    // The frame-rate meter in the top-left corner of every scene.
    bool showFps = false;
    // Draw fewer shadows and particles and coarser distant figures, whatever the settings say.
    bool lowDetail = false;
    // Draw everything (every shadow, smooth edges) even on a software renderer, whatever the
    // settings say.
    bool fullDetail = false;
    // Every log line on standard error too, not only warnings and errors (app/LogRoute.hpp).
    bool verbose = false;
};

struct ParseResult {
    // Set when the run should stop at once with this status (help, version, bad options).
    std::optional<int> exitCode;
    RunOptions options;
};

// Parses argv. Help and version print to standard output; a bad option prints one line and
// the usage to standard error and gives exit code 2.
ParseResult parseCommandLine(int argc, const char* const* argv);

} // namespace throng

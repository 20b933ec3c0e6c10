#pragma once
#include "engine/core/Input.hpp"
#include "engine/core/Math.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace throng {

// A run as a text file a bug report can carry: what the run started from (seed, virtual clock,
// scene, the save file as it was) and every frame time, screen size and input event with the
// frame it belongs to. Played back it reaches the same world, frame by frame.
//
//   throng replay 1
//   seed 9
//   clock 639028224090000000
//   scene Level1
//   autoplay 1
//   matches 0
//   offline 0
//   ad-fill 1
//   save 0a1b...            (the save file's bytes in hex; "save none" when there was none)
//   1 pre frame-time 0.1    (frame 1, fed before the frame runs)
//   1 pre screen 1280 720
//   7 in down 640 300       (fed during frame 7, by the bot at its place among the components)
//   7 in move 650.5 310
//   9 pre key Escape
//   end 1234 hash 0123456789abcdef
//
// Events come in frame order; "pre" ones of a frame before its "in" ones. The end line is
// written when the run ends normally; a recording cut short by a crash still plays back, up to
// its last frame. No line lies more than kMaxFrameGap frames after the one before it (the
// header stands at frame 0): the recorder notes the frame time again when nothing else was
// written for that long, so a replay runs no more frames than its lines account for.
struct Replay {
    struct Step {
        enum class Kind { FrameTime, Screen, Input };
        std::uint64_t frame = 0;
        // Fed during the frame (by the bot) rather than before it (by the window).
        bool inFrame = false;
        Kind kind = Kind::Input;
        float frameTime = 0.0f;
        Vec2 screen{0.0f};
        Input::Event input;
        bool operator==(const Step&) const = default;
    };

    std::uint32_t seed = 0;
    std::int64_t clockStart = 0;
    std::string scene;
    // The bot's object stood among the components (its presses are among the steps).
    bool autoplay = false;
    // The whole matches it was asked to play (0: the one match of the scene).
    int matches = 0;
    bool offline = false;
    // Share of ad requests that load.
    float adFill = 1.0f;
    // The save file's bytes when the run began; none when there was no file.
    std::optional<std::string> saveFile;
    std::vector<Step> steps;
    // From the end line: how many frames the run made and the world hash it reached.
    std::optional<std::uint64_t> endFrame;
    std::optional<std::uint64_t> endHash;

    bool operator==(const Replay&) const = default;
};

inline constexpr std::uint64_t kMaxFrameGap = std::uint64_t{1} << 20;
// The largest replay file read: a window run writes about 10 MiB an hour.
inline constexpr std::size_t kReplayFileCap = std::size_t{64} * 1024 * 1024;

// The header and the end line as text (the steps are streamed by the recorder).
std::string replayHeaderText(const Replay& replay);
std::string replayStepText(const Replay::Step& step);
std::string replayEndText(std::uint64_t frames, std::uint64_t hash);

// The words of the format that the writer and the parser share.
inline constexpr std::string_view kReplayMagic = "throng replay";
inline constexpr int kReplayFormat = 1;
std::string_view replayEventName(Input::Event::Kind kind);
std::optional<Input::Event::Kind> replayEventKind(std::string_view name);

} // namespace throng

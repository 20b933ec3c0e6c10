/*
 * Turns a run into the lines of the replay format: the header block, one line for a step, and the
 * end line. Each function returns finished text ending in a line feed and keeps no state, so
 * writing the parts in that order is up to the caller. The event words come from one table
 * searched in both directions, which keeps writing and reading to the same spelling.
 */
#include "app/Replay.hpp"

#include "app/WorldHash.hpp"
#include "engine/core/FloatText.hpp"

#include <sstream>

namespace throng {

namespace {

using Kind = Input::Event::Kind;

struct KindName {
    Kind kind;
    std::string_view name;
};
// A new event kind needs a row here: without one it is written as "?", which replayEventKind does
// not find, so the parser refuses the line.
constexpr KindName kKindNames[] = {
    {Kind::PointerDown, "down"},   {Kind::PointerMove, "move"}, {Kind::PointerUp, "up"},
    {Kind::PointerHover, "hover"}, {Kind::Key, "key"},
};

std::string hexOf(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // Taken as unsigned char, a byte of 0x80 or more stays positive, so the shift gives an index
    // from 0 to 15; the byte 0x1b becomes "1b".
    for (unsigned char c : bytes) {
        out.push_back(kDigits[c >> 4]);
        out.push_back(kDigits[c & 0xf]);
    }
    return out;
}

} // namespace

std::string_view replayEventName(Kind kind) {
    for (const KindName& k : kKindNames) {
        if (k.kind == kind) {
            return k.name;
        }
    }
    return "?";
}

std::optional<Kind> replayEventKind(std::string_view name) {
    for (const KindName& k : kKindNames) {
        if (k.name == name) {
            return k.kind;
        }
    }
    return std::nullopt;
}

std::string replayHeaderText(const Replay& r) {
    std::ostringstream out;
    // The parser expects these lines in exactly this order. A save file that exists but is empty
    // gives "save " with no digits, which reads back as empty bytes, not as "none".
    out << kReplayMagic << ' ' << kReplayFormat << '\n'
        << "seed " << r.seed << '\n'
        << "clock " << r.clockStart << '\n'
        << "scene" << (r.scene.empty() ? "" : " ") << r.scene << '\n'
        << "autoplay " << (r.autoplay ? 1 : 0) << '\n'
        << "matches " << r.matches << '\n'
        << "offline " << (r.offline ? 1 : 0) << '\n'
        << "ad-fill " << floatText(r.adFill) << '\n'
        << "save " << (r.saveFile ? hexOf(*r.saveFile) : std::string("none")) << '\n';
    return out.str();
}

std::string replayStepText(const Replay::Step& step) {
    std::string line = std::to_string(step.frame) + (step.inFrame ? " in " : " pre ");
    switch (step.kind) {
    case Replay::Step::Kind::FrameTime:
        return line + "frame-time " + floatText(step.frameTime) + '\n';
    case Replay::Step::Kind::Screen:
        return line + "screen " + floatText(step.screen.x) + ' ' + floatText(step.screen.y) + '\n';
    case Replay::Step::Kind::Input:
        break;
    }
    line += replayEventName(step.input.kind);
    switch (step.input.kind) {
    // A release is written without a position, and the parser refuses one after "up".
    case Kind::PointerUp:
        break;
    case Kind::Key:
        line += ' ' + step.input.key;
        break;
    default:
        line += ' ' + floatText(step.input.position.x) + ' ' + floatText(step.input.position.y);
    }
    return line + '\n';
}

std::string replayEndText(std::uint64_t frames, std::uint64_t hash) {
    return "end " + std::to_string(frames) + " hash " + hashText(hash) + '\n';
}

} // namespace throng

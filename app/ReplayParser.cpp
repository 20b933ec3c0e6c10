/*
 * Reads replay text back into a Replay, or gives a message saying why it cannot. The parser makes
 * one forward pass: the magic line with its format number, the header lines in fixed order, then
 * the steps until the text ends. Each stage returns false at the first fault and leaves the reason
 * in error_, which run hands to the caller in place of a replay. Later checks lean on what was
 * read before: an "in" step needs the header's autoplay flag, and frame order and gaps are
 * measured from the last step stored.
 */
#include "app/ReplayParser.hpp"

#include "app/Options.hpp"
#include "engine/core/FileRead.hpp"
#include "engine/core/FloatText.hpp"

#include <charconv>
#include <cmath>
#include <vector>

namespace throng {

namespace {

// Far above any save file (a few hundred bytes); a bigger one is not ours.
constexpr std::size_t kMaxSaveBytes = std::size_t{64} * 1024;
constexpr float kMaxScreen = 16384.0f;

using Kind = Input::Event::Kind;

// Gives -1 for anything but a lower-case hex digit; capitals are refused too, as hexOf never
// writes them.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

std::optional<std::string> bytesOf(std::string_view hex) {
    // The even length is what lets the loop read hex[i + 1] without running past the end. Two
    // digits make one byte, so the cap allows 131072 digits.
    if (hex.size() % 2 != 0 || hex.size() / 2 > kMaxSaveBytes) {
        return std::nullopt;
    }
    std::string out;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = hexDigit(hex[i]);
        const int lo = hexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        // For "1b" this is 1 * 16 + 11 = 27.
        out.push_back(static_cast<char>(hi * 16 + lo));
    }
    return out;
}

// Splits at single spaces; `limit` words at most, the last taking the rest of the line.
std::vector<std::string_view> words(std::string_view line, std::size_t limit = 16) {
    // With a limit of 4, "7 in down 640 300" gives "7", "in", "down" and "640 300". Two spaces in
    // a row give an empty word between them, which the number readers then refuse.
    std::vector<std::string_view> out;
    while (!line.empty() && out.size() + 1 < limit) {
        const std::size_t space = line.find(' ');
        if (space == std::string_view::npos) {
            break;
        }
        out.push_back(line.substr(0, space));
        line.remove_prefix(space + 1);
    }
    // Added even when nothing is left, so the result has at least one word and callers may read
    // w[0] unchecked. "save " gives "save" and an empty word.
    out.push_back(line);
    return out;
}

// True only when the whole text is one number that fits T: "12x" stops early, and 4294967296 is
// out of range for the 32-bit seed.
template <typename T> bool numberOf(std::string_view text, T& out) {
    if (text.empty()) {
        return false;
    }
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool finiteFloat(std::string_view text, float& out) {
    if (text.empty()) {
        return false;
    }
    // The finite check matters to callers that test a range by what lies outside it: a NaN is
    // neither below the minimum nor above the maximum, so it would pass as a frame time.
    const FloatRead read = readFloat(text, out);
    return read.error == std::errc() && read.end == text.data() + text.size() && std::isfinite(out);
}

// Good for one run: the result is moved out of it. It only views the text, which must outlive the
// parser, but the scene and key names are copied into the Replay, so the result does not depend on
// the text afterwards.
class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<Replay> run(std::string& error) {
        if (!magic() || !header() || !steps()) {
            error = error_;
            return std::nullopt;
        }
        return std::move(replay_);
    }

  private:
    bool nextLine(std::string_view& line) {
        if (at_ >= text_.size()) {
            return false;
        }
        std::size_t end = text_.find('\n', at_);
        if (end == std::string_view::npos) {
            end = text_.size();
        }
        line = text_.substr(at_, end - at_);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // When the last line has no line feed this lands one past the size, which is why the test
        // at the top is >= and not ==.
        at_ = end + 1;
        ++lineNumber_;
        return true;
    }

    // A line's frame may lie at most kMaxFrameGap frames after the line before it.
    bool withinReach(std::uint64_t frame) {
        // With no steps yet the header counts as frame 0, so a first step at frame 1048576 passes
        // and one at 1048577 fails. Testing frame > before first keeps the unsigned subtraction
        // from wrapping; a frame that goes backwards passes here and is caught by the callers' own
        // order checks.
        const std::uint64_t before = replay_.steps.empty() ? 0 : replay_.steps.back().frame;
        if (frame > before && frame - before > kMaxFrameGap) {
            return fail("frame " + std::to_string(frame) + " lies more than " +
                        std::to_string(kMaxFrameGap) + " frames after the line before it (frame " +
                        std::to_string(before) + ")");
        }
        return true;
    }

    bool fail(const std::string& why) {
        error_ = "line " + std::to_string(lineNumber_) + ": " + why;
        return false;
    }

    bool magic() {
        std::string_view line;
        if (!nextLine(line) || !line.starts_with(kReplayMagic)) {
            error_ = "not a replay file (it does not begin with \"throng replay\")";
            return false;
        }
        int format = 0;
        // The line needs at least a space and one digit after the magic words, so the index and
        // the substr below stay within it.
        if (line.size() < kReplayMagic.size() + 2 || line[kReplayMagic.size()] != ' ' ||
            !numberOf(line.substr(kReplayMagic.size() + 1), format)) {
            return fail("the format number is missing or unreadable");
        }
        if (format != kReplayFormat) {
            error_ = "replay format " + std::to_string(format) +
                     " is not one this build reads (it reads format " +
                     std::to_string(kReplayFormat) + ")";
            return false;
        }
        return true;
    }

    bool header() {
        static constexpr std::string_view kFields[] = {"seed",    "clock",   "scene",   "autoplay",
                                                       "matches", "offline", "ad-fill", "save"};
        for (std::string_view field : kFields) {
            std::string_view line;
            if (!nextLine(line)) {
                // nextLine counts only lines it found, so this step makes the message name the
                // line where the field should have stood.
                ++lineNumber_;
                return fail("the file ends before its \"" + std::string(field) + "\" line");
            }
            // Two words at most, so the value keeps any further spaces and headerValue judges it
            // whole: a scene name with a space is refused, not cut short.
            const std::vector<std::string_view> w = words(line, 2);
            if (w[0] != field) {
                return fail("expected the \"" + std::string(field) + "\" line");
            }
            const std::string_view value = w.size() > 1 ? w[1] : std::string_view();
            if (!headerValue(field, value)) {
                return fail("unreadable " + std::string(field) + " \"" + std::string(value) + "\"");
            }
        }
        return true;
    }

    bool flag(std::string_view value, bool& out) {
        if (value != "0" && value != "1") {
            return false;
        }
        out = value == "1";
        return true;
    }

    bool headerValue(std::string_view field, std::string_view value) {
        if (field == "seed") {
            return numberOf(value, replay_.seed);
        }
        if (field == "clock") {
            return numberOf(value, replay_.clockStart) && replay_.clockStart >= 0;
        }
        if (field == "scene") {
            replay_.scene = std::string(value);
            return value.find(' ') == std::string_view::npos;
        }
        if (field == "autoplay") {
            return flag(value, replay_.autoplay);
        }
        if (field == "matches") {
            return numberOf(value, replay_.matches) && replay_.matches >= 0;
        }
        if (field == "offline") {
            return flag(value, replay_.offline);
        }
        if (field == "ad-fill") {
            return finiteFloat(value, replay_.adFill) && replay_.adFill >= 0.0f &&
                   replay_.adFill <= 1.0f;
        }
        // The remaining field is "save". The word "none" cannot be mistaken for data, as "n" is
        // not a hex digit, and it leaves saveFile unset; an empty value instead gives a save file
        // of zero bytes.
        if (value == "none") {
            return true;
        }
        replay_.saveFile = bytesOf(value);
        return replay_.saveFile.has_value();
    }

    bool steps() {
        std::string_view line;
        while (nextLine(line)) {
            // A blank line is let through only as the last one. Anywhere before the end line it
            // reaches stepLine, which refuses it for having too few words.
            if (line.empty() && at_ >= text_.size()) {
                break; // the line feed that ends the file
            }
            if (replay_.endFrame) {
                return fail("text after the end line");
            }
            // Step lines begin with a frame number, so this prefix cannot take one of them. If no
            // end line ever comes, the loop still succeeds and endFrame and endHash stay unset.
            if (line.starts_with("end")) {
                if (!endLine(line)) {
                    return false;
                }
                continue;
            }
            if (!stepLine(line)) {
                return false;
            }
        }
        return true;
    }

    bool endLine(std::string_view line) {
        const std::vector<std::string_view> w = words(line);
        std::uint64_t frames = 0;
        std::uint64_t hash = 0;
        // The hash must be exactly 16 hex digits, which always fit 64 bits, so comparing the end
        // pointer is enough to know that all of them were read.
        if (w.size() != 4 || w[0] != "end" || w[2] != "hash" || !numberOf(w[1], frames) ||
            w[3].size() != 16 ||
            std::from_chars(w[3].data(), w[3].data() + w[3].size(), hash, 16).ptr !=
                w[3].data() + w[3].size()) {
            return fail("the end line is not \"end FRAMES hash HEX16\"");
        }
        // The end may share the last step's frame but not come before it. The gap rule applies to
        // the end line too, so it cannot add a long idle stretch.
        if (!replay_.steps.empty() && frames < replay_.steps.back().frame) {
            return fail("the run ends at frame " + std::to_string(frames) +
                        ", before its last event");
        }
        if (!withinReach(frames)) {
            return false;
        }
        replay_.endFrame = frames;
        replay_.endHash = hash;
        return true;
    }

    bool stepLine(std::string_view line) {
        // The fourth word takes the rest of the line, which keeps the arguments together for
        // stepBody.
        const std::vector<std::string_view> w = words(line, 4);
        Replay::Step step;
        // Frame 0 stands for the header, so steps count from 1.
        if (w.size() < 3 || !numberOf(w[0], step.frame) || step.frame == 0) {
            return fail("an event line begins with its frame number (1 or more)");
        }
        if (!withinReach(step.frame)) {
            return false;
        }
        if (w[1] != "pre" && w[1] != "in") {
            return fail("an event is fed \"pre\" or \"in\" its frame, not \"" + std::string(w[1]) +
                        "\"");
        }
        step.inFrame = w[1] == "in";
        if (step.inFrame && !replay_.autoplay) {
            return fail("an \"in\" event needs the bot (autoplay 1) to feed it");
        }
        if (!replay_.steps.empty()) {
            const Replay::Step& last = replay_.steps.back();
            if (step.frame < last.frame) {
                return fail("frame " + std::to_string(step.frame) + " comes after frame " +
                            std::to_string(last.frame));
            }
            // Within one frame the order runs from "pre" to "in": "7 in up" followed by "7 pre key
            // Escape" is refused. Steps that pass keep their order in the file.
            if (step.frame == last.frame && last.inFrame && !step.inFrame) {
                return fail("a \"pre\" event after an \"in\" event of the same frame");
            }
        }
        const std::string_view what = w[2];
        const std::string_view rest = w.size() > 3 ? w[3] : std::string_view();
        if (!stepBody(step, what, rest)) {
            return false;
        }
        replay_.steps.push_back(std::move(step));
        return true;
    }

    bool stepBody(Replay::Step& step, std::string_view what, std::string_view rest) {
        // words would turn an empty rest into one empty word, and "up" could then never see an
        // empty argument list.
        const std::vector<std::string_view> args =
            rest.empty() ? std::vector<std::string_view>{} : words(rest);
        if (what == "frame-time") {
            step.kind = Replay::Step::Kind::FrameTime;
            // Only "pre" lines may carry a frame time or a screen size. The message below spells
            // the limits out as text, so a change to kMinFrameTime or kMaxFrameTime has to be made
            // there as well.
            if (step.inFrame || args.size() != 1 || !finiteFloat(args[0], step.frameTime) ||
                step.frameTime < kMinFrameTime || step.frameTime > kMaxFrameTime) {
                return fail("a frame time is \"pre frame-time SECONDS\", from 0.0001 to 1");
            }
            return true;
        }
        if (what == "screen") {
            step.kind = Replay::Step::Kind::Screen;
            if (step.inFrame || args.size() != 2 || !finiteFloat(args[0], step.screen.x) ||
                !finiteFloat(args[1], step.screen.y) || step.screen.x < 1.0f ||
                step.screen.y < 1.0f || step.screen.x > kMaxScreen || step.screen.y > kMaxScreen) {
                return fail("a screen size is \"pre screen WIDTH HEIGHT\" in pixels");
            }
            return true;
        }
        step.kind = Replay::Step::Kind::Input;
        const std::optional<Kind> kind = replayEventKind(what);
        if (!kind) {
            return fail("unknown event \"" + std::string(what) + "\"");
        }
        step.input.kind = *kind;
        switch (*kind) {
        case Kind::PointerUp:
            if (!args.empty()) {
                return fail("\"up\" takes nothing after it");
            }
            return true;
        case Kind::Key:
            if (rest.empty()) {
                return fail("\"key\" needs the key's name");
            }
            // Taken from rest, not from args, so a key name that contains spaces stays whole.
            step.input.key = std::string(rest);
            return true;
        default:
            // Down, move and hover share this form. The point need only be finite; it is not held
            // to the screen, so negative coordinates are accepted.
            if (args.size() != 2 || !finiteFloat(args[0], step.input.position.x) ||
                !finiteFloat(args[1], step.input.position.y)) {
                return fail("\"" + std::string(what) + "\" needs a screen point X Y");
            }
            return true;
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
    int lineNumber_ = 0;
    std::string error_;
    Replay replay_;
};

} // namespace

std::optional<Replay> parseReplay(std::string_view text, std::string& error) {
    return Parser(text).run(error);
}

std::optional<Replay> readReplayFile(const std::string& path, std::string& error) {
    const FileText read = readFileCapped(path, kReplayFileCap);
    // An unset text means the read failed, and the reader's own reason is passed on. A file that
    // was read but does not parse gets the path put before the parser's message.
    if (!read.text) {
        error = "cannot read the replay: " + read.error;
        return std::nullopt;
    }
    std::optional<Replay> replay = parseReplay(*read.text, error);
    if (!replay) {
        error = "the replay " + path + " is unusable: " + error;
    }
    return replay;
}

} // namespace throng

// The replay's text: what the writer puts down reads back the same, and a file that is not a
// replay, or breaks one of its rules, is refused in one line that names the fault.
#include "app/ReplayParser.hpp"

#include "app/Replay.hpp"

#include <gtest/gtest.h>
#include <string>

namespace throng {
namespace {

// Text and back: every kind of step, floats to the last bit.
TEST(ReplayText, ReadsBackWhatItWrites) {
    Replay r;
    // Above 2147483647, the largest signed 32-bit value, so a seed read as a signed int would not
    // come back.
    r.seed = 4000000000u;
    r.clockStart = 639028224090000000;
    r.scene = "Level3";
    r.autoplay = true;
    r.matches = 3;
    r.offline = true;
    r.adFill = 0.25f;
    // The length is given because a plain C string would end at the zero byte and lose the last
    // one. A raw newline would also break the line-by-line format, so these bytes test that the
    // save is written in an encoded form.
    r.saveFile = std::string("a\n\0\xff", 4);
    using Kind = Input::Event::Kind;
    // Leaves the step's kind at its default, which has to be the one for input events, unlike the
    // two steps below that set theirs.
    auto input = [](std::uint64_t frame, bool in, Kind kind, Vec2 at, std::string key = {}) {
        Replay::Step s;
        s.frame = frame;
        s.inFrame = in;
        s.input = {kind, at, std::move(key)};
        return s;
    };
    Replay::Step frameTime;
    frameTime.frame = 1;
    frameTime.kind = Replay::Step::Kind::FrameTime;
    // A sixtieth has no exact binary form, so the writer must put down enough digits for the
    // reader to find the very same float.
    frameTime.frameTime = 1.0f / 60.0f;
    Replay::Step screen;
    screen.frame = 1;
    screen.kind = Replay::Step::Kind::Screen;
    screen.screen = {2560.0f, 1440.0f};
    // The order follows the parser's own rules: frames never go back, and within a frame the steps
    // outside it come before those inside it, as in frames 1 and 3. The inside steps are allowed
    // only because autoplay is set above. The coordinates run from a tiny negative number to
    // 3.4e38, close to the largest float.
    r.steps = {frameTime,
               screen,
               input(1, false, Kind::PointerHover, {0.1f, 719.99994f}),
               input(1, true, Kind::PointerDown, {640.0f, 360.0f}),
               input(3, false, Kind::Key, {}, "Left Shift"),
               input(3, true, Kind::PointerMove, {-1e-7f, 3.4e38f}),
               input(3, true, Kind::PointerUp, {})};
    // Must not lie before the last step, which is in frame 3, or the parser refuses the text.
    r.endFrame = 9;
    // The top bit is set and all sixteen hex digits differ, so a signed reading or a lost or
    // swapped digit would show.
    r.endHash = 0xfedcba9876543210ull;
    // The text is built piece by piece, header, steps, end, in the order in which the parser takes
    // it.
    std::string text = replayHeaderText(r);
    for (const Replay::Step& step : r.steps) {
        text += replayStepText(step);
    }
    text += replayEndText(*r.endFrame, *r.endHash);
    std::string error;
    const std::optional<Replay> back = parseReplay(text, error);
    ASSERT_TRUE(back) << error << "\n" << text;
    EXPECT_EQ(*back, r) << text;

    // The smallest text that still counts as a replay: a header alone, without save, scene name,
    // steps or end line. r keeps its steps, but only its header is written.
    r.saveFile.reset();
    r.scene.clear();
    const std::optional<Replay> bare = parseReplay(replayHeaderText(r), error);
    ASSERT_TRUE(bare) << error;
    EXPECT_FALSE(bare->saveFile);
    EXPECT_EQ(bare->scene, "");
}

// The label becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The last field is only a piece of the expected message, which leaves the rest of
// the wording free.
struct BrokenReplay {
    const char* label;
    std::string text;
    const char* says;
};

const std::string kHeader =
    "throng replay 1\nseed 9\nclock 5\nscene Level1\nautoplay 1\nmatches 0\n"
    "offline 0\nad-fill 1\nsave none\n";

// GoogleTest finds this by its argument's type and prints the label for a failed case, not the raw
// bytes of the struct. It has to stay in the same namespace as BrokenReplay.
void PrintTo(const BrokenReplay& b, std::ostream* os) {
    *os << b.label;
}

class ReplayRefused : public ::testing::TestWithParam<BrokenReplay> {};

TEST_P(ReplayRefused, WithOneLineThatNamesTheFault) {
    const BrokenReplay& broken = GetParam();
    std::string error;
    EXPECT_FALSE(parseReplay(broken.text, error));
    // An empty message fails here too, so a refusal without a reason does not pass.
    EXPECT_NE(error.find(broken.says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// The parser stops at its first fault, so many texts end right after the bad line and must not be
// blamed for the lines that never follow. The big numbers sit on the edges: 4294967296 is one more
// than a 32-bit seed can hold. 18446744073709551615 still fits 64 bits, so it is read and then
// refused for its distance from frame 3, while one more no longer fits and makes the end line
// itself unreadable.
INSTANTIATE_TEST_SUITE_P(
    Files, ReplayRefused,
    ::testing::Values(
        BrokenReplay{"Empty", "", "not a replay file"},
        BrokenReplay{"LevelFile", "{\"crowds\": []}\n", "not a replay file"},
        BrokenReplay{"Binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "not a replay file"},
        BrokenReplay{"NewerFormat", "throng replay 2\nseed 9\n", "format 2"},
        BrokenReplay{"NoFormat", "throng replay\n", "format number"},
        BrokenReplay{"HeaderCut", "throng replay 1\nseed 9\nclock 5\n", "\"scene\" line"},
        BrokenReplay{
            "HeaderOutOfOrder",
            "throng replay 1\nclock 5\nseed 9\nscene\nautoplay 0\nmatches 0\noffline 0\nad-fill "
            "1\nsave none\n",
            "line 2: expected the \"seed\" line"},
        BrokenReplay{"SeedNotANumber", "throng replay 1\nseed nine\n", "unreadable seed"},
        BrokenReplay{"SeedTooBig", "throng replay 1\nseed 4294967296\n", "unreadable seed"},
        BrokenReplay{"NegativeClock", "throng replay 1\nseed 9\nclock -5\n", "unreadable clock"},
        BrokenReplay{"FlagNotABit",
                     "throng replay 1\nseed 9\nclock 5\nscene Level1\nautoplay yes\n",
                     "unreadable autoplay"},
        BrokenReplay{"AdFillAboveOne",
                     "throng replay 1\nseed 9\nclock 5\nscene\nautoplay 0\nmatches 0\noffline 0\n"
                     "ad-fill 1.5\n",
                     "unreadable ad-fill"},
        BrokenReplay{"SaveOddHex",
                     "throng replay 1\nseed 9\nclock 5\nscene\nautoplay 0\nmatches 0\noffline "
                     "0\nad-fill 1\nsave abc\n",
                     "unreadable save"},
        BrokenReplay{"SaveNotHex",
                     "throng replay 1\nseed 9\nclock 5\nscene\nautoplay 0\nmatches 0\noffline "
                     "0\nad-fill 1\nsave zz\n",
                     "unreadable save"},
        BrokenReplay{"FrameZero", kHeader + "0 pre up\n", "line 10: an event line begins"},
        BrokenReplay{"NoPhase", kHeader + "3 down 1 2\n", "\"pre\" or \"in\""},
        BrokenReplay{"FrameGoesBack", kHeader + "5 pre up\n4 pre up\n",
                     "frame 4 comes after frame 5"},
        BrokenReplay{"PreAfterIn", kHeader + "5 in up\n5 pre up\n", "\"pre\" event after"},
        BrokenReplay{"UnknownEvent", kHeader + "5 pre wheel 1 2\n", "unknown event \"wheel\""},
        BrokenReplay{"PointWithoutY", kHeader + "5 pre down 1\n", "needs a screen point"},
        BrokenReplay{"PointNotFinite", kHeader + "5 pre move nan 2\n", "needs a screen point"},
        BrokenReplay{"UpWithPoint", kHeader + "5 pre up 1 2\n", "takes nothing"},
        BrokenReplay{"KeyWithoutName", kHeader + "5 pre key\n", "needs the key's name"},
        BrokenReplay{"FrameTimeZero", kHeader + "1 pre frame-time 0\n", "frame time"},
        // The command line's floor: below it a run of many frames would move nothing.
        BrokenReplay{"FrameTimeBelowTheFloor", kHeader + "1 pre frame-time 1e-07\n",
                     "from 0.0001 to 1"},
        // Frames no line accounts for: such a replay would never end.
        BrokenReplay{"EndFarBeyondTheLines", kHeader + "end 1000000000000 hash 0000000000000001\n",
                     "frame 1000000000000 lies more than 1048576 frames after"},
        BrokenReplay{"EndAtTheLargestCount",
                     kHeader + "3 pre up\nend 18446744073709551615 hash 0000000000000001\n",
                     "after the line before it (frame 3)"},
        BrokenReplay{"EventFarBeyondTheLast", kHeader + "5 pre up\n1000000000000000000 pre up\n",
                     "frame 1000000000000000000 lies more than"},
        BrokenReplay{"EndPastTheCount",
                     kHeader + "end 18446744073709551616 hash 0000000000000001\n", "the end line"},
        BrokenReplay{"FrameTimeInFrame", kHeader + "1 in frame-time 0.1\n", "frame time"},
        BrokenReplay{"ScreenTooBig", kHeader + "1 pre screen 100000 20\n", "screen size"},
        BrokenReplay{"InWithoutTheBot",
                     "throng replay 1\nseed 9\nclock 5\nscene\nautoplay 0\nmatches 0\noffline "
                     "0\nad-fill 1\nsave none\n"
                     "4 in up\n",
                     "needs the bot"},
        BrokenReplay{"EndBeforeEvents", kHeader + "7 pre up\nend 6 hash 0000000000000001\n",
                     "before its last event"},
        BrokenReplay{"EndHashShort", kHeader + "end 6 hash 12\n", "the end line"},
        BrokenReplay{"TextAfterEnd", kHeader + "end 6 hash 0000000000000001\n7 pre up\n",
                     "after the end line"}),
    [](const ::testing::TestParamInfo<BrokenReplay>& info) { return info.param.label; });

} // namespace
} // namespace throng

/*
 * Feeds argument lists to parseCommandLine and checks the options it filled in or the exit code it
 * asks for: 2 for a refused command line, 0 for help and version. Tests that also check the
 * printed text capture the stream before parsing and fetch it afterwards.
 */
#include "app/Options.hpp"

#include <gtest/gtest.h>

namespace throng {
namespace {

// Puts a program name in front, as the parser expects from argv. The list is taken by value, so
// the caller's own stays as it was. Unlike the argv of main, the array has no null pointer after
// its last entry, so the parser must go by the count.
ParseResult parse(std::vector<const char*> args) {
    args.insert(args.begin(), "throng");
    return parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, ReadsEveryOption) {
    const ParseResult r =
        parse({"--headless", "--frames", "600", "--scene", "Level1", "--data-dir", "/tmp/x",
               "--seed", "12", "--frame-time", "0.02", "--content-dir", "/opt/mod"});
    ASSERT_FALSE(r.exitCode);
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 600);
    EXPECT_EQ(r.options.scene, "Level1");
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.seed, 12u);
    EXPECT_FLOAT_EQ(r.options.frameTime, 0.02f);
    EXPECT_EQ(r.options.contentDir, "/opt/mod");
    // Shows that the default is an empty string, which differs from --content-dir with nothing
    // after it: that is refused.
    EXPECT_EQ(parse({}).options.contentDir, "") << "no folder given: the game looks for one";
}

TEST(CommandLine, BotIsChosenByNameAndOnlyForAutoplay) {
    struct Case {
        std::vector<const char*> args;
        std::optional<BotKind> bot; // none: refused with exit code 2
    };
    // Autoplay alone gives the skilled bot, and other options may stand between --autoplay and
    // --bot. The last three are refused for different reasons: a bot without autoplay, an unknown
    // name, and no name at all.
    const Case cases[] = {
        {{"--autoplay"}, BotKind::Skilled},
        {{"--autoplay", "--bot", "skilled"}, BotKind::Skilled},
        {{"--autoplay", "--bot", "novice"}, BotKind::Novice},
        {{"--autoplay", "--matches", "2", "--bot", "novice"}, BotKind::Novice},
        {{"--bot", "novice"}, std::nullopt},
        {{"--autoplay", "--bot", "expert"}, std::nullopt},
        {{"--autoplay", "--bot"}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::string line = ::testing::PrintToString(c.args);
        ::testing::internal::CaptureStderr();
        const ParseResult r = parse(c.args);
        // Fetched before any check, because a failing ASSERT leaves the test at once and would
        // leave the capture running.
        const std::string err = ::testing::internal::GetCapturedStderr();
        if (c.bot) {
            ASSERT_FALSE(r.exitCode) << line;
            EXPECT_EQ(r.options.bot, *c.bot) << line;
        } else {
            EXPECT_EQ(r.exitCode, 2) << line;
            // Exit code 2 alone could come from some other complaint, so the message has to name
            // the option.
            EXPECT_NE(err.find("--bot"), std::string::npos) << line << ": " << err;
        }
    }
}

TEST(CommandLine, HelpListsEveryOption) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(parse({"--help"}).exitCode, 0);
    const std::string help = ::testing::internal::GetCapturedStdout();
    // Each name only has to occur somewhere in the text, whatever the layout. The list is kept by
    // hand: a new option is covered once it is added here.
    for (const char* option :
         {"--headless", "--frames", "--scene", "--data-dir", "--content-dir", "--seed",
          "--autoplay", "--bot", "--offline", "--screenshot", "--record", "--replay"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

TEST(CommandLine, BadInputExitsWithTwo) {
    // Numbers must be plain decimal and in range. 9223372036854775808 is 2^63, one more than a
    // signed 64-bit count holds, and the twenty nines overflow even an unsigned one. A parser that
    // stopped at the first odd character would take 1e30 as 1 and 0x10 as 0. The zero matches come
    // with --autoplay so that the count is what gets refused, while "wheel+" lacks the number of
    // frames after its plus sign.
    for (auto args : std::vector<std::vector<const char*>>{{"--no-such-option"},
                                                           {"--frames", "many"},
                                                           {"--frames", "-3"},
                                                           {"--frames", "9223372036854775808"},
                                                           {"--frames", "99999999999999999999"},
                                                           {"--frames", "1e30"},
                                                           {"--frames", "0x10"},
                                                           {"--seed"},
                                                           {"--frame-time", "0"},
                                                           {"--content-dir"},
                                                           // A replay brings its own start.
                                                           {"--replay", "r", "--seed", "3"},
                                                           {"--replay", "r", "--scene", "Level2"},
                                                           {"--replay", "r", "--record", "s"},
                                                           {"--replay", "r", "--autoplay"},
                                                           // The bot plays the matches.
                                                           {"--matches", "3"},
                                                           {"--autoplay", "--matches", "0"},
                                                           {"--until", "spin"},
                                                           {"--until", "wheel+"}}) {
        EXPECT_EQ(parse(args).exitCode, 2) << args.front();
    }
    // The largest count accepted is 2^63 - 1, one below the value refused above, which pins the
    // limit from both sides.
    const ParseResult largest = parse({"--frames", "9223372036854775807"});
    ASSERT_FALSE(largest.exitCode);
    EXPECT_EQ(largest.options.frames, 9223372036854775807LL);
    EXPECT_EQ(parse({"--help"}).exitCode, 0);
    EXPECT_EQ(parse({"--version"}).exitCode, 0);
}

TEST(CommandLine, AHeadlessRunNeedsSomethingToEndIt) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(parse({"--headless"}).exitCode, 2);
    // A scene and a seed say how a run starts, not when it stops, so they do not help.
    EXPECT_EQ(parse({"--headless", "--scene", "Level3", "--seed", "4"}).exitCode, 2);
    // Both refusals land in this one capture, so the check below reads the start of the first
    // message.
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(said.starts_with("throng: --headless needs --frames, --autoplay, --replay or "
                                 "--until to end the run\n"))
        << said;
    // Any one of the four is enough to end a headless run, and a run with a window needs none of
    // them.
    for (auto args : std::vector<std::vector<const char*>>{{"--headless", "--frames", "5"},
                                                           {"--headless", "--autoplay"},
                                                           {"--headless", "--replay", "r"},
                                                           {"--headless", "--until", "wheel"},
                                                           // The window ends when it is closed.
                                                           {"--scene", "Level3"}}) {
        EXPECT_FALSE(parse(args).exitCode) << args.back();
    }
}

TEST(WindowOptions, ReadsTheWindowAndScreenshotOptions) {
    const ParseResult r = parse({"--width", "1920", "--height", "1080", "--fullscreen",
                                 "--screenshot", "/tmp/shot.png", "--offline", "--low-detail"});
    ASSERT_FALSE(r.exitCode);
    EXPECT_EQ(r.options.width, 1920);
    EXPECT_EQ(r.options.height, 1080);
    EXPECT_TRUE(r.options.fullscreen);
    EXPECT_EQ(r.options.screenshot, "/tmp/shot.png");
    EXPECT_TRUE(r.options.offline);
    EXPECT_TRUE(r.options.lowDetail);
    // The moment splits at the plus sign: "wheel+30" becomes the wheel and 30 frames after it.
    const ParseResult moment = parse({"--screenshot", "w.png", "--until", "wheel+30"});
    ASSERT_FALSE(moment.exitCode);
    // Stops here if no moment was read, since the next lines look inside it.
    ASSERT_TRUE(moment.options.until);
    EXPECT_EQ(moment.options.until->what, PictureMoment::What::Wheel);
    EXPECT_EQ(moment.options.until->framesAfter, 30);
    const ParseResult plain = parse({});
    EXPECT_FALSE(plain.options.until);
    EXPECT_EQ(plain.options.width, 1280);
    EXPECT_EQ(plain.options.height, 720);
    // Fails if even one of the three switches is on by default.
    EXPECT_FALSE(plain.options.fullscreen || plain.options.offline || plain.options.lowDetail);
}

TEST(WindowOptions, FullDetailIsReadAndCannotBeAskedWithLowDetail) {
    EXPECT_TRUE(parse({"--full-detail"}).options.fullDetail);
    EXPECT_FALSE(parse({}).options.fullDetail);
    ::testing::internal::CaptureStderr();
    // Either switch is accepted alone, so the refusal comes from the pair, and the message has to
    // say that one excludes the other.
    EXPECT_EQ(parse({"--full-detail", "--low-detail"}).exitCode, 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("excludes"), std::string::npos);
}

TEST(WindowOptions, RejectsSizesNoWindowCanHave) {
    // 0 and -5 are numbers but not sizes, "wide" is no number, and --screenshot lacks the file
    // name that should follow it.
    for (auto args : std::vector<std::vector<const char*>>{
             {"--width", "0"}, {"--height", "-5"}, {"--width", "wide"}, {"--screenshot"}}) {
        EXPECT_EQ(parse(args).exitCode, 2) << args.front() << " " << args.back();
    }
}

} // namespace
} // namespace throng

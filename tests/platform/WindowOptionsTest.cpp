/*
 * Checks how the command line sets the window and screenshot options, which defaults hold without
 * them, and that unusable values end with exit code 2.
 */
#include "app/Options.hpp"

#include <gtest/gtest.h>

namespace throng {
namespace {

ParseResult parse(std::vector<const char*> args) {
    // The parser expects the program's name first, as main() receives it, so the tests can list
    // the options alone.
    args.insert(args.begin(), "throng");
    return parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(WindowOptions, ReadsTheWindowAndScreenshotOptions) {
    const ParseResult r = parse({"--width", "1920", "--height", "1080", "--fullscreen",
                                 "--screenshot", "/tmp/shot.png", "--offline"});
    ASSERT_FALSE(r.exitCode);
    EXPECT_EQ(r.options.width, 1920);
    EXPECT_EQ(r.options.height, 1080);
    EXPECT_TRUE(r.options.fullscreen);
    EXPECT_EQ(r.options.screenshot, "/tmp/shot.png");
    EXPECT_TRUE(r.options.offline);
    const ParseResult plain = parse({});
    EXPECT_EQ(plain.options.width, 1280);
    EXPECT_EQ(plain.options.height, 720);
    EXPECT_FALSE(plain.options.fullscreen || plain.options.offline);
}

TEST(WindowOptions, RejectsSizesNoWindowCanHave) {
    // Zero, a negative number, a word in place of a number, and an option whose value is absent.
    for (auto args : std::vector<std::vector<const char*>>{
             {"--width", "0"}, {"--height", "-5"}, {"--width", "wide"}, {"--screenshot"}}) {
        EXPECT_EQ(parse(args).exitCode, 2) << args.front() << " " << args.back();
    }
}

} // namespace
} // namespace throng

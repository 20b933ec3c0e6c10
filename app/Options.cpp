/*
 * Turns the command line into RunOptions, or into an exit status when the program must stop there.
 * parseCommandLine first declares the options, binding them to the fields they fill, then lets
 * CLI11 parse and run the per-option checks, and last settles what depends on several options or
 * on whether one was given at all. Help or version text that was asked for goes to standard
 * output; refusals go to standard error, with the help after them.
 */
#include "app/Options.hpp"

#include "app/ExitStatus.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>
#include <limits>
#include <map>

namespace throng {

namespace {

// Decimal digits up to the largest count the run loop holds: a bigger number must be refused,
// not wrapped or cut down into a run that never ends.
std::string frameCount(const std::string& text) {
    long long n = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, n);
    // Three tests for three kinds of bad text: from_chars reports an error for empty text or a
    // number past the limit, stops early at the x of "12x" or "0x10", and reads "-1" whole, which
    // leaves the sign to the last test.
    if (error != std::errc() || stop != end || n < 0) {
        return "must be a whole number from 0 to " +
               std::to_string(std::numeric_limits<long long>::max());
    }
    return {};
}

// What the parse fills in besides RunOptions: values checked once every option is read, and
// the options whose presence counts.
struct ReadLater {
    // A plain number cannot tell an absent --frames from --frames 0, so the value waits here until
    // the option's count settles it.
    long long frames = 0;
    std::string moment;
    // The CLI::App owns both options, so these pointers are good only while it lives;
    // declareOptions must set them before they are read.
    CLI::Option* framesOption = nullptr;
    CLI::Option* seedOption = nullptr;
};

// The app keeps references to the fields of o and read and writes them during the parse, so both
// must still be alive then. Order matters inside: get_option throws for a name not yet declared,
// so --autoplay comes before the options that need it, and --replay's exclusions come last.
void declareOptions(CLI::App& app, RunOptions& o, ReadLater& read) {
    app.add_flag("--headless", o.headless, "Run without a window: fixed frame time, virtual clock");
    read.framesOption =
        app.add_option("--frames", read.frames, "Stop after N frames")->check(frameCount);
    app.add_option("--frame-time", o.frameTime,
                   "Frame time of a headless or a picture run, in seconds")
        ->check(CLI::Range(kMinFrameTime, kMaxFrameTime));
    app.add_option("--scene", o.scene, "Start the game, then load this scene");
    app.add_option("--data-dir", o.dataDir, "Folder for the save file");
    app.add_option("--content-dir", o.contentDir,
                   "Folder of the game's data files (levels/...); default: beside the "
                   "executable, then the install's share/throng/content")
        ->option_text("DIR");
    read.seedOption = app.add_option(
        "--seed", o.seed, "Start of the virtual clock (headless and picture runs), in seconds");
    app.add_option("--width", o.width,
                   "Window width in pixels (a headless run lays out for this screen too)")
        ->check(CLI::Range(320, 7680));
    app.add_option("--height", o.height,
                   "Window height in pixels (a headless run lays out for this screen too)")
        ->check(CLI::Range(240, 4320));
    app.add_flag("--fullscreen", o.fullscreen, "Start fullscreen (F11 toggles)");
    app.add_option("--screenshot", o.screenshot,
                   "Write a PNG of the frame after --frames N (default 1), or at --until's moment, "
                   "and exit")
        ->check([](const std::string& path) {
            return path.empty() ? std::string("needs a file name") : std::string();
        });
    app.add_option("--until", read.moment,
                   "Stop N frames after MOMENT first shows (one of " + PictureMoment::names() +
                       "); --frames then bounds the wait, a --screenshot is taken then, and a "
                       "run that ends first exits with 3")
        ->option_text("MOMENT[+N]")
        ->check([](const std::string& text) {
            return PictureMoment::parse(text)
                       ? std::string()
                       : "must be one of " + PictureMoment::names() + ", with +N frames or not";
        });
    app.add_flag("--autoplay", o.autoplay,
                 "Let a bot play the crowd; print one result line per life");
    app.add_flag("--show-fps", o.showFps, "Show the frame rate in the top-left corner");
    auto* low =
        app.add_flag("--low-detail", o.lowDetail, "Fewer shadows and particles, for slow machines");
    app.add_flag("--full-detail", o.fullDetail,
                 "Every shadow and smooth edges even on a software renderer (which is drawn "
                 "lighter otherwise)")
        ->excludes(low);
    app.add_flag("--verbose", o.verbose,
                 "Print every log line on standard error, not only warnings and errors");
    auto* offline = app.add_flag("--offline", o.offline, "Run as if the internet were unreachable");
    app.add_option("--matches", o.matches,
                   "With --autoplay: play N whole matches through the menu, the results and "
                   "the reward screens, then print a summary")
        ->check(CLI::PositiveNumber)
        ->needs(app.get_option("--autoplay"));
    // The transformer below swaps the name for its BotKind before the field is written: "novice"
    // becomes BotKind::Novice. An unlisted name is refused.
    const std::map<std::string, BotKind> bots{{"skilled", BotKind::Skilled},
                                              {"novice", BotKind::Novice}};
    app.add_option("--bot", o.bot,
                   "With --autoplay: which bot plays, skilled (sees the whole arena and runs "
                   "from danger) or novice (knows only what the screen shows)")
        ->transform(CLI::CheckedTransformer(bots))
        ->option_text("skilled|novice")
        ->needs(app.get_option("--autoplay"));
    auto* adFill = app.add_option("--ad-fill", o.adFill, "Share of ad requests that load, 0 to 1")
                       ->check(CLI::Range(0.0f, 1.0f));
    auto* record = app.add_option("--record", o.record,
                                  "Write the run (seed, clock, save file, every press) as a replay")
                       ->option_text("FILE");
    auto* replay =
        app.add_option("--replay", o.replay,
                       "Play a recorded run back, headless or in the window, and check that it "
                       "reaches the recorded world")
            ->option_text("FILE");
    // A replay brings its own start; these would contradict it.
    for (CLI::Option* own : {record, read.seedOption, offline, adFill, app.get_option("--scene"),
                             app.get_option("--autoplay"), app.get_option("--data-dir")}) {
        // CLI11 makes an exclusion mutual, so --replay with --seed is refused whichever of the two
        // comes first on the command line.
        replay->excludes(own);
    }
}

} // namespace

ParseResult parseCommandLine(int argc, const char* const* argv) {
    ParseResult result;
    RunOptions& o = result.options;
    CLI::App app{"Throng: lead your crowd, swallow the arena."};
    app.set_version_flag("--version", std::string("throng ") + THRONG_VERSION);
    ReadLater read;
    declareOptions(app, o, read);

    // CLI11 throws for help and version requests too, with types derived from ParseError. Their
    // handlers must stand before the general one, or --help would end as a refusal.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        result.exitCode = kExitDone;
        return result;
    } catch (const CLI::CallForVersion&) {
        std::cout << app.version() << "\n";
        result.exitCode = kExitDone;
        return result;
    } catch (const CLI::ParseError& e) {
        std::cerr << "throng: " << e.what() << "\n" << app.help();
        result.exitCode = kExitRefused;
        return result;
    }
    // With --frames 0 the limit is set, to zero frames, and a headless run stops before its first
    // step. Without the option the field stays empty, which a headless run takes as no limit.
    if (read.framesOption->count() > 0) {
        o.frames = read.frames;
    }
    // Nobody closes a run without a window: something on the command line has to end it.
    if (o.headless && !o.frames && !o.autoplay && o.replay.empty() && read.moment.empty()) {
        std::cerr << "throng: --headless needs --frames, --autoplay, --replay or --until to end "
                     "the run\n"
                  << app.help();
        result.exitCode = kExitRefused;
        return result;
    }
    // Presence is counted, not guessed from the value: a seed typed with the same number as the
    // default still counts as given.
    o.seedGiven = read.seedOption->count() > 0;
    if (!read.moment.empty()) {
        // The option's check has already parsed this same text during app.parse, so a moment that
        // it did not accept never gets this far.
        o.until = PictureMoment::parse(read.moment);
    }
    return result;
}

} // namespace throng

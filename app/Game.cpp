#include "app/Game.hpp"

#include "app/Autoplay.hpp"
#include "app/ContentFolder.hpp"
#include "app/WindowRun.hpp"
#include "app/WorldHash.hpp"
#include "content/Content.hpp"
#include "content/levels/LevelFailure.hpp"
#include "dressing/FPSMeter.hpp"
#include "engine/ads/AdsSdk.hpp"
#include "engine/ads/RateDialog.hpp"
#include "engine/navigation/NavigationWorld.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/DrawDetail.hpp"
#include "engine/ui/UiEvents.hpp"
#include "meta/SaveLoad.hpp"

#include <chrono>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <stdlib.h>
#include <unistd.h>

namespace throng {

namespace {
const std::string kSaveFile = "data.qv";

Engine::Options engineOptions(const RunOptions& run) {
    Engine::Options o;
    o.seed = run.seed;
    const std::int64_t start =
        Clock::kVirtualEpoch + static_cast<std::int64_t>(run.seed) * Clock::kTicksPerSecond;
    if (run.clockStart) {
        o.clock = Clock::virtualAt(*run.clockStart);
    } else {
        // A picture run steps a fixed frame time too: on the virtual clock it shows the same
        // seeded moment every time.
        const bool fixedSteps = run.headless || !run.screenshot.empty();
        o.clock = fixedSteps ? Clock::virtualAt(start) : Clock::system();
    }
    o.dataFolder = DataFolder(run.dataDir.empty() ? DataFolder::defaultPath()
                                                  : std::filesystem::path(run.dataDir));
    return o;
}

std::unique_ptr<ReplayPlayer> loadReplay(const RunOptions& options, std::string& error) {
    if (options.replay.empty()) {
        return nullptr;
    }
    std::optional<Replay> replay = readReplayFile(options.replay, error);
    return replay ? std::make_unique<ReplayPlayer>(std::move(*replay)) : nullptr;
}

// What the run starts from: a replay's own start, or a recorded window run's clock, which
// then moves with game time so that the replay can follow it.
RunOptions startOf(RunOptions options, const ReplayPlayer* player,
                   const std::filesystem::path& scratch) {
    if (player) {
        const Replay& r = player->replay();
        options.seed = r.seed;
        options.seedGiven = true;
        options.clockStart = r.clockStart;
        options.scene = r.scene;
        options.autoplay = r.autoplay;
        options.matches = r.matches;
        options.offline = r.offline;
        options.adFill = r.adFill;
        options.frameTime = player->firstFrameTime();
        options.dataDir = scratch.string();
    } else if (!options.record.empty() && !options.clockStart) {
        options.clockStart = options.headless
                                 ? Clock::kVirtualEpoch + static_cast<std::int64_t>(options.seed) *
                                                              Clock::kTicksPerSecond
                                 : Clock::system().nowTicks();
    }
    return options;
}

std::filesystem::path scratchPath(const RunOptions& options) {
    if (options.replay.empty()) {
        return {};
    }
    // A folder of its own, so replays side by side never share a save file.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "throng-replay-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        return std::filesystem::temp_directory_path() /
               ("throng-replay-" + std::to_string(::getpid()));
    }
    return pattern;
}

std::optional<std::string> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}
} // namespace

Game::ScratchFolder::~ScratchFolder() {
    if (!path_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
}

Game::Game(const RunOptions& options)
    : options_(options), player_(loadReplay(options, replayError_)),
      scratch_(player_ ? scratchPath(options) : std::filesystem::path()),
      logRoute_(LogRoute::defaultFolder(), options.verbose, std::cerr),
      engine_(std::make_unique<Engine>(
          engineOptions(options_ = startOf(options, player_.get(), scratch_.path())))) {
    Engine& e = *engine_;
    e.log().setSink(
        [this](LogLevel level, std::string_view line) { logRoute_.write(level, line); });
    std::string folderError;
    if (!e.dataFolder().ensureExists(&folderError)) {
        e.log().warn("cannot create the data folder " + e.dataFolder().path().string() + ": " +
                     folderError + "; progress will not be saved");
    }
    SaveLoadSystem::SaveLoad::UseFolder(e);
    // The arena's bodies and walkers: physics ticks step the first, frames move the second.
    installPhysics(e);
    installNavigation(e);
    AdsTiming adTiming;
    adTiming.fill = options_.adFill;
    e.addSystem(std::make_unique<AdsSdk>(e, adTiming, options_.seed + 1));
    e.addSystem(std::make_unique<RateDialog>(e));
    // Presses reach the UI first in every run, so the autoplay bot and tests press buttons
    // the way a hand does.
    e.addSystem(std::make_unique<UiEvents>(e));
    if (options_.offline) {
        e.device().setInternetReachable(false);
    }
    // A headless run lays out and steers for the screen it was given, as a window of that
    // size would: a seed found headless shows the same match in the window.
    if (options_.headless) {
        e.setScreenSize(
            Vec2{static_cast<float>(options_.width), static_cast<float>(options_.height)});
    }
    if (player_) {
        // The recording's save file, so the run starts where the recorded one did.
        if (const auto& save = player_->replay().saveFile) {
            std::ofstream(scratch_.path() / kSaveFile, std::ios::binary) << *save;
        }
        e.input().muteLiveFeeds(true);
    }
    std::string error;
    if (const auto folder = findGameContent(options_.contentDir, error)) {
        registerContent(e, *folder);
    } else {
        contentError_ = error;
    }
}

bool Game::start() {
    Engine& e = *engine_;
    if (!replayError_.empty()) {
        e.log().error("throng: " + replayError_);
        return false;
    }
    if (!contentError_.empty()) {
        e.log().error("throng: " + contentError_);
        return false;
    }
    if (!options_.scene.empty() && !e.scenes().has(options_.scene)) {
        e.log().error("throng: unknown scene \"" + options_.scene + "\"");
        return false;
    }
    if (!options_.record.empty() && !startRecording()) {
        return false;
    }
    if (player_) {
        // The recorded run built its first screens at this size, before its first frame.
        if (const std::optional<Vec2> screen = player_->firstScreen()) {
            e.setScreenSize(*screen);
        }
    }
    if (options_.showFps) {
        SceneObject& meter = e.createObject("FPSMeter");
        e.keepAcrossLoads(meter);
        meter.add<FPSMeter>();
    }
    // How finely the window draws: low with the command-line option, else as the settings
    // switch says once the menu has read it from the save file.
    e.addSystem(std::make_unique<DrawDetail>()).forced = options_.lowDetail;
    pause_ = refTo(&addPauseControl(e));
    e.loadSceneNow("Menu");
    if (options_.autoplay) {
        startAutoplay();
    }
    if (!options_.scene.empty() && options_.scene != "Menu") {
        step(options_.frameTime);
        e.loadScene(options_.scene);
    }
    return true;
}

bool Game::startRecording() {
    Engine& e = *engine_;
    Replay header;
    header.seed = options_.seed;
    header.clockStart = e.clock().nowTicks();
    header.scene = options_.scene;
    header.autoplay = options_.autoplay;
    header.matches = options_.matches;
    header.offline = options_.offline;
    header.adFill = options_.adFill;
    // Before the game manager checks the save file: the replay starts from the file as it was.
    header.saveFile = fileBytes(e.dataFolder().resolve(kSaveFile));
    std::string error;
    recorder_ = ReplayRecorder::create(options_.record, header, e.time().frameCount, error);
    if (!recorder_) {
        e.log().error("throng: " + error);
        return false;
    }
    ReplayRecorder* recorder = recorder_.get();
    e.input().setObserver([recorder](const Input::Event& event) { recorder->heard(event); });
    return true;
}

void Game::step(float frameTime) {
    Engine& e = *engine_;
    const std::uint64_t next = e.time().frameCount + 1;
    if (player_) {
        Vec2 screen = e.screenSize();
        frameTime = player_->beginFrame(next, e.input(), screen);
        e.setScreenSize(screen);
    }
    if (recorder_) {
        recorder_->beginFrame(next, frameTime, e.screenSize());
    }
    e.frame(frameTime);
    if (recorder_) {
        recorder_->endFrame();
    }
}

bool Game::running() const {
    if (engine_->quitRequested()) {
        return false;
    }
    return !player_ || engine_->time().frameCount < player_->lastFrame();
}

int Game::finish() {
    Engine& e = *engine_;
    const std::uint64_t frames = e.time().frameCount;
    const std::uint64_t hash = worldHash(e);
    if (recorder_) {
        e.input().setObserver({});
        recorder_->finish(frames, hash);
        recorder_.reset();
    }
    if (!player_) {
        return 0;
    }
    const Replay& r = player_->replay();
    std::cout << "replay: " << frames << " frames hash=" << hashText(hash);
    if (!r.endHash) {
        std::cout << " (the recording was cut short: nothing to compare with)\n";
        return 0;
    }
    if (frames == *r.endFrame && hash == *r.endHash) {
        std::cout << ", as recorded\n";
        return 0;
    }
    std::cout << ", but the recording reached " << *r.endFrame
              << " frames hash=" << hashText(*r.endHash) << "\n";
    return 1;
}

void Game::startAutoplay() {
    Engine& e = *engine_;
    SceneObject& holder = e.createObject("Autoplay");
    e.keepAcrossLoads(holder);
    auto& bot = holder.add<Autoplay>();
    bot.quitAfterMatch = options_.headless;
    bot.matches = options_.matches;
    if (ReplayPlayer* player = player_.get()) {
        bot.recordedPresses = [player, &e] { player->feedInFrame(e.time().frameCount, e.input()); };
    }
    bot.report = [](const std::string& line) { std::cout << line << std::endl; };
    bot_ = refTo(&bot);
}

void Game::runHeadless(long long frames, float frameTime, MomentWatch* moment) {
    for (long long i = 0; i < frames && running() && !LevelFailure::find(*engine_); ++i) {
        step(frameTime);
        if (moment && moment->due(*engine_, i)) {
            break;
        }
    }
}

int runGame(const RunOptions& asked) {
    if (asked.headless && !asked.screenshot.empty()) {
        std::cerr << "throng: --screenshot needs the window; drop --headless\n";
        return 2;
    }
    // Before any window opens: without its content the game has nothing to show.
    RunOptions options = asked;
    std::string error;
    const auto content = findGameContent(asked.contentDir, error);
    if (!content) {
        std::cerr << "throng: " << error << "\n";
        return 1;
    }
    options.contentDir = content->string();
    if (!options.replay.empty() && !readReplayFile(options.replay, error)) {
        std::cerr << "throng: " << error << "\n";
        return 2;
    }
    if (!options.headless) {
        return runWindowed(options);
    }
    Game game(options);
    if (!game.start()) {
        return 2;
    }
    const long long frames = options.frames.value_or(std::numeric_limits<long long>::max());
    const std::uint64_t framesBefore = game.engine().time().frameCount;
    const auto began = std::chrono::steady_clock::now();
    MomentWatch moment(options.until);
    game.runHeadless(frames, options.frameTime, &moment);
    // A level that cannot open ends an unattended run as a failure: nobody sees the menu.
    if (const LevelFailure* failure = LevelFailure::find(game.engine())) {
        game.engine().log().error("throng: " + failure->message);
        return 1;
    }
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - began;
    // What a long unattended run needs to show: how crowded the arena got and what it cost.
    const std::uint64_t ran = game.engine().time().frameCount - framesBefore;
    // Said on standard error, never standard output: that is for result lines.
    std::ostringstream summary;
    summary << "headless run: " << ran << " frames, " << game.engine().findAllWithTag("Food").size()
            << " food figures, " << (ran > 0 ? spent.count() / static_cast<double>(ran) : 0.0)
            << " ms per frame";
    game.logRoute().report(summary.str());
    const int status = game.finish();
    if (moment.active() && !moment.reached()) {
        game.engine().log().error("throng: " + moment.missed(game.engine().time().frameCount));
        return 3;
    }
    // An autoplay run that found nothing to play did not do what it was asked.
    return game.autoplayFoundNothing() ? 1 : status;
}

} // namespace throng

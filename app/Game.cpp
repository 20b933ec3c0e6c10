#include "app/Game.hpp"

#include "app/Autoplay.hpp"
#include "app/ContentFolder.hpp"
#include "app/ExitStatus.hpp"
#include "app/HeadlessRun.hpp"
#include "app/ReplayParser.hpp"
#include "app/WindowRun.hpp"
#include "app/WorldHash.hpp"
#include "content/Content.hpp"
#include "content/levels/LevelFailure.hpp"
#include "dressing/FPSMeter.hpp"
#include "engine/ads/AdsSdk.hpp"
#include "engine/ads/RateDialog.hpp"
#include "engine/core/FileRead.hpp"
#include "engine/navigation/NavigationWorld.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/platform/BrowserStorage.hpp"
#include "engine/scene/DrawDetail.hpp"
#include "engine/ui/UiEvents.hpp"
#include "meta/SaveLoad.hpp"

#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace throng {

namespace {
const std::string kSaveFile = "data.qv";

std::optional<std::filesystem::path> dataFolderOf(const RunOptions& run,
                                                  std::string* why = nullptr) {
    if (!run.dataDir.empty()) {
        return std::filesystem::path(run.dataDir);
    }
    return DataFolder::defaultPath(why);
}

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
    // Without a place for it the run plays on without saving (the game says so once it runs).
    o.dataFolder = DataFolder(dataFolderOf(run).value_or(std::filesystem::path()));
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

constexpr const char* kScratchPrefix = "throng-replay-";

// Scratch folders of replay runs that were killed: a run holds its folder's lock while it
// lives, so a folder of ours whose lock can be taken has nobody left in it. A folder not yet
// locked (a run between making it and locking it) has no lock file and is left alone.
void removeAbandonedScratch(const std::filesystem::path& temporary) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(temporary, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::filesystem::path folder = it->path();
        struct stat info {};
        if (!folder.filename().string().starts_with(kScratchPrefix) ||
            ::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            info.st_uid != ::getuid()) {
            continue;
        }
        DataFolder abandoned(folder);
        std::error_code exists;
        if (std::filesystem::is_regular_file(folder / DataFolder::kLockFile, exists) &&
            abandoned.claim() == DataFolder::Claim::Taken) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
}

// A folder of its own, so replays side by side never share a save file; empty (with `error`)
// when none can be made: a folder of a name anyone could guess is never used instead.
std::filesystem::path scratchPath(std::string& error) {
    std::error_code ec;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(ec);
    if (ec) {
        error = "no folder for temporary files: " + ec.message();
        return {};
    }
    removeAbandonedScratch(temporary);
    std::string pattern = (temporary / (std::string(kScratchPrefix) + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        error = "cannot make a scratch folder for the replay in " + temporary.string() + ": " +
                std::strerror(errno);
        return {};
    }
    return pattern;
}

// One game per folder. In a browser page the folder is the page's IndexedDB, which has no
// locks: the page's own lock tells the first tab from a second, and each change is put back
// there as it is made (engine/platform/BrowserStorage.hpp).
DataFolder::Claim claimFolder(DataFolder& folder, std::string* error) {
#if defined(__EMSCRIPTEN__)
    folder.setAfterWrite(browser::flushSave);
    if (!browser::holdsSaveLock()) {
        return DataFolder::Claim::Busy;
    }
#endif
    return folder.claim(error);
}

std::optional<std::string> fileBytes(const std::filesystem::path& path) {
    FileText read = readFileCapped(path, DataFolder::kReadCap);
    return std::move(read.text);
}
} // namespace

Game::ScratchFolder::~ScratchFolder() {
    if (!path_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
}

Game::Game(const RunOptions& options)
    : options_(options), logRoute_(LogRoute::defaultFolder().value_or(std::filesystem::path()),
                                   options.verbose, std::cerr) {
    // Each of these needs the one before it, so they are made here in that order rather than
    // in the order the members happen to be declared in.
    player_ = loadReplay(options, replayError_);
    if (player_) {
        scratch_.take(scratchPath(replayError_));
    }
    options_ = startOf(options, player_.get(), scratch_.path());
    engine_ = std::make_unique<Engine>(engineOptions(options_));
    Engine& e = *engine_;
    e.log().setSink(
        [this](LogLevel level, std::string_view line) { logRoute_.write(level, line); });
    if (player_ && scratch_.path().empty()) {
        // No scratch folder: the replay does not run, and it never touches the player's own.
        e.dataFolder() = DataFolder();
    } else {
        claimDataFolder();
    }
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
    // How finely the window draws: as the command line says, else as the settings switch says
    // once the menu has read it from the save file, else as the renderer can carry. Made
    // before the window opens, which reads it to choose its smoothed edges.
    auto& detail = e.addSystem(std::make_unique<DrawDetail>());
    detail.forced = options_.lowDetail;
    detail.full = options_.fullDetail;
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
        if (const auto& save = player_->replay().saveFile; save && !scratch_.path().empty()) {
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

void Game::claimDataFolder() {
    Engine& e = *engine_;
    DataFolder& folder = e.dataFolder();
    std::string why;
    if (!dataFolderOf(options_, &why)) {
        e.log().warn("throng: no data folder (" + why + "); progress will not be saved");
        return;
    }
    const std::string where = folder.path().string();
    std::string error;
    if (!folder.ensureExists(&error)) {
        e.log().warn("cannot create the data folder " + where + ": " + error +
                     "; progress will not be saved");
    } else if (const DataFolder::Claim claim = claimFolder(folder, &error);
               claim == DataFolder::Claim::Busy) {
        // One game per folder: this copy plays on what the other saved, and saves nothing.
        e.log().warn("throng: another copy of the game is using the data folder " + where +
                     "; this copy's progress will not be saved");
        folder.stopSaving();
    } else if (claim == DataFolder::Claim::Failed) {
        e.log().warn("throng: " + error + "; a second copy of the game on " + where +
                     " would not be told apart");
    }
    SaveLoadSystem::SaveLoad::UseFolder(e);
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
        return kExitDone;
    }
    const Replay& r = player_->replay();
    std::cout << "replay: " << frames << " frames hash=" << hashText(hash);
    if (!r.endHash) {
        std::cout << " (the recording was cut short: nothing to compare with)\n";
        return kExitDone;
    }
    if (frames == *r.endFrame && hash == *r.endHash) {
        std::cout << ", as recorded\n";
        return kExitDone;
    }
    std::cout << ", but the recording reached " << *r.endFrame
              << " frames hash=" << hashText(*r.endHash) << "\n";
    return kExitFailed;
}

void Game::startAutoplay() {
    Engine& e = *engine_;
    SceneObject& holder = e.createObject("Autoplay");
    e.keepAcrossLoads(holder);
    auto& bot = holder.add<Autoplay>();
    bot.quitAfterMatch = options_.headless;
    bot.matches = options_.matches;
    bot.bot = options_.bot;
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

std::optional<int> prepareRun(RunOptions& options) {
    if (options.headless && !options.screenshot.empty()) {
        std::cerr << "throng: --screenshot needs the window; drop --headless\n";
        return kExitRefused;
    }
    // Before any window opens: without its content the game has nothing to show.
    std::string error;
    const auto content = findGameContent(options.contentDir, error);
    if (!content) {
        std::cerr << "throng: " << error << "\n";
        return kExitFailed;
    }
    options.contentDir = content->string();
    // A folder the system will never make (a name too long, a file in its way) ends the run
    // here; one that is only out of reach today lets the game play on without saving.
    if (const auto folder = dataFolderOf(options); folder && options.replay.empty()) {
        bool refused = false;
        if (!DataFolder(*folder).ensureExists(&error, &refused) && refused) {
            std::cerr << "throng: cannot use the data folder " << folder->string() << ": " << error
                      << "\n";
            return kExitFailed;
        }
    }
    if (!options.replay.empty() && !readReplayFile(options.replay, error)) {
        std::cerr << "throng: " << error << "\n";
        return kExitRefused;
    }
    return std::nullopt;
}

int runGame(const RunOptions& asked) {
    RunOptions options = asked;
    if (const std::optional<int> refused = prepareRun(options)) {
        return *refused;
    }
    if (!options.headless) {
        return runWindowed(options);
    }
    HeadlessRun run(options);
    return runToEnd(run);
}

} // namespace throng

#include "app/Game.hpp"

#include "app/Autoplay.hpp"
#include "app/ContentFolder.hpp"
#include "app/WindowRun.hpp"
#include "content/Content.hpp"
#include "content/levels/LevelFailure.hpp"
#include "engine/ads/AdsSdk.hpp"
#include "engine/ads/RateDialog.hpp"
#include "engine/navigation/NavigationWorld.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/ui/UiEvents.hpp"
#include "meta/SaveLoad.hpp"

#include <chrono>
#include <iostream>
#include <limits>

namespace throng {

namespace {
Engine::Options engineOptions(const RunOptions& run) {
    Engine::Options o;
    o.seed = run.seed;
    const std::int64_t start =
        Clock::kVirtualEpoch + static_cast<std::int64_t>(run.seed) * Clock::kTicksPerSecond;
    o.clock = run.headless ? Clock::virtualAt(start) : Clock::system();
    o.dataFolder = DataFolder(run.dataDir.empty() ? DataFolder::defaultPath()
                                                  : std::filesystem::path(run.dataDir));
    return o;
}
} // namespace

Game::Game(const RunOptions& options)
    : options_(options), engine_(std::make_unique<Engine>(engineOptions(options))) {
    Engine& e = *engine_;
    e.log().setSink([](std::string_view line) { std::cerr << line << "\n"; });
    std::string folderError;
    if (!e.dataFolder().ensureExists(&folderError)) {
        e.log().write("cannot create the data folder " + e.dataFolder().path().string() + ": " +
                      folderError + "; progress will not be saved");
    }
    SaveLoadSystem::SaveLoad::UseFolder(e);
    // The arena's bodies and walkers: physics ticks step the first, frames move the second.
    installPhysics(e);
    installNavigation(e);
    AdsTiming adTiming;
    adTiming.fill = options.adFill;
    e.addSystem(std::make_unique<AdsSdk>(e, adTiming, options.seed + 1));
    e.addSystem(std::make_unique<RateDialog>(e));
    // Presses reach the UI first in every run, so the autoplay bot and tests press buttons
    // the way a hand does.
    e.addSystem(std::make_unique<UiEvents>(e));
    if (options.offline) {
        e.device().setInternetReachable(false);
    }
    std::string error;
    if (const auto folder = findGameContent(options.contentDir, error)) {
        registerContent(e, *folder);
    } else {
        contentError_ = error;
    }
}

bool Game::start() {
    Engine& e = *engine_;
    if (!contentError_.empty()) {
        std::cerr << "throng: " << contentError_ << "\n";
        return false;
    }
    if (!options_.scene.empty() && !e.scenes().has(options_.scene)) {
        std::cerr << "throng: unknown scene \"" << options_.scene << "\"\n";
        return false;
    }
    e.loadSceneNow("Menu");
    if (options_.autoplay) {
        startAutoplay();
    }
    if (!options_.scene.empty() && options_.scene != "Menu") {
        e.frame(options_.frameTime);
        e.loadScene(options_.scene);
    }
    return true;
}

void Game::startAutoplay() {
    Engine& e = *engine_;
    SceneObject& holder = e.createObject("Autoplay");
    e.keepAcrossLoads(holder);
    auto& bot = holder.add<Autoplay>();
    bot.quitAfterMatch = options_.headless;
    bot.report = [](const std::string& line) { std::cout << line << std::endl; };
    bot_ = refTo(&bot);
}

void Game::runHeadless(long long frames, float frameTime) {
    Engine& e = *engine_;
    for (long long i = 0; i < frames && !e.quitRequested() && !LevelFailure::find(e); ++i) {
        e.frame(frameTime);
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
    game.runHeadless(frames, options.frameTime);
    // A level that cannot open ends an unattended run as a failure: nobody sees the menu.
    if (const LevelFailure* failure = LevelFailure::find(game.engine())) {
        std::cerr << "throng: " << failure->message << "\n";
        return 1;
    }
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - began;
    // What a long unattended run needs to show: how crowded the arena got and what it cost.
    const std::uint64_t ran = game.engine().time().frameCount - framesBefore;
    std::cout << "headless run: " << ran << " frames, "
              << game.engine().findAllWithTag("Food").size() << " food figures, "
              << (ran > 0 ? spent.count() / static_cast<double>(ran) : 0.0) << " ms per frame\n";
    // An autoplay run that found nothing to play did not do what it was asked.
    return game.autoplayFoundNothing() ? 1 : 0;
}

} // namespace throng

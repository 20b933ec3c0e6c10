// One frame of the busiest match: the largest arena with every crowd (the player's and each AI
// crowd) at 50 minions and 1,000 food figures walking about. Beside it, in the same iteration,
// the bare engines do the same work on the same bodies and agents: Box2D steps a world holding
// the bodies and fixtures the game's physics holds (same counts, shapes, sensors and
// velocities), and Detour moves the same agents on the same mesh (crowd steering for the crowd
// roots, a path corridor walked along the surface for every food figure, with as many new legs
// per frame as the food plans). The ratio of the two is what the game adds on top of them.
//
// The bare worlds live as long as the game's and follow it: they make and destroy bodies and
// walkers as the game does and put back the bodies that drifted from the game's (all timed,
// the pair search that follows too), and keep their contacts, trees and corridors from one
// iteration to the next. Made afresh for every iteration they would measure a freshly built,
// neatly ordered world the game never has, and a third less Box2D time per step.
//
// An iteration is a tenth of a second of play at 60 frames a second: six frames and five
// physics ticks for the game; five Box2D steps and six Detour updates for the bare engines.
// Both sides are timed in this thread's processor time (ThreadClock.hpp), so that a busy
// machine taking the core away now and then weighs on neither. Between iterations (untimed) every
// crowd is put back to 50 minions, the food back to 1,000 and the clock back to a minute, so every
// iteration measures the same busy arena.
//
// The scaled cases play the same frame with the food, the minions per crowd or the crowds (with
// the food growing alongside, as it does in a bigger match) at two, four and eight times as
// many; more crowds than the level has stand on extra spawn points of the same arena. What
// should hold is the ratio: the game's cost grows with the work as the bare engines' does.
#include "BareEngines.hpp"
#include "Rounds.hpp"
#include "ThreadClock.hpp"
#include "ai/AIController.hpp"
#include "app/Game.hpp"
#include "content/SourceContent.hpp"
#include "content/levels/ArenaParts.hpp"
#include "content/levels/LevelBuilder.hpp"
#include "content/levels/LevelData.hpp"
#include "content/levels/LevelFiles.hpp"
#include "crowd/CrowdModel.hpp"
#include "crowd/GameController.hpp"
#include "engine/core/Engine.hpp"
#include "engine/navigation/NavAgent.hpp"
#include "engine/navigation/NavigationWorld.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "meta/GameManager.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

using namespace throng;
using bench::BareBox2D;
using bench::BareDetour;
using bench::threadSeconds;

constexpr const char* kLevel = "Level9";
constexpr int kLevelNumber = 9;
constexpr int kLevelCrowds = 10;
constexpr std::size_t kMinionsPerCrowd = 50;
constexpr std::size_t kFoodFigures = 1000;
// The crowds' AI looks, taken in turn for the extra spawn points.
constexpr const char* kCrowdLooks[] = {"AIPrefab/Crowd3", "AIPrefab/Crowd4", "AIPrefab/Crowd5"};
// Equal mass levels everywhere: no crowd beats another on both counts, so no band is drained
// away between two top-ups and every iteration sees the same numbers.
constexpr int kCrowdMass = 8;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerIteration = 6;
constexpr int kTicksPerIteration = 5;

double secondsSince(double start) {
    return threadSeconds() - start;
}

// ------------------------------------------------------------------------- the game

// How much the arena holds.
struct Scale {
    int crowds = kLevelCrowds;
    std::size_t minionsPerCrowd = kMinionsPerCrowd;
    std::size_t food = kFoodFigures;
};

// The level's arena with `crowds` spawn points: its own, then more on rings about the middle.
void addScaledArena(Engine& e, const std::string& scene, int crowds) {
    e.scenes().add(scene, [crowds, scene](Engine& engine) {
        std::string error;
        std::optional<LevelData> loaded =
            loadLevelFile(levelFilePath(sourceContentFolder(), kLevelNumber).string(), error);
        if (!loaded) {
            // The figures would measure an empty arena: say so rather than report them.
            std::fprintf(stderr, "bench_match_frame: %s\n", error.c_str());
            std::exit(1);
        }
        LevelData& level = *loaded;
        for (int i = static_cast<int>(level.crowds.size()); i < crowds; ++i) {
            const float angle = static_cast<float>(i) * 2.3999632f; // the golden angle
            const float radius = 9.0f + static_cast<float>(i % 4) * 10.0f;
            level.crowds.push_back(CrowdPointData{
                Vec2{radius * std::cos(angle), radius * std::sin(angle)},
                static_cast<float>((i * 37) % 360), kCrowdLooks[i % std::size(kCrowdLooks)]});
        }
        level.crowds.resize(static_cast<std::size_t>(crowds));
        buildLevel(engine, level, scene);
    });
}

class BusyMatch {
  public:
    explicit BusyMatch(Scale scale = {})
        : scale_(scale), dataDir_(std::filesystem::temp_directory_path() /
                                  ("throng-bench-frame-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dataDir_);
        RunOptions options;
        options.headless = true;
        options.scene = scale.crowds == kLevelCrowds ? std::string(kLevel) : "ScaledArena";
        options.seed = 1;
        options.seedGiven = true;
        options.frameTime = kFrame;
        options.dataDir = dataDir_.string();
        // A full-screen ad holds game time still while frames go on: those frames would be
        // timed as frames of the busy arena, and crowds caught growing go on widening their
        // rings all the while.
        options.adFill = 0.0f;
        game_ = std::make_unique<Game>(options);
        Engine& e = game_->engine();
        e.log().setSink({});
        if (scale.crowds != kLevelCrowds) {
            addScaledArena(e, options.scene, scale.crowds);
        }
        game_->start();
        for (int i = 0; i < 10; ++i) {
            e.frame(kFrame);
        }
        nav_ = e.system<NavigationWorld>();
        physics_ = e.system<PhysicsWorld>();
        if (SceneObject* manager = e.find("GameManager")) {
            manager_ = refTo(manager->get<GameManager>());
        }
        food_ = refTo(e.find("LevelFood"));
        for (SceneObject* root : e.findAllWithTag("GameController")) {
            if (auto* crowd = root->get<CrowdModel>(); crowd && crowd->Circle) {
                if (auto* ring = crowd->Circle->get<CapsuleCollider>()) {
                    rings_.push_back(RingSize{refTo(ring), ring->radius()});
                }
            }
        }
        fillUp();
        // Let the new figures find their places and their first legs.
        for (int i = 0; i < 120; ++i) {
            frame();
            if (i % kFramesPerIteration == 0) {
                fillUp();
            }
        }
        fillUp();
    }
    ~BusyMatch() {
        game_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    Engine& engine() { return game_->engine(); }
    NavigationWorld& navigation() { return *nav_; }
    PhysicsWorld& physics() { return *physics_; }

    // The player holds the pointer on a slowly turning point, so its crowd walks in circles.
    // Out of line, so that an instruction profile tells the game's frames from the rest.
    [[gnu::noinline]] void frame() {
        Engine& e = engine();
        const float angle = static_cast<float>(frames_++) * 0.01f;
        const Vec2 at = e.screenSize() * 0.5f + 150.0f * Vec2{std::cos(angle), std::sin(angle)};
        if (e.input().pointerHeldAnywhere()) {
            e.input().pointerMove(at);
        } else {
            e.input().pointerDown(at);
        }
        e.frame(kFrame);
    }

    // Every crowd back to its 50 minions and the ring it started with (a ring widens with each
    // gain and would in time reach across the arena, eating every food figure put back), the
    // arena back to its 1,000 food figures.
    void fillUp() {
        Engine& e = engine();
        if (manager_) {
            manager_->timeLeft = 60.0f;
        }
        for (const RingSize& r : rings_) {
            if (r.ring) {
                r.ring->setRadius(r.radius);
            }
        }
        for (SceneObject* root : e.findAllWithTag("GameController")) {
            if (auto* ai = root->get<AIController>(); ai && !ai->deadb) {
                ai->mass = kCrowdMass;
                fillCrowd(*root, ai->minions, ai->minion);
            } else if (auto* player = root->get<GameController>(); player && !player->deadb) {
                player->mass = kCrowdMass;
                fillCrowd(*root, player->minions, player->curmob);
            }
        }
        SceneObject* container = food_.get();
        if (!container) {
            return;
        }
        std::size_t standing = 0;
        for (SceneObject* figure : container->children()) {
            standing += figure->destroyPending() ? 0 : 1;
        }
        Random& random = e.random();
        for (; standing < scale_.food; ++standing) {
            const Vec3 at = randomSpot(random);
            if (SceneObject* figure = e.instantiate(Template{kFoodTemplate}, container)) {
                figure->transform().setPosition(at);
            }
        }
    }

    std::size_t crowdCount() { return engine().findAllWithTag("GameController").size(); }
    std::size_t minionCount() { return engine().findAllWithTag("Minion").size(); }
    std::size_t foodCount() { return food_ ? food_->childCount() : 0; }

  private:
    Vec3 randomSpot(Random& random) const {
        for (;;) {
            const Vec3 p{random.range(-45.0f, 45.0f), 0.0f, random.range(-45.0f, 45.0f)};
            if (auto on = nav_->nearestPoint(p); on && distance(*on, p) < 0.3f) {
                return Vec3{on->x, 0.0f, on->z};
            }
        }
    }

    void fillCrowd(SceneObject& root, std::vector<Ref<SceneObject>>& minions,
                   const Template& look) {
        Engine& e = engine();
        std::erase_if(minions, [](const Ref<SceneObject>& m) { return !m || m->destroyPending(); });
        while (minions.size() > scale_.minionsPerCrowd) {
            e.destroy(minions.back().get());
            minions.pop_back();
        }
        SceneObject* container = root.child(1);
        if (!container || !look.valid()) {
            return;
        }
        Random& random = e.random();
        const Vec3 centre = root.transform().position();
        while (minions.size() < scale_.minionsPerCrowd) {
            const Vec3 at =
                centre + Vec3{random.range(-2.5f, 2.5f), 0.0f, random.range(-2.5f, 2.5f)};
            SceneObject* minion = e.instantiate(look, at, root.transform().rotation(), container);
            if (!minion) {
                return;
            }
            e.instantiate(Template{"MiniCircle"}, minion);
            minions.push_back(minion->ref());
        }
    }

    struct RingSize {
        Ref<CapsuleCollider> ring;
        float radius = 0.0f;
    };

    Scale scale_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Game> game_;
    NavigationWorld* nav_ = nullptr;
    PhysicsWorld* physics_ = nullptr;
    Ref<GameManager> manager_;
    Ref<SceneObject> food_;
    std::vector<RingSize> rings_;
    long long frames_ = 0;
};

// ------------------------------------------------------------------------- the benchmark

// The sums over the timed iterations.
struct FrameTally {
    double gameSeconds = 0.0, box2dSeconds = 0.0, detourSeconds = 0.0;
    double touching = 0.0, bareTouching = 0.0;
};

// One timed iteration: the game's frames, then the bare engines' steps and updates. Out of
// line, so that an instruction profile can be told to count these and not the setting up.
[[gnu::noinline]] void timedIteration(benchmark::State& state, BusyMatch& match, BareBox2D& box2d,
                                      BareDetour& detour, FrameTally& tally) {
    double start = threadSeconds();
    for (int i = 0; i < kFramesPerIteration; ++i) {
        match.frame();
    }
    const double game = secondsSince(start);
    tally.gameSeconds += game;
    state.SetIterationTime(game / kFramesPerIteration);
    tally.touching += static_cast<double>(match.physics().contactCount());

    box2d.follow(match.engine());
    detour.follow(match.engine());
    start = threadSeconds();
    box2d.applyChanges();
    for (int i = 0; i < kTicksPerIteration; ++i) {
        box2d.step();
    }
    tally.box2dSeconds += secondsSince(start);
    tally.bareTouching += box2d.touchingCount();
    start = threadSeconds();
    detour.applyChanges();
    for (int i = 0; i < kFramesPerIteration; ++i) {
        detour.update(kFrame);
    }
    tally.detourSeconds += secondsSince(start);
    match.fillUp();
}

void measureFrames(benchmark::State& state, Scale scale) {
    BusyMatch match(scale);
    BareBox2D box2d;
    BareDetour detour(match.engine(), match.navigation(), collectNavGeometry(match.engine()));
    // The bare worlds take in the whole arena once before the count begins.
    box2d.follow(match.engine());
    box2d.applyChanges();
    box2d.step();
    detour.follow(match.engine());
    detour.applyChanges();
    FrameTally tally;
    for (auto _ : state) {
        timedIteration(state, match, box2d, detour, tally);
    }
    const double gameSeconds = tally.gameSeconds, box2dSeconds = tally.box2dSeconds,
                 detourSeconds = tally.detourSeconds;
    const double touching = tally.touching, bareTouching = tally.bareTouching;
    const double iterations = static_cast<double>(state.iterations());
    const double bare = (box2dSeconds + detourSeconds) / iterations / kFramesPerIteration;
    const double game = gameSeconds / iterations / kFramesPerIteration;
    state.counters["crowds"] = static_cast<double>(match.crowdCount());
    state.counters["minions"] = static_cast<double>(match.minionCount());
    state.counters["food"] = static_cast<double>(match.foodCount());
    state.counters["bodies"] = static_cast<double>(match.physics().bodyCount());
    state.counters["bare_bodies"] = box2d.bodyCount();
    // Bodies of the bare world put back where the game's stand, per iteration: a few hundred.
    // The game's own world places about two thirds as many anew (the minions a turning crowd
    // swings round); the rest drifted by pushes that came out otherwise.
    state.counters["bare_moved"] = static_cast<double>(box2d.moved()) / iterations;
    state.counters["touching"] = touching / iterations;
    state.counters["bare_touching"] = bareTouching / iterations;
    state.counters["agents"] = static_cast<double>(match.navigation().agentCount());
    state.counters["bare_agents"] = static_cast<double>(detour.agentCount());
    state.counters["box2d_ms_step"] = box2dSeconds / iterations / kTicksPerIteration * 1e3;
    state.counters["detour_ms_update"] = detourSeconds / iterations / kFramesPerIteration * 1e3;
    state.counters["bare_ms_frame"] = bare * 1e3;
    state.counters["game_ms_frame"] = game * 1e3;
    state.counters["ratio"] = game / bare;
}

void BM_BusiestMatchFrame(benchmark::State& state) {
    measureFrames(state, Scale{});
}

// Arguments: what grows (0 food, 1 minions per crowd, 2 crowds and food together) and by how
// many times.
void BM_ScaledMatchFrame(benchmark::State& state) {
    const auto times = static_cast<std::size_t>(state.range(1));
    Scale scale;
    switch (state.range(0)) {
    case 0:
        scale.food *= times;
        state.SetLabel("food x" + std::to_string(times));
        break;
    case 1:
        scale.minionsPerCrowd *= times;
        state.SetLabel("minions per crowd x" + std::to_string(times));
        break;
    default:
        scale.crowds *= static_cast<int>(times);
        scale.food *= times;
        state.SetLabel("crowds and food x" + std::to_string(times));
        break;
    }
    measureFrames(state, scale);
}

} // namespace

BENCHMARK(BM_BusiestMatchFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", throng::bench::leastOf);
// Two seconds of timed frames: the biggest cases take a tenth of a second a frame, and half a
// second would be a few dozen frames.
BENCHMARK(BM_ScaledMatchFrame)
    ->ArgsProduct({{0, 1, 2}, {1, 2, 4, 8}})
    ->MinTime(2.0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", throng::bench::leastOf);

BENCHMARK_MAIN();

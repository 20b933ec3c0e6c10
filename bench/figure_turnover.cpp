// Figures coming and going in a full arena, as the engine's object lists see them: each
// iteration some food figures are eaten and some minions lost (destroyed), as many new ones
// made, and the frame that takes the destruction in is run. The arena holds 10 crowds of 50
// minions and 1,000 food figures, or 40 crowds and 4,000 food, with their tags, parents and
// components: what a figure costs should not grow with how much else the arena holds. The
// figures carry stand-in components, so the physics and navigation backends (with their own
// benchmarks) are left out.
#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

using namespace throng;

constexpr int kMinionsPerCrowd = 50;
constexpr int kFoodPerCrowd = 100;
// Figures lost and made again per iteration, half of them food and half minions.
constexpr int kTurnover = 20;

// Stand-ins for a figure's body, collider and steering: components without per-frame hooks.
class Part : public Component {};
class OtherPart : public Component {};

class Arena {
  public:
    explicit Arena(int crowds) {
        food_ = &engine_.createObject("LevelFood");
        for (int c = 0; c < crowds; ++c) {
            SceneObject& root = engine_.createObject("Crowd" + std::to_string(c));
            root.setTag("GameController");
            root.add<Part>();
            root.transform().setPosition(spot());
            SceneObject& leader = engine_.createObject("Leader", &root);
            leader.add<OtherPart>();
            crowds_.push_back(&engine_.createObject("Minions", &root));
            for (int m = 0; m < kMinionsPerCrowd; ++m) {
                minions_.push_back(makeMinion(*crowds_.back()));
            }
        }
        for (int f = 0; f < kFoodPerCrowd * crowds; ++f) {
            foodFigures_.push_back(makeFood());
        }
        engine_.frame(0.0f);
    }

    // Loses and makes kTurnover figures, then runs the frame that destroys the lost ones.
    void turnOver() {
        Random& random = engine_.random();
        for (int i = 0; i < kTurnover / 2; ++i) {
            replace(foodFigures_, random, [this] { return makeFood(); });
            SceneObject* crowd = crowds_[static_cast<std::size_t>(
                random.range(0, static_cast<int>(crowds_.size())))];
            replace(minions_, random, [this, crowd] { return makeMinion(*crowd); });
        }
        engine_.frame(0.0f);
    }

    std::size_t objectCount() const { return engine_.objectCount(); }

  private:
    template <class Make>
    void replace(std::vector<Ref<SceneObject>>& figures, Random& random, Make make) {
        const auto at = static_cast<std::size_t>(random.range(0, static_cast<int>(figures.size())));
        engine_.destroy(figures[at].get());
        figures[at] = make();
    }

    Vec3 spot() {
        Random& random = engine_.random();
        return Vec3{random.range(-45.0f, 45.0f), 0.0f, random.range(-45.0f, 45.0f)};
    }

    // A minion: its body and collider on the root, a ring and a figure below.
    Ref<SceneObject> makeMinion(SceneObject& crowd) {
        SceneObject& minion = engine_.createObject("Minion", &crowd);
        minion.setTag("Minion");
        minion.transform().setPosition(crowd.transform().position() + spot() * 0.05f);
        minion.add<Part>();
        minion.add<OtherPart>();
        engine_.createObject("MiniCircle", &minion).add<OtherPart>();
        engine_.createObject("Body", &minion);
        return minion.ref();
    }

    Ref<SceneObject> makeFood() {
        SceneObject& food = engine_.createObject("Food", food_);
        food.setTag("Food");
        food.transform().setPosition(spot());
        food.add<Part>();
        food.add<OtherPart>();
        engine_.createObject("Body", &food);
        return food.ref();
    }

    Engine engine_;
    SceneObject* food_ = nullptr;
    std::vector<SceneObject*> crowds_;
    std::vector<Ref<SceneObject>> minions_;
    std::vector<Ref<SceneObject>> foodFigures_;
};

void BM_FigureTurnover(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)));
    for (int i = 0; i < 50; ++i) {
        arena.turnOver();
    }
    for (auto _ : state) {
        arena.turnOver();
    }
    state.counters["objects"] = static_cast<double>(arena.objectCount());
    state.counters["us_per_figure"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTurnover * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_FigureTurnover)->ArgName("crowds")->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

// One physics tick of a crowded arena: 5,000 moving circle bodies (food figures and minions)
// and 500 trigger rings lying over them, velocities set every tick as the game does.
#include "engine/core/Engine.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

using namespace throng;

// Counts what a ring hears, so that delivery is part of the cost.
class Tally : public Component {
  public:
    long long* events = nullptr;
    void onTriggerEnter(Collider&) override { ++*events; }
    void onTriggerStay(Collider&) override { ++*events; }
    void onTriggerExit(Collider&) override { ++*events; }
};

struct Arena {
    Engine engine;
    PhysicsWorld& physics = installPhysics(engine);
    std::vector<Rigidbody*> bodies;
    std::vector<Vec3> headings;
    long long events = 0;
    float half;

    Arena(int bodyCount, int triggerCount) : half(std::sqrt(static_cast<float>(bodyCount)) * 0.6f) {
        Random& random = engine.random();
        for (int i = 0; i < bodyCount; ++i) {
            SceneObject& o = engine.createObject("food");
            o.transform().setPosition(
                Vec3{random.range(-half, half), 0.0f, random.range(-half, half)});
            auto& shape = o.add<SphereCollider>();
            shape.setRadius(0.25f);
            bodies.push_back(&o.add<Rigidbody>());
            const float a = random.range(0.0f, 6.2831853f);
            headings.push_back(Vec3{std::cos(a), 0.0f, std::sin(a)});
        }
        for (int i = 0; i < triggerCount; ++i) {
            SceneObject& o = engine.createObject("ring");
            o.transform().setPosition(
                Vec3{random.range(-half, half), 0.0f, random.range(-half, half)});
            auto& ring = o.add<CapsuleCollider>();
            ring.setRadius(1.5f);
            ring.setTrigger(true);
            o.add<Tally>().events = &events;
        }
        engine.frame(0.0f); // start-up, no tick
        for (int i = 0; i < 50; ++i) {
            tick(); // settle the first overlaps
        }
    }

    void tick() {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const Vec3 p = bodies[i]->transform().position();
            Vec3& h = headings[i];
            if (std::abs(p.x) > half) {
                h.x = p.x > 0.0f ? -std::abs(h.x) : std::abs(h.x);
            }
            if (std::abs(p.z) > half) {
                h.z = p.z > 0.0f ? -std::abs(h.z) : std::abs(h.z);
            }
            bodies[i]->setVelocity(h);
        }
        physics.physicsStep(Time::kPhysicsTick);
    }
};

void BM_PhysicsTick(benchmark::State& state) {
    const int bodyCount = static_cast<int>(state.range(0));
    const int triggerCount = static_cast<int>(state.range(1));
    Arena arena(bodyCount, triggerCount);
    const long long before = arena.events;
    for (auto _ : state) {
        arena.tick();
    }
    const double ticks = static_cast<double>(state.iterations());
    state.counters["bodies"] = static_cast<double>(arena.physics.bodyCount());
    state.counters["contacts"] = static_cast<double>(arena.physics.contactCount());
    state.counters["events/tick"] = static_cast<double>(arena.events - before) / ticks;
    // Time per body per tick, over the moving bodies and the rings together.
    state.counters["per_body"] =
        benchmark::Counter(ticks * (bodyCount + triggerCount),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_PhysicsTick)
    ->Args({5000, 500})
    ->Args({2500, 250})
    ->Args({10000, 1000})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// One physics tick of a crowded arena: 5,000 moving circle bodies (food figures and minions)
// and 500 trigger rings lying over them, velocities set every tick as the game does. Beside it,
// in the same iteration, bare Box2D does the same work by hand: it steps a world made of the
// same bodies and fixtures with the same velocities, reads every moving body's place and
// velocity back, and tells each ring of every circle that comes into it, stays in it and
// leaves it, as the game's rings hear. The ratio of the two is what the game's physics layer
// adds; `events/tick` and `bare_events/tick` show that both hear the same.
#include "Rounds.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <chrono>
#include <cmath>
#include <memory>
#include <utility>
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

// The arena's bodies as Box2D holds them: a dynamic body per moving circle, and a body of its
// own, never asleep, for every ring's sensor. Each step takes the velocities the game's bodies
// were given for the same tick; after it, the places and velocities are read back and the
// rings hear their enters and exits (from Box2D's listener) and their stays (from the contacts
// that still touch), one count each, as the game's rings do.
class BareWorld : public b2ContactListener {
  public:
    explicit BareWorld(const Arena& arena) {
        world_.SetContinuousPhysics(false);
        world_.SetContactListener(this);
        for (SceneObject* object : arena.engine.allObjects()) {
            const bool moving = object->get<Rigidbody>() != nullptr;
            const Vec3 p = object->transform().position();
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(p.x, p.z);
            def.fixedRotation = true;
            def.gravityScale = 0.0f;
            b2Body* body = world_.CreateBody(&def);
            b2CircleShape circle;
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.density = 1.0f;
            fixture.friction = 0.0f;
            if (moving) {
                circle.m_radius = object->get<SphereCollider>()->radius();
                moving_.push_back(body);
            } else {
                circle.m_radius = object->get<CapsuleCollider>()->radius();
                fixture.isSensor = true;
                body->SetSleepingAllowed(false);
            }
            body->CreateFixture(&fixture);
        }
        places_.resize(moving_.size());
        velocities_.resize(moving_.size());
    }
    ~BareWorld() override { world_.SetContactListener(nullptr); }
    BareWorld(const BareWorld&) = delete;
    BareWorld& operator=(const BareWorld&) = delete;

    void tick(const Arena& arena) {
        for (std::size_t i = 0; i < moving_.size(); ++i) {
            const Vec3 v = arena.bodies[i]->velocity();
            moving_[i]->SetLinearVelocity(b2Vec2(v.x, v.z));
        }
        changes_.clear();
        world_.Step(Time::kPhysicsTick, 8, 3);
        for (std::size_t i = 0; i < moving_.size(); ++i) {
            places_[i] = moving_[i]->GetPosition();
            velocities_[i] = moving_[i]->GetLinearVelocity();
        }
        for (const auto& [a, b] : changes_) {
            hear(a, b);
        }
        for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
            if (c->IsTouching()) {
                hear(c->GetFixtureA(), c->GetFixtureB());
            }
        }
    }

    long long events = 0;

  private:
    void BeginContact(b2Contact* contact) override { note(contact); }
    void EndContact(b2Contact* contact) override { note(contact); }
    // Each ring in the pair hears it; two overlapping rings hear each other.
    void hear(const b2Fixture* a, const b2Fixture* b) {
        events += (a->IsSensor() ? 1 : 0) + (b->IsSensor() ? 1 : 0);
    }
    void note(b2Contact* contact) {
        if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) {
            changes_.emplace_back(contact->GetFixtureA(), contact->GetFixtureB());
        }
    }

    b2World world_{b2Vec2(0.0f, 0.0f)};
    std::vector<b2Body*> moving_;
    std::vector<b2Vec2> places_;
    std::vector<b2Vec2> velocities_;
    // The sensor pairs that began or ended touching in the step, to be told after it.
    std::vector<std::pair<b2Fixture*, b2Fixture*>> changes_;
};

double secondsOf(const std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The timed ticks, kept out of line so that a profile tells them from the settling ones and the
// game's from the bare.
[[gnu::noinline]] void timedGameTick(Arena& arena) {
    arena.tick();
}

[[gnu::noinline]] void timedBareTick(BareWorld& bare, const Arena& arena) {
    bare.tick(arena);
}

void BM_PhysicsTick(benchmark::State& state) {
    const int bodyCount = static_cast<int>(state.range(0));
    const int triggerCount = static_cast<int>(state.range(1));
    Arena arena(bodyCount, triggerCount);
    BareWorld bare(arena);
    for (int i = 0; i < 50; ++i) {
        bare.tick(arena); // the same settling
    }
    const long long before = arena.events;
    const long long bareBefore = bare.events;
    double gameSeconds = 0.0, bareSeconds = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        timedGameTick(arena);
        const double game = secondsOf(start);
        gameSeconds += game;
        state.SetIterationTime(game);
        start = std::chrono::steady_clock::now();
        timedBareTick(bare, arena);
        bareSeconds += secondsOf(start);
    }
    const double ticks = static_cast<double>(state.iterations());
    state.counters["game_ms_tick"] = gameSeconds / ticks * 1e3;
    state.counters["bare_ms_tick"] = bareSeconds / ticks * 1e3;
    state.counters["ratio"] = gameSeconds / bareSeconds;
    state.counters["bodies"] = static_cast<double>(arena.physics.bodyCount());
    state.counters["contacts"] = static_cast<double>(arena.physics.contactCount());
    state.counters["events/tick"] = static_cast<double>(arena.events - before) / ticks;
    state.counters["bare_events/tick"] = static_cast<double>(bare.events - bareBefore) / ticks;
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
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", throng::bench::leastOf);
// A set number of ticks: the same world tick for tick on every run, for counting instructions
// under a profiler, where the timed runs would stop after a varying number.
BENCHMARK(BM_PhysicsTick)
    ->Args({5000, 500})
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", throng::bench::leastOf);

BENCHMARK_MAIN();

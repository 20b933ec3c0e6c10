// One navigation update of a full arena: 1,000 food figures (simple steering; each carried by
// its rigid body, or walking by itself) and 10 crowd roots (crowd steering), on a level-sized
// floor with obstacles. A tenth of a hundredth of the food starts a new leg each frame, as the
// wandering does (legs of 100 frames).
#include "engine/core/Engine.hpp"
#include "engine/navigation/NavAgent.hpp"
#include "engine/navigation/NavigationWorld.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Ground.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace throng;

constexpr float kHalf = 20.0f;
constexpr float kFrame = 1.0f / 60.0f;

// The engine is declared first because members are built in order and both world references are
// made from it. The vectors hold plain pointers to components on the engine's objects, so they
// hold good only while those objects live.
struct Arena {
    Engine engine;
    PhysicsWorld& physics = installPhysics(engine);
    NavigationWorld& navigation = installNavigation(engine);
    std::vector<NavAgent*> food;
    std::vector<NavAgent*> crowds;
    std::vector<Rigidbody*> foodBodies;
    std::size_t nextLeg = 0;

    Arena(int foodCount, int crowdCount, bool carriedByBody) {
        engine.scenes().add("Level", [](Engine& e) {
            e.createObject("floor").add<Ground>().halfExtents = Vec2{kHalf, kHalf};
            const Vec3 obstacles[] = {{0, 0, 0},    {-8, 0, 0},   {8, 0, 0},
                                      {0, 0, -8},   {0, 0, 8},    {-14, 0, -14},
                                      {14, 0, -14}, {-14, 0, 14}, {14, 0, 14}};
            for (const Vec3& at : obstacles) {
                SceneObject& o = e.createObject("rock");
                o.transform().setPosition(at + Vec3{0.0f, 0.5f, 0.0f});
                o.add<BoxCollider>().size = Vec3{2.0f, 1.0f, 2.0f};
            }
        });
        // Has to come before the first call of spot(), which asks the navigation mesh of this
        // level where a figure can stand.
        engine.loadSceneNow("Level");
        Random& random = engine.random();
        // Draws points at least one unit inside the floor's edge, x and z from -19 to 19, until
        // one lies on the mesh. It has no limit on tries, so a level without a mesh would hang
        // here.
        auto spot = [&] {
            for (;;) {
                const Vec3 p{random.range(-kHalf + 1, kHalf - 1), 0.0f,
                             random.range(-kHalf + 1, kHalf - 1)};
                if (navigation.isOnNavMesh(p)) {
                    return p;
                }
            }
        };
        for (int i = 0; i < foodCount; ++i) {
            SceneObject& o = engine.createObject("food");
            o.transform().setPosition(spot());
            if (carriedByBody) {
                foodBodies.push_back(&o.add<Rigidbody>());
            }
            NavAgent& agent = o.add<NavAgent>();
            agent.steering = NavAgent::Steering::Simple;
            agent.speed = 1.0f;
            food.push_back(&agent);
        }
        for (int i = 0; i < crowdCount; ++i) {
            SceneObject& o = engine.createObject("crowd");
            o.transform().setPosition(spot());
            o.add<Rigidbody>().setKinematic(true);
            NavAgent& agent = o.add<NavAgent>();
            agent.steering = NavAgent::Steering::Crowd;
            agent.speed = 4.0f;
            crowds.push_back(&agent);
        }
        // Without a first leg here, the last of 1,000 figures would wait about 91 frames for its
        // turn in update().
        for (NavAgent* agent : food) {
            newLeg(*agent);
        }
        for (NavAgent* agent : crowds) {
            agent->setDestination(spot());
        }
    }

    // The new leg is measured from where the transform stands. In the carried case update() moves
    // that transform directly, so the agent is warped there first. The target lies up to 5 units
    // away on each axis and, unlike a spot() point, is not tested against the mesh.
    void newLeg(NavAgent& agent) {
        Random& random = engine.random();
        const Vec3 here = agent.transform().position();
        agent.warp(here);
        agent.setDestination(here +
                             Vec3{random.range(-5.0f, 5.0f), 0.0f, random.range(-5.0f, 5.0f)});
    }

    // The frame's game-side work (new legs, body pushes) and the navigation update.
    void update() {
        // Takes turns through the food: 1,000 figures give 1000 / 100 + 1 = 11 new legs a frame.
        // At least one leg always starts, so update() needs a non-empty food list, both for the
        // index and for the remainder.
        for (std::size_t i = 0; i < food.size() / 100 + 1; ++i) {
            newLeg(*food[nextLeg]);
            nextLeg = (nextLeg + 1) % food.size();
        }
        for (Rigidbody* body : foodBodies) {
            // A body drifting a little, as the wandering pushes it.
            Transform& t = body->transform();
            // At 60 frames a second this is 0.6 units a second along x and 0.3 along z. The list
            // is empty when the food walks by itself.
            t.setPosition(t.position() + Vec3{0.01f, 0.0f, 0.005f});
        }
        navigation.afterFrameTicks(kFrame);
    }
};

void BM_NavigationUpdate(benchmark::State& state) {
    const int foodCount = static_cast<int>(state.range(0));
    const int crowdCount = static_cast<int>(state.range(1));
    const bool carried = state.range(2) != 0;
    Arena arena(foodCount, crowdCount, carried);
    // One second of play before timing starts, in which 660 new legs begin with 1,000 figures.
    for (int i = 0; i < 60; ++i) {
        arena.update();
    }
    for (auto _ : state) {
        arena.update();
    }
    state.SetLabel(carried ? "food carried by its body" : "food walking by itself");
    state.counters["agents"] = static_cast<double>(arena.navigation.agentCount());
    state.counters["polygons"] = static_cast<double>(arena.navigation.polygonCount());
    // Inverted rate: time divided by agents updated. An update of 1,010 microseconds over 1,010
    // agents shows as one microsecond each.
    state.counters["per_agent"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * (foodCount + crowdCount),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Only the crowd roots, to show what crowd steering costs on its own.
void BM_CrowdSteeringOnly(benchmark::State& state) {
    const int crowdCount = static_cast<int>(state.range(0));
    // With no food, the loop below calls the navigation directly instead of update(), which needs
    // a figure to send on a new leg.
    Arena arena(0, crowdCount, false);
    for (auto _ : state) {
        arena.navigation.afterFrameTicks(kFrame);
    }
    state.counters["per_agent"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * crowdCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

// The rows differ only in the third argument, so their gap is the cost of carrying by bodies,
// pushes included.
BENCHMARK(BM_NavigationUpdate)
    ->Args({1000, 10, 1})
    ->Args({1000, 10, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdSteeringOnly)->Arg(10)->Arg(60)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

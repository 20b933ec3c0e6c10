// One frame of the busiest match: the largest arena with every crowd (the player's and each AI
// crowd) at 50 minions and 1,000 food figures walking about. Beside it, in the same iteration,
// the bare engines do the same work on the same bodies and agents: Box2D steps a world holding
// the bodies and fixtures the game's physics holds (same counts, shapes, sensors and
// velocities), and Detour moves the same agents on the same mesh (crowd steering for the crowd
// roots, a path corridor walked along the surface for every food figure, with as many new legs
// per frame as the food plans). The ratio of the two is what the game adds on top of them.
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
#include "ThreadClock.hpp"
#include "ai/AIController.hpp"
#include "app/Game.hpp"
#include "content/levels/ArenaParts.hpp"
#include "content/levels/LevelBuilder.hpp"
#include "content/levels/LevelData.hpp"
#include "content/levels/LevelFiles.hpp"
#include "crowd/GameController.hpp"
#include "engine/core/Engine.hpp"
#include "engine/navigation/NavAgent.hpp"
#include "engine/navigation/NavigationWorld.hpp"
#include "engine/navigation/detail/NavMeshBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Ground.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "meta/GameManager.hpp"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

using namespace throng;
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
// Food walks legs of 100 frames; the crowd roots re-plan twice a second.
constexpr int kFramesPerLeg = 100;
constexpr int kFramesPerCrowdPlan = 30;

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
    void frame() {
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

    // Every crowd back to its 50 minions, the arena back to its 1,000 food figures.
    void fillUp() {
        Engine& e = engine();
        if (manager_) {
            manager_->timeLeft = 60.0f;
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

    Scale scale_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Game> game_;
    NavigationWorld* nav_ = nullptr;
    PhysicsWorld* physics_ = nullptr;
    Ref<GameManager> manager_;
    Ref<SceneObject> food_;
    long long frames_ = 0;
};

// ------------------------------------------------------------------------- bare Box2D

// The game's bodies as Box2D holds them, copied from the arena as it stands: a rigid body's
// own body carrying its solid colliders, a body of its own for every trigger and for every
// static collider. Fixtures that belong to one rigid body share a negative group, so they never
// meet each other, as the game's filter has it. Every body keeps the velocity it has in the
// game (a trigger or a kinematic crowd root that of its crowd's agent), set again each step as
// the game does; nothing is placed by hand between steps.
class BareBox2D {
  public:
    // A fresh world with the arena's bodies, stepped once so that its contacts stand as the
    // game's do.
    void mirror(Engine& engine) {
        world_ = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
        world_->SetContinuousPhysics(false);
        bodies_.clear();
        std::map<const Rigidbody*, std::size_t> bodyOf;
        std::map<const Rigidbody*, int16> groupOf;
        auto groupFor = [&](const Rigidbody* rb) -> int16 {
            if (!rb) {
                return 0;
            }
            auto [it, added] = groupOf.try_emplace(rb, static_cast<int16>(-1 - groupOf.size()));
            return it->second;
        };
        auto addBody = [&](SceneObject& object, b2BodyType type, Vec3 velocity) {
            const Vec3 p = object.transform().position();
            b2BodyDef def;
            def.type = type;
            def.position.Set(p.x, p.z);
            def.fixedRotation = true;
            def.gravityScale = 0.0f;
            bodies_.push_back(Body{world_->CreateBody(&def), b2Vec2(velocity.x, velocity.z)});
            return bodies_.size() - 1;
        };
        const std::vector<SceneObject*> objects = engine.allObjects();
        auto live = [](const SceneObject* o) {
            return o->activeInHierarchy() && !o->destroyPending();
        };
        for (SceneObject* object : objects) {
            if (!live(object)) {
                continue;
            }
            if (auto* rb = object->get<Rigidbody>(); rb && rb->enabled()) {
                bodyOf[rb] = addBody(*object, rb->isKinematic() ? b2_kinematicBody : b2_dynamicBody,
                                     velocityOf(*rb));
                if (rb->drag > 0.0f) {
                    bodies_.back().body->SetLinearDamping(rb->drag);
                }
            }
        }
        for (SceneObject* object : objects) {
            if (!live(object)) {
                continue;
            }
            for (Collider* collider : object->getAll<Collider>()) {
                if (!collider->enabled()) {
                    continue;
                }
                Rigidbody* rb = collider->attachedRigidbody();
                std::size_t slot;
                Vec3 offset{0.0f};
                if (collider->isTrigger() || !rb) {
                    const Vec3 v = rb ? velocityOf(*rb) : Vec3{0.0f};
                    slot =
                        addBody(*object, collider->isTrigger() ? b2_dynamicBody : b2_staticBody, v);
                    bodies_[slot].body->SetSleepingAllowed(!collider->isTrigger());
                } else {
                    slot = bodyOf.at(rb);
                    offset = object->transform().position() - rb->transform().position();
                }
                const ColliderShape s = collider->shape();
                const Vec3 scale = glm::abs(object->transform().lossyScale());
                const b2Vec2 centre(offset.x + s.center.x * scale.x,
                                    offset.z + s.center.z * scale.z);
                b2CircleShape circle;
                b2PolygonShape box;
                b2FixtureDef def;
                if (s.kind == ColliderShape::Kind::Circle) {
                    circle.m_radius = std::max(0.001f, s.radius * std::max(scale.x, scale.z));
                    circle.m_p = centre;
                    def.shape = &circle;
                } else {
                    box.SetAsBox(std::max(0.001f, s.halfSize.x * scale.x),
                                 std::max(0.001f, s.halfSize.z * scale.z), centre, 0.0f);
                    def.shape = &box;
                }
                def.density = 1.0f;
                def.friction = 0.0f;
                def.isSensor = collider->isTrigger();
                def.filter.groupIndex = groupFor(rb);
                bodies_[slot].body->CreateFixture(&def);
            }
        }
        step();
    }

    void step() {
        for (Body& b : bodies_) {
            if (b.body->GetType() != b2_staticBody) {
                b.body->SetLinearVelocity(b.velocity);
            }
        }
        world_->Step(Time::kPhysicsTick, 8, 3);
    }

    int bodyCount() const { return world_->GetBodyCount(); }
    int touchingCount() const {
        int n = 0;
        for (const b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
            n += c->IsTouching() ? 1 : 0;
        }
        return n;
    }

  private:
    struct Body {
        b2Body* body = nullptr;
        b2Vec2 velocity{0.0f, 0.0f};
    };
    // How the body moves in the game: a kinematic crowd root by its agent.
    static Vec3 velocityOf(const Rigidbody& rb) {
        if (rb.isKinematic()) {
            const NavAgent* agent = rb.object().get<NavAgent>();
            return agent ? agent->velocity() : Vec3{0.0f};
        }
        return rb.velocity();
    }

    std::unique_ptr<b2World> world_;
    std::vector<Body> bodies_;
};

// ------------------------------------------------------------------------- bare Detour

// The game's agents on a mesh built from the same floor and obstacles with the same settings.
// The crowd roots keep walking in a crowd of their own; the food figures are copied from the
// arena before each iteration (where they stand, where they are going), as the bodies are.
class BareDetour {
  public:
    BareDetour(Engine& engine, const NavigationWorld& nav) : settings_(nav.settings()) {
        const NavGeometry geometry = collectNavGeometry(engine);
        std::string error;
        mesh_ = buildNavMesh(geometry.floor, geometry.obstacles, settings_, &error);
        query_ = dtAllocNavMeshQuery();
        query_->init(mesh_.get(), 2048);
        crowd_ = dtAllocCrowd();
        crowd_->init(settings_.maxCrowdAgents, settings_.maxCrowdAgentRadius, mesh_.get());
        extents_[0] = settings_.searchExtents.x;
        extents_[1] = settings_.searchExtents.y;
        extents_[2] = settings_.searchExtents.z;

        for (SceneObject* object : engine.allObjects()) {
            const NavAgent* agent = object->get<NavAgent>();
            if (!agent || !agent->isActiveAndEnabled() ||
                agent->steering != NavAgent::Steering::Crowd) {
                continue;
            }
            float on[3];
            if (!nearest(object->transform().position(), on)) {
                continue;
            }
            dtCrowdAgentParams params{};
            params.radius = std::clamp(agent->radius, 0.01f, settings_.maxCrowdAgentRadius);
            params.height = std::max(agent->height, 0.01f);
            params.maxAcceleration = agent->acceleration;
            params.maxSpeed = agent->speed;
            params.collisionQueryRange = params.radius * 12.0f;
            params.pathOptimizationRange = params.radius * 30.0f;
            params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                                 DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
            // A full crowd takes no more; past that the roots are left out here.
            if (const int index = crowd_->addAgent(on, &params); index >= 0) {
                crowdAgents_.push_back(index);
            }
        }
        for (int index : crowdAgents_) {
            newTarget(index);
        }
    }
    ~BareDetour() {
        dtFreeCrowd(crowd_);
        dtFreeNavMeshQuery(query_);
    }
    BareDetour(const BareDetour&) = delete;
    BareDetour& operator=(const BareDetour&) = delete;

    // Every walking food figure where it stands, on a corridor to where it is going.
    void mirror(Engine& engine) {
        std::size_t used = 0;
        for (SceneObject* object : engine.allObjects()) {
            const NavAgent* agent = object->get<NavAgent>();
            if (!agent || !agent->isActiveAndEnabled() || !agent->isOnNavMesh() ||
                agent->steering != NavAgent::Steering::Simple || object->destroyPending()) {
                continue;
            }
            float on[3];
            dtPolyRef start = nearest(object->transform().position(), on);
            if (!start) {
                continue;
            }
            if (used == walkers_.size()) {
                walkers_.emplace_back();
                walkers_.back().corridor = std::make_unique<dtPathCorridor>();
                walkers_.back().corridor->init(kMaxPath);
            }
            Walker& w = walkers_[used++];
            w.corridor->reset(start, on);
            const Vec3 v = agent->velocity();
            dtVset(w.vel, v.x, 0.0f, v.z);
            w.speed = agent->speed;
            w.acceleration = agent->acceleration;
            if (agent->hasPath()) {
                planTo(w, agent->destination());
            }
        }
        walkers_.resize(used);
        nextLeg_ = used > 0 ? nextLeg_ % used : 0;
    }

    // What the game's navigation does in a frame, without the game: new legs for a hundredth
    // of the food, each food figure steered along its corridor, the crowd roots re-planned twice
    // a second and moved by the crowd.
    void update(float dt) {
        if (!walkers_.empty()) {
            for (std::size_t i = 0; i < walkers_.size() / kFramesPerLeg + 1; ++i) {
                Walker& w = walkers_[nextLeg_];
                const float* p = w.corridor->getPos();
                float on[3];
                if (dtPolyRef ref = nearest(Vec3{p[0], p[1], p[2]}, on)) {
                    w.corridor->reset(ref, on);
                    planTo(w, Vec3{on[0] + draw(), on[1], on[2] + draw()});
                }
                nextLeg_ = (nextLeg_ + 1) % walkers_.size();
            }
        }
        if (frames_++ % kFramesPerCrowdPlan == 0) {
            for (int index : crowdAgents_) {
                newTarget(index);
            }
        }
        for (Walker& w : walkers_) {
            steer(w, dt);
        }
        crowd_->update(dt, nullptr);
    }

    std::size_t agentCount() const { return walkers_.size() + crowdAgents_.size(); }

  private:
    static constexpr int kMaxPath = 256;
    struct Walker {
        std::unique_ptr<dtPathCorridor> corridor;
        float vel[3] = {0.0f, 0.0f, 0.0f};
        float speed = 1.0f;
        float acceleration = 8.0f;
    };

    dtPolyRef nearest(Vec3 p, float* on) const {
        const float at[3] = {p.x, p.y, p.z};
        dtPolyRef ref = 0;
        query_->findNearestPoly(at, extents_, &filter_, &ref, on);
        return ref;
    }

    void planTo(Walker& w, Vec3 goal) {
        float onGoal[3];
        const dtPolyRef end = nearest(goal, onGoal);
        if (!end) {
            return;
        }
        dtPolyRef path[kMaxPath];
        int count = 0;
        query_->findPath(w.corridor->getFirstPoly(), end, w.corridor->getPos(), onGoal, &filter_,
                         path, &count, kMaxPath);
        if (count > 0) {
            w.corridor->setCorridor(onGoal, path, count);
        }
    }

    float draw() {
        seed_ = seed_ * 1664525u + 1013904223u;
        return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24) * 10.0f - 5.0f;
    }

    void newTarget(int index) {
        const dtCrowdAgent* agent = crowd_->getAgent(index);
        float on[3];
        const Vec3 goal{agent->npos[0] + 3.0f * draw(), agent->npos[1],
                        agent->npos[2] + 3.0f * draw()};
        if (dtPolyRef ref = nearest(goal, on)) {
            crowd_->requestMoveTarget(index, ref, on);
        }
    }

    void steer(Walker& w, float dt) {
        float corners[12];
        unsigned char flags[4];
        dtPolyRef polys[4];
        const int n = w.corridor->findCorners(corners, flags, polys, 4, query_, &filter_);
        float desired[3] = {0.0f, 0.0f, 0.0f};
        if (n > 0) {
            const float* pos = w.corridor->getPos();
            const float dx = corners[0] - pos[0];
            const float dz = corners[2] - pos[2];
            const float len = std::hypot(dx, dz);
            if (len > 1e-6f) {
                desired[0] = dx / len * w.speed;
                desired[2] = dz / len * w.speed;
            }
        }
        float dv[3] = {desired[0] - w.vel[0], 0.0f, desired[2] - w.vel[2]};
        const float change = std::hypot(dv[0], dv[2]);
        const float most = w.acceleration * dt;
        if (change > most) {
            dtVscale(dv, dv, most / change);
        }
        dtVadd(w.vel, w.vel, dv);
        float to[3];
        dtVmad(to, w.corridor->getPos(), w.vel, dt);
        w.corridor->movePosition(to, query_, &filter_);
    }

    NavigationWorld::Settings settings_;
    NavMeshPtr mesh_;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    dtQueryFilter filter_;
    float extents_[3];
    std::vector<Walker> walkers_;
    std::vector<int> crowdAgents_;
    std::size_t nextLeg_ = 0;
    long long frames_ = 0;
    std::uint32_t seed_ = 12345u;
};

// ------------------------------------------------------------------------- the benchmark

void measureFrames(benchmark::State& state, Scale scale) {
    BusyMatch match(scale);
    BareBox2D box2d;
    BareDetour detour(match.engine(), match.navigation());
    double gameSeconds = 0.0, box2dSeconds = 0.0, detourSeconds = 0.0;
    double touching = 0.0, bareTouching = 0.0;
    for (auto _ : state) {
        double start = threadSeconds();
        for (int i = 0; i < kFramesPerIteration; ++i) {
            match.frame();
        }
        const double game = secondsSince(start);
        gameSeconds += game;
        state.SetIterationTime(game / kFramesPerIteration);
        touching += static_cast<double>(match.physics().contactCount());

        box2d.mirror(match.engine());
        detour.mirror(match.engine());
        start = threadSeconds();
        for (int i = 0; i < kTicksPerIteration; ++i) {
            box2d.step();
        }
        box2dSeconds += secondsSince(start);
        bareTouching += box2d.touchingCount();
        start = threadSeconds();
        for (int i = 0; i < kFramesPerIteration; ++i) {
            detour.update(kFrame);
        }
        detourSeconds += secondsSince(start);
        match.fillUp();
    }
    const double iterations = static_cast<double>(state.iterations());
    const double bare = (box2dSeconds + detourSeconds) / iterations / kFramesPerIteration;
    const double game = gameSeconds / iterations / kFramesPerIteration;
    state.counters["crowds"] = static_cast<double>(match.crowdCount());
    state.counters["minions"] = static_cast<double>(match.minionCount());
    state.counters["food"] = static_cast<double>(match.foodCount());
    state.counters["bodies"] = static_cast<double>(match.physics().bodyCount());
    state.counters["bare_bodies"] = box2d.bodyCount();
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

BENCHMARK(BM_BusiestMatchFrame)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaledMatchFrame)
    ->ArgsProduct({{0, 1, 2}, {1, 2, 4, 8}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

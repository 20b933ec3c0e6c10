#pragma once
// The bare engines beside the game: Box2D and Detour doing the work the game's physics and
// navigation ask of them on the same bodies and agents, with none of the game around them.
// The busiest-frame and whole-match benchmarks time them against the game.
#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"
#include "engine/navigation/NavAgent.hpp"
#include "engine/navigation/NavigationWorld.hpp"
#include "engine/navigation/detail/NavMeshBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace throng::bench {

// Food walks legs of 100 frames; the crowd roots re-plan twice a second.
constexpr int kFramesPerLeg = 100;
constexpr int kFramesPerCrowdPlan = 30;

// ------------------------------------------------------------------------- bare Box2D

// The game's bodies as Box2D holds them: a rigid body's own body carrying its solid colliders,
// a body of its own for every trigger and for every static collider. Fixtures that belong to
// one rigid body share a negative group, so they never meet each other, as the game's filter
// has it, and two colliders the game has told to pass through each other never meet either.
// Every body keeps the velocity it has in the game (a trigger or a kinematic crowd root
// that of its crowd's agent), set again each step as the game does.
//
// The world lives as long as the game's does and follows it between iterations: bodies and
// fixtures come and go with the game's, and a body the game has taken elsewhere is put where
// the game has it (the bare side runs none of the game's logic, so only this keeps the two
// worlds alike). Both are timed, and so is the pair search the moved bodies set off in the
// next step: the game pays for its own moves, and a floor that left them out would be cheaper
// than any world holding these bodies can be. Its contacts, broad phase and allocators
// therefore carry the same history as the game's, where a world made afresh for every
// iteration would have its tree freshly built and its memory in order.
class BareBox2D {
  public:
    BareBox2D() : world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))), filter_(*this) {
        world_->SetContinuousPhysics(false);
        world_->SetContactFilter(&filter_);
    }
    BareBox2D(const BareBox2D&) = delete;
    BareBox2D& operator=(const BareBox2D&) = delete;

    // Untimed: reads the game's arena and lists what is to be made, destroyed and put back.
    void follow(Engine& engine) {
        ++generation_;
        physics_ = engine.system<PhysicsWorld>();
        creations_.clear();
        placements_.clear();
        auto live = [](const SceneObject* o) {
            return o->activeInHierarchy() && !o->destroyPending();
        };
        const std::vector<SceneObject*> objects = engine.allObjects();
        for (SceneObject* object : objects) {
            if (!live(object)) {
                continue;
            }
            if (auto* rb = object->get<Rigidbody>(); rb && rb->enabled()) {
                const Vec3 p = object->transform().position();
                auto it = bodies_.find(rb);
                if (it != bodies_.end() && !it->second.source) {
                    discardBody(it, true); // a new rigid body where a destroyed one stood
                    it = bodies_.end();
                }
                if (it == bodies_.end()) {
                    b2BodyDef def;
                    def.type = rb->isKinematic() ? b2_kinematicBody : b2_dynamicBody;
                    def.position.Set(p.x, p.z);
                    def.fixedRotation = true;
                    def.gravityScale = 0.0f;
                    def.linearDamping = std::max(rb->drag, 0.0f);
                    it = bodies_
                             .emplace(rb,
                                      BodyRecord{refTo(rb), nullptr, b2Vec2(0.0f, 0.0f), def, 0, 0})
                             .first;
                    it->second.group = static_cast<int16>(-1 - (nextGroup_++ % 32000));
                }
                BodyRecord& record = it->second;
                record.seen = generation_;
                record.velocity = toB2(velocityOf(*rb));
                if (record.body) {
                    keepUp(*record.body, p);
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
                if (rb && !bodies_.contains(rb)) {
                    continue; // its body is on an object the game leaves out too
                }
                const FixturePlan plan = planOf(*object, *collider, rb);
                auto it = fixtures_.find(collider);
                if (it != fixtures_.end() &&
                    (!it->second.source || it->second.owner != rb || !(it->second.plan == plan))) {
                    discardFixture(it); // another collider, another body or another shape
                    it = fixtures_.end();
                }
                if (it == fixtures_.end()) {
                    it = fixtures_
                             .emplace(collider, FixtureRecord{refTo(collider), rb, plan, nullptr,
                                                              nullptr, b2Vec2(0.0f, 0.0f), 0})
                             .first;
                    creations_.push_back(collider);
                }
                FixtureRecord& record = it->second;
                record.seen = generation_;
                if (collider->isTrigger() || !rb) {
                    record.velocity = rb ? toB2(velocityOf(*rb)) : b2Vec2(0.0f, 0.0f);
                    if (record.ownBody) {
                        keepUp(*record.ownBody, object->transform().position());
                    }
                }
            }
        }
        // A pair the game has come to ignore since its contact was made is looked at again in
        // the next step, as the game's is.
        for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
            if (ignored(*c->GetFixtureA(), *c->GetFixtureB())) {
                c->GetFixtureA()->Refilter();
            }
        }
    }

    // Timed: what the game's physics also does when its bodies come, go and are moved. The
    // timed calls are kept out of line, so that an instruction profile tells them apart.
    [[gnu::noinline]] void applyChanges() {
        // Put back first, while every body listed still stands.
        for (const Placement& p : placements_) {
            p.body->SetTransform(p.at, 0.0f);
        }
        placements_.clear();
        for (auto it = fixtures_.begin(); it != fixtures_.end();) {
            auto next = std::next(it);
            if (it->second.seen != generation_) {
                discardFixture(it);
            }
            it = next;
        }
        for (auto it = bodies_.begin(); it != bodies_.end();) {
            auto next = std::next(it);
            if (it->second.seen != generation_) {
                discardBody(it, false); // its colliders went above
            }
            it = next;
        }
        for (auto& [rb, record] : bodies_) {
            if (!record.body) {
                record.body = world_->CreateBody(&record.def);
            }
        }
        for (const Collider* collider : creations_) {
            FixtureRecord& record = fixtures_.at(collider);
            const FixturePlan& s = record.plan;
            b2Body* carrier = nullptr;
            if (s.ownBody) {
                b2BodyDef def;
                def.type = s.trigger ? b2_dynamicBody : b2_staticBody;
                def.position.Set(s.at.x, s.at.y);
                def.fixedRotation = true;
                def.gravityScale = 0.0f;
                def.allowSleep = !s.trigger;
                record.ownBody = world_->CreateBody(&def);
                carrier = record.ownBody;
            } else {
                carrier = bodies_.at(record.owner).body;
            }
            b2CircleShape circle;
            b2PolygonShape box;
            b2FixtureDef def;
            if (s.circle) {
                circle.m_radius = s.size.x;
                circle.m_p = s.centre;
                def.shape = &circle;
            } else {
                box.SetAsBox(s.size.x, s.size.y, s.centre, 0.0f);
                def.shape = &box;
            }
            def.density = 1.0f;
            def.friction = 0.0f;
            def.isSensor = s.trigger;
            def.filter.groupIndex = record.owner ? bodies_.at(record.owner).group : 0;
            def.userData.pointer = reinterpret_cast<std::uintptr_t>(&record);
            record.fixture = carrier->CreateFixture(&def);
        }
        creations_.clear();
        moving_.clear();
        for (const auto& [rb, record] : bodies_) {
            if (record.body->GetType() != b2_staticBody) {
                moving_.emplace_back(record.body, record.velocity);
            }
        }
        for (const auto& [collider, record] : fixtures_) {
            if (record.ownBody && record.ownBody->GetType() != b2_staticBody) {
                moving_.emplace_back(record.ownBody, record.velocity);
            }
        }
    }

    [[gnu::noinline]] void step() {
        for (const auto& [body, velocity] : moving_) {
            body->SetLinearVelocity(velocity);
        }
        world_->Step(Time::kPhysicsTick, 8, 3);
    }

    int bodyCount() const { return world_->GetBodyCount(); }
    // Bodies put back where the game has them, in all.
    std::uint64_t moved() const { return moved_; }
    int touchingCount() const {
        int n = 0;
        for (const b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
            n += c->IsTouching() ? 1 : 0;
        }
        return n;
    }

  private:
    // A fixture as the game's collider asks for it; a change means a new fixture.
    struct FixturePlan {
        bool trigger = false;
        bool ownBody = false;
        bool circle = true;
        b2Vec2 centre{0.0f, 0.0f};
        b2Vec2 size{0.0f, 0.0f};
        b2Vec2 at{0.0f, 0.0f}; // where an own body starts
        bool operator==(const FixturePlan& o) const {
            return trigger == o.trigger && ownBody == o.ownBody && circle == o.circle &&
                   centre == o.centre && size == o.size;
        }
    };
    struct BodyRecord {
        Ref<Rigidbody> source;
        b2Body* body = nullptr;
        b2Vec2 velocity{0.0f, 0.0f};
        b2BodyDef def;
        int16 group = 0;
        std::uint64_t seen = 0;
    };
    struct FixtureRecord {
        Ref<Collider> source;
        const Rigidbody* owner = nullptr;
        FixturePlan plan;
        b2Body* ownBody = nullptr;
        b2Fixture* fixture = nullptr;
        b2Vec2 velocity{0.0f, 0.0f};
        std::uint64_t seen = 0;
    };
    // Past this the bare body has gone its own way; closer than Box2D's margin round each
    // shape a correction would not even reach the broad phase.
    static constexpr float kDrift = 0.05f;

    static b2Vec2 toB2(Vec3 v) { return b2Vec2(v.x, v.z); }

    // How the body moves in the game: a kinematic crowd root by its agent; a minion by its own
    // velocity on top of that of the crowd root that carries it.
    static Vec3 velocityOf(const Rigidbody& rb) {
        if (rb.isKinematic()) {
            const NavAgent* agent = rb.object().get<NavAgent>();
            return agent ? agent->velocity() : Vec3{0.0f};
        }
        Vec3 v = rb.velocity();
        for (const SceneObject* o = rb.object().parent(); o; o = o->parent()) {
            if (const NavAgent* agent = o->get<NavAgent>()) {
                v += agent->velocity();
                break;
            }
        }
        return v;
    }

    static FixturePlan planOf(SceneObject& object, const Collider& collider, const Rigidbody* rb) {
        FixturePlan plan;
        plan.trigger = collider.isTrigger();
        plan.ownBody = plan.trigger || !rb;
        const Vec3 p = object.transform().position();
        const Vec3 offset = plan.ownBody ? Vec3{0.0f} : p - rb->transform().position();
        const ColliderShape s = collider.shape();
        const Vec3 scale = glm::abs(object.transform().lossyScale());
        plan.centre = b2Vec2(offset.x + s.center.x * scale.x, offset.z + s.center.z * scale.z);
        plan.circle = s.kind == ColliderShape::Kind::Circle;
        plan.size = plan.circle
                        ? b2Vec2(std::max(0.001f, s.radius * std::max(scale.x, scale.z)), 0.0f)
                        : b2Vec2(std::max(0.001f, s.halfSize.x * scale.x),
                                 std::max(0.001f, s.halfSize.z * scale.z));
        // A carried fixture's offset drifts by float noise as its body moves: only a real
        // change of shape makes a new one.
        if (!plan.ownBody) {
            plan.centre.x = std::round(plan.centre.x * 100.0f) / 100.0f;
            plan.centre.y = std::round(plan.centre.y * 100.0f) / 100.0f;
        }
        plan.at = b2Vec2(p.x, p.z);
        return plan;
    }

    // Notes the body for putting back where the game has it, once it has drifted.
    void keepUp(b2Body& body, Vec3 game) {
        const b2Vec2 at = body.GetPosition();
        if (std::abs(at.x - game.x) > kDrift || std::abs(at.y - game.z) > kDrift) {
            placements_.push_back(Placement{&body, b2Vec2(game.x, game.z)});
            ++moved_;
        }
    }

    template <class It> void discardFixture(It it) {
        FixtureRecord& record = it->second;
        if (record.ownBody) {
            world_->DestroyBody(record.ownBody);
        } else if (record.fixture) {
            if (auto body = bodies_.find(record.owner);
                body != bodies_.end() && body->second.body) {
                body->second.body->DestroyFixture(record.fixture);
            }
        }
        std::erase(creations_, it->first);
        fixtures_.erase(it);
    }
    template <class It> void discardBody(It it, bool withFixtures) {
        // Its fixtures first: destroying the body takes them with it.
        for (auto f = fixtures_.begin(); withFixtures && f != fixtures_.end();) {
            auto next = std::next(f);
            if (f->second.owner == it->first && !f->second.ownBody) {
                f->second.fixture = nullptr;
                std::erase(creations_, f->first);
                fixtures_.erase(f);
            }
            f = next;
        }
        if (it->second.body) {
            world_->DestroyBody(it->second.body);
        }
        bodies_.erase(it);
    }

    // Box2D's own filter, then the game's ignored pairs: the look-up is timed, as the game's is.
    class IgnoreFilter : public b2ContactFilter {
      public:
        explicit IgnoreFilter(const BareBox2D& owner) : owner_(owner) {}
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
            return b2ContactFilter::ShouldCollide(a, b) && !owner_.ignored(*a, *b);
        }

      private:
        const BareBox2D& owner_;
    };

    bool ignored(b2Fixture& a, b2Fixture& b) const {
        const auto* ra = reinterpret_cast<const FixtureRecord*>(a.GetUserData().pointer);
        const auto* rb = reinterpret_cast<const FixtureRecord*>(b.GetUserData().pointer);
        const Collider* ca = ra ? ra->source.get() : nullptr;
        const Collider* cb = rb ? rb->source.get() : nullptr;
        return physics_ && ca && cb && physics_->isIgnored(*ca, *cb);
    }

    std::unique_ptr<b2World> world_;
    IgnoreFilter filter_;
    const PhysicsWorld* physics_ = nullptr;
    // Node-based, so a fixture's user data can point at its record.
    std::map<const Rigidbody*, BodyRecord> bodies_;
    std::map<const Collider*, FixtureRecord> fixtures_;
    std::vector<const Collider*> creations_;
    // Bodies that drifted from the game's, with where the game has them.
    struct Placement {
        b2Body* body;
        b2Vec2 at;
    };
    std::vector<Placement> placements_;
    // Every body that moves, with the velocity the game gives it.
    std::vector<std::pair<b2Body*, b2Vec2>> moving_;
    std::uint64_t generation_ = 0;
    std::uint32_t nextGroup_ = 0;
    std::uint64_t moved_ = 0;
};

// ------------------------------------------------------------------------- bare Detour

// The game's agents on a mesh built from the same floor and obstacles with the same settings.
// The crowd roots keep walking in a crowd of their own. The food figures join and leave as the
// game's do (joining where the game's stands, on its way to where it is going) and in between
// walk their own legs.
//
// Making one builds the mesh, as the game's navigation does when a level loads: a floor that
// covers whole levels times it (the geometry, read from the game's arena, comes in ready).
class BareDetour {
  public:
    BareDetour(Engine& engine, const NavigationWorld& nav, const NavGeometry& geometry)
        : settings_(nav.settings()) {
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
            NavAgent* agent = object->get<NavAgent>();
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
                crowdAgents_.push_back(CrowdAgent{index, refTo(agent)});
            }
        }
        for (const CrowdAgent& a : crowdAgents_) {
            newTarget(a.index);
        }
    }
    ~BareDetour() {
        dtFreeCrowd(crowd_);
        dtFreeNavMeshQuery(query_);
    }
    BareDetour(const BareDetour&) = delete;
    BareDetour& operator=(const BareDetour&) = delete;

    // Untimed: which of the game's walking food figures are new and which are gone. The ones
    // that stay keep walking their own corridors, as the game's do.
    void follow(Engine& engine) {
        ++generation_;
        arrivals_.clear();
        // A crowd that is out of the match leaves the bare crowd too.
        std::erase_if(crowdAgents_, [this](const CrowdAgent& a) {
            const NavAgent* agent = a.source.get();
            if (agent && agent->isActiveAndEnabled() && !agent->object().destroyPending()) {
                return false;
            }
            crowd_->removeAgent(a.index);
            return true;
        });
        for (SceneObject* object : engine.allObjects()) {
            NavAgent* agent = object->get<NavAgent>();
            if (!agent || !agent->isActiveAndEnabled() || !agent->isOnNavMesh() ||
                agent->steering != NavAgent::Steering::Simple || object->destroyPending()) {
                continue;
            }
            auto it = walkerOf_.find(agent);
            if (it != walkerOf_.end() && !walkers_[it->second].source) {
                walkers_[it->second].seen = 0; // a new agent where a destroyed one stood
                walkerOf_.erase(it);
                it = walkerOf_.end();
            }
            if (it != walkerOf_.end()) {
                walkers_[it->second].seen = generation_;
                continue;
            }
            Arrival arrival;
            arrival.source = refTo(agent);
            arrival.at = object->transform().position();
            arrival.velocity = agent->velocity();
            arrival.speed = agent->speed;
            arrival.acceleration = agent->acceleration;
            arrival.goal =
                agent->hasPath() ? std::optional<Vec3>(agent->destination()) : std::nullopt;
            arrivals_.push_back(std::move(arrival));
        }
    }

    // Timed: the walkers that left go, the new ones are put on the mesh with their first leg,
    // as the game does for the figures it makes.
    [[gnu::noinline]] void applyChanges() {
        std::size_t out = 0;
        for (std::size_t i = 0; i < walkers_.size(); ++i) {
            if (walkers_[i].seen != generation_) {
                continue;
            }
            if (out != i) {
                walkers_[out] = std::move(walkers_[i]);
            }
            ++out;
        }
        walkers_.resize(out);
        for (Arrival& arrival : arrivals_) {
            float on[3];
            const dtPolyRef start = nearest(arrival.at, on);
            if (!start) {
                continue;
            }
            Walker w;
            w.source = std::move(arrival.source);
            w.seen = generation_;
            w.corridor = std::make_unique<dtPathCorridor>();
            w.corridor->init(kMaxPath);
            w.corridor->reset(start, on);
            dtVset(w.vel, arrival.velocity.x, 0.0f, arrival.velocity.z);
            w.speed = arrival.speed;
            w.acceleration = arrival.acceleration;
            if (arrival.goal) {
                planTo(w, *arrival.goal);
            }
            walkers_.push_back(std::move(w));
        }
        arrivals_.clear();
        walkerOf_.clear();
        for (std::size_t i = 0; i < walkers_.size(); ++i) {
            walkerOf_[walkers_[i].source.get()] = i;
        }
        nextLeg_ = walkers_.empty() ? 0 : nextLeg_ % walkers_.size();
    }

    // What the game's navigation does in a frame, without the game: new legs for a hundredth
    // of the food, each food figure steered along its corridor, the crowd roots re-planned twice
    // a second and moved by the crowd.
    [[gnu::noinline]] void update(float dt) {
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
            for (const CrowdAgent& a : crowdAgents_) {
                newTarget(a.index);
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
        Ref<NavAgent> source;
        std::uint64_t seen = 0;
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
    struct Arrival {
        Ref<NavAgent> source;
        Vec3 at{0.0f};
        Vec3 velocity{0.0f};
        float speed = 1.0f;
        float acceleration = 8.0f;
        std::optional<Vec3> goal;
    };
    std::vector<Walker> walkers_;
    std::unordered_map<const NavAgent*, std::size_t> walkerOf_;
    std::vector<Arrival> arrivals_;
    std::uint64_t generation_ = 0;
    struct CrowdAgent {
        int index = -1;
        Ref<NavAgent> source;
    };
    std::vector<CrowdAgent> crowdAgents_;
    std::size_t nextLeg_ = 0;
    long long frames_ = 0;
    std::uint32_t seed_ = 12345u;
};

} // namespace throng::bench

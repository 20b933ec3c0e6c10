// Rays: the floor and every collider, each collider an upright prism over its footprint.
#include "engine/core/SceneObject.hpp"
#include "engine/physics/Ground.hpp"
#include "engine/physics/detail/PhysicsScene.hpp"

#include <algorithm>
#include <cmath>

namespace throng {

namespace {

// No arena comes near this; it bounds rays that would otherwise run on forever.
constexpr float kFarDistance = 10000.0f;
constexpr float kFlat = 1e-8f;

struct Candidate {
    b2Fixture* fixture;
    float enter; // where the ray's ground track enters the footprint, as a ray distance
};

// Every fixture whose footprint the ground track crosses; the height test comes after, so
// the nearest footprint is not always the hit.
class TrackCallback : public b2RayCastCallback {
  public:
    TrackCallback(std::vector<Candidate>& out, float length) : out_(out), length_(length) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float fraction) override {
        out_.push_back({fixture, fraction * length_});
        return 1.0f;
    }

  private:
    std::vector<Candidate>& out_;
    float length_;
};

// Box2D's ray test skips shapes that contain the start; those are found by the point.
class StartCallback : public b2QueryCallback {
  public:
    StartCallback(std::vector<Candidate>& out, b2Vec2 point) : out_(out), point_(point) {}
    bool ReportFixture(b2Fixture* fixture) override {
        if (fixture->TestPoint(point_)) {
            out_.push_back({fixture, 0.0f});
        }
        return true;
    }

  private:
    std::vector<Candidate>& out_;
    b2Vec2 point_;
};

} // namespace

std::optional<RaycastHit> PhysicsWorld::Impl::raycast(const Ray& ray, float maxDistance,
                                                      bool hitTriggers) {
    flushRebuilds();
    const Vec3 dir = unit(ray.direction);
    const Vec3 o = ray.origin;
    if (dir == Vec3{0.0f} || !(maxDistance >= 0.0f) || !std::isfinite(o.x) || !std::isfinite(o.y) ||
        !std::isfinite(o.z)) {
        return std::nullopt;
    }
    float best = maxDistance;
    bool found = false;
    Collider* hit = nullptr;

    if (std::abs(dir.y) > kFlat) {
        for (const Ground* ground : grounds) {
            if (!ground->isActiveAndEnabled()) {
                continue;
            }
            const float t = (ground->height() - o.y) / dir.y;
            const Vec3 p = o + dir * t;
            if (t >= 0.0f && t <= best && ground->covers(p.x, p.z)) {
                best = t;
                found = true;
            }
        }
    }

    const float end = std::min(best, kFarDistance);
    const b2Vec2 a(o.x, o.z);
    const b2Vec2 b(o.x + dir.x * end, o.z + dir.z * end);
    const bool alongGround = b2DistanceSquared(a, b) > 1e-10f;
    std::vector<Candidate> candidates;
    if (alongGround) {
        TrackCallback track(candidates, end);
        world.RayCast(&track, a, b);
    }
    StartCallback start(candidates, a);
    b2AABB around;
    around.lowerBound = a - b2Vec2(1e-4f, 1e-4f);
    around.upperBound = a + b2Vec2(1e-4f, 1e-4f);
    world.QueryAABB(&start, around);

    for (const Candidate& c : candidates) {
        const ColliderRecord& record =
            colliders[static_cast<std::uint32_t>(c.fixture->GetUserData().pointer)];
        if (record.reg == 0 || record.object->destroyPending() ||
            (!hitTriggers && c.fixture->IsSensor())) {
            continue;
        }
        // Where the ground track leaves the footprint: the entry of the reversed track.
        float leave = end;
        if (alongGround) {
            b2RayCastInput input;
            input.p1 = b;
            input.p2 = a;
            input.maxFraction = 1.0f;
            b2RayCastOutput output;
            if (c.fixture->RayCast(&output, input, 0)) {
                leave = end - output.fraction * end;
            }
        }
        const Vec2 heights = record.collider->heightRange();
        float low, high;
        if (std::abs(dir.y) > kFlat) {
            const float t1 = (heights.x - o.y) / dir.y;
            const float t2 = (heights.y - o.y) / dir.y;
            low = std::min(t1, t2);
            high = std::max(t1, t2);
        } else if (o.y >= heights.x && o.y <= heights.y) {
            low = -kFarDistance;
            high = kFarDistance;
        } else {
            continue;
        }
        const float enter = std::max({c.enter, low, 0.0f});
        const float exit = std::min({leave, high, end});
        // A collider standing on the floor wins a tie with it.
        if (enter <= exit && (enter < best || (enter == best && !hit))) {
            best = enter;
            found = true;
            hit = record.collider;
        }
    }
    if (!found) {
        return std::nullopt;
    }
    return RaycastHit{o + dir * best, best, hit};
}

} // namespace throng

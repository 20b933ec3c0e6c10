#include "tests/engine/physics/PhysicsFixture.hpp"

#include <algorithm>
#include <functional>

namespace throng::testing {
namespace {

// How the thing that meets the trigger is built; Box2D treats each differently.
enum class Mover { DynamicBody, KinematicBody, StaticCollider, KinematicTrigger };

const char* moverName(Mover m) {
    switch (m) {
    case Mover::DynamicBody:
        return "dynamic body";
    case Mover::KinematicBody:
        return "kinematic body";
    case Mover::StaticCollider:
        return "static collider";
    case Mover::KinematicTrigger:
        return "trigger on a kinematic body";
    }
    return "";
}

// The letters a listener heard in one tick: E enter, S stay, X exit, '-' nothing.
std::string letters(const Lines& lines, const std::string& listener) {
    std::string out;
    for (const std::string& line : lines) {
        if (line.rfind(listener + " ", 0) != 0) {
            continue;
        }
        const std::string what = line.substr(
            listener.size() + 1, line.find(' ', listener.size() + 1) - listener.size() - 1);
        out += what == "enter" ? 'E' : what == "stay" ? 'S' : what == "exit" ? 'X' : '?';
    }
    return out.empty() ? "-" : out;
}

TEST_F(PhysicsTest, TriggerEnterStayExitFollowOverlap) {
    // The ring (radius 1) stands at the origin; the visitor (radius 0.5) is put at each x in
    // turn before a tick, so the two overlap while |x| < 1.5.
    struct Case {
        const char* name;
        std::vector<float> xs;
        const char* heard; // per tick, by both sides
    };
    const std::vector<Case> cases = {
        {"stays apart", {3.0f, 2.0f, 1.6f}, "- - -"},
        {"overlaps from the start", {1.0f, 1.0f, 1.0f}, "ES S S"},
        {"passes through", {3.0f, 1.0f, 0.0f, -1.0f, -3.0f}, "- ES S S X"},
        {"grazes and leaves", {1.4f, 3.0f, 3.0f}, "ES X -"},
        {"leaves and comes back", {1.0f, 3.0f, 1.0f}, "ES X ES"},
        {"jumps across without landing inside", {3.0f, -3.0f}, "- -"},
    };
    for (Mover mover : {Mover::DynamicBody, Mover::KinematicBody, Mover::StaticCollider,
                        Mover::KinematicTrigger}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(moverName(mover)) + ": " + c.name);
            SceneObject& ring = object("ring", Vec3{0.0f});
            shape<CapsuleCollider>(ring, 1.0f, true);
            listen(ring);
            SceneObject& visitor = object("visitor", Vec3{c.xs.front(), 0.0f, 0.0f});
            if (mover != Mover::StaticCollider) {
                body(visitor, mover != Mover::DynamicBody);
            }
            shape<SphereCollider>(visitor, 0.5f, mover == Mover::KinematicTrigger);
            listen(visitor);

            std::string ringHeard, visitorHeard;
            for (float x : c.xs) {
                visitor.transform().setPosition(Vec3{x, 0.0f, 0.0f});
                tick();
                const Lines lines = take();
                ringHeard += (ringHeard.empty() ? "" : " ") + letters(lines, "ring");
                visitorHeard += (visitorHeard.empty() ? "" : " ") + letters(lines, "visitor");
            }
            EXPECT_EQ(ringHeard, c.heard);
            EXPECT_EQ(visitorHeard, c.heard);
            engine.destroy(ring);
            engine.destroy(visitor);
            tick();
            take();
        }
    }
}

TEST_F(PhysicsTest, EventsNameTheOtherCollider) {
    SceneObject& ring = object("ring", Vec3{0.0f});
    shape<CapsuleCollider>(ring, 1.0f, true);
    listen(ring);
    SceneObject& food = object("food", Vec3{0.5f, 0.0f, 0.0f});
    body(food);
    shape<SphereCollider>(food, 0.5f);
    listen(food);
    tick();
    EXPECT_EQ(sorted(take()),
              (Lines{"food enter ring", "food stay ring", "ring enter food", "ring stay food"}));
}

TEST_F(PhysicsTest, GrowingRadiusStartsContactOnTheNextTick) {
    SceneObject& ring = object("ring", Vec3{0.0f});
    auto& capsule = shape<CapsuleCollider>(ring, 0.5f, true);
    listen(ring);
    SceneObject& food = object("food", Vec3{2.0f, 0.0f, 0.0f});
    body(food);
    shape<SphereCollider>(food, 0.5f);
    tick();
    EXPECT_TRUE(take().empty());

    // A ring that grows each frame while it touches keeps one contact, never a fresh enter.
    capsule.setRadius(1.6f);
    EXPECT_TRUE(take().empty());
    tick();
    EXPECT_EQ(take(), (Lines{"ring enter food", "ring stay food"}));
    capsule.setRadius(1.8f);
    tick();
    EXPECT_EQ(take(), (Lines{"ring stay food"}));
    capsule.setRadius(0.5f);
    tick();
    EXPECT_EQ(take(), (Lines{"ring exit food"}));
    // A ring shrunk below nothing is a speck, not a fault.
    capsule.setRadius(-0.2f);
    tick();
    EXPECT_TRUE(take().empty());
}

// The tick passes over shapes and bodies that nobody changed, so every way of changing one must
// still reach the simulation on the next tick: here each change brings a ring 2 units from the
// food (both 0.5 across) over it.
TEST_F(PhysicsTest, EveryWayOfChangingAShapeOrPlaceTakesEffectOnTheNextTick) {
    struct Change {
        const char* what;
        std::function<void(SceneObject& holder, SceneObject& ring, SceneObject& food)> apply;
    };
    const std::vector<Change> changes = {
        {"the ring's radius", [](SceneObject&, SceneObject& ring,
                                 SceneObject&) { ring.get<SphereCollider>()->setRadius(1.6f); }},
        {"the ring's centre", [](SceneObject&, SceneObject& ring,
                                 SceneObject&) { ring.get<SphereCollider>()->center.x = 1.2f; }},
        {"the ring's own scale",
         [](SceneObject&, SceneObject& ring, SceneObject&) {
             ring.transform().setLocalScale(Vec3{3.2f, 1.0f, 3.2f});
         }},
        {"the scale of the ring's parent",
         [](SceneObject& holder, SceneObject&, SceneObject&) {
             holder.transform().setLocalScale(Vec3{3.2f, 1.0f, 3.2f});
         }},
        // No scale is written: the ring's grows because its holder went under a larger object.
        {"the ring's holder moved under a larger parent",
         [](SceneObject& holder, SceneObject&, SceneObject&) {
             holder.setParent(holder.engine().find("large"), false);
         }},
        {"the food placed by code after the physics moved it",
         [](SceneObject&, SceneObject&, SceneObject& food) {
             food.transform().setPosition(Vec3{0.5f, 0.0f, 0.0f});
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        Engine world;
        PhysicsWorld& physics = installPhysics(world);
        std::vector<std::string> heard;
        world.createObject("large").transform().setLocalScale(Vec3{3.2f, 1.0f, 3.2f});
        SceneObject& holder = world.createObject("holder");
        SceneObject& ring = world.createObject("ring", &holder);
        auto& reach = ring.add<SphereCollider>();
        reach.setRadius(0.5f);
        reach.setTrigger(true);
        ring.add<ContactLog>(heard, "ring");
        SceneObject& food = world.createObject("food");
        food.transform().setPosition(Vec3{2.0f, 0.0f, 0.0f});
        food.add<Rigidbody>().setVelocity(Vec3{0.0f, 0.0f, 0.1f});
        food.add<SphereCollider>().setRadius(0.5f);
        for (int i = 0; i < 3; ++i) {
            world.frame(Time::kPhysicsTick);
        }
        food.get<Rigidbody>()->setVelocity(Vec3{0.0f});
        world.frame(Time::kPhysicsTick);
        EXPECT_TRUE(heard.empty());
        change.apply(holder, ring, food);
        world.frame(Time::kPhysicsTick);
        EXPECT_EQ(heard, (Lines{"ring enter food", "ring stay food"}));
        EXPECT_EQ(physics.contactCount(), 1u);
    }
}

TEST_F(PhysicsTest, DisabledColliderRaisesNoFurtherEvents) {
    SceneObject& ring = object("ring", Vec3{0.0f});
    shape<CapsuleCollider>(ring, 1.0f, true);
    listen(ring);
    SceneObject& enemy = object("enemy", Vec3{1.0f, 0.0f, 0.0f});
    body(enemy, true);
    auto& box = enemy.add<BoxCollider>();
    listen(enemy);
    tick();
    take();

    // Switched off mid-contact: neither side hears an exit, and nothing while it is off.
    box.setEnabled(false);
    tick(3);
    EXPECT_TRUE(take().empty());
    // Switched on again: a contact like any new one.
    box.setEnabled(true);
    tick();
    EXPECT_EQ(sorted(take()), (Lines{"enemy enter ring", "enemy stay ring", "ring enter enemy",
                                     "ring stay enemy"}));

    // The same for an object switched off, and for the trigger itself.
    enemy.setActive(false);
    tick();
    enemy.setActive(true);
    take();
    tick();
    take();
    ring.get<CapsuleCollider>()->setEnabled(false);
    tick(2);
    EXPECT_TRUE(take().empty());
}

TEST_F(PhysicsTest, ChangesToTheBodyKeepTheContact) {
    // Minions are made kinematic whenever the player lets go, and dynamic again on the next
    // touch; a ring they stand in must not hear them leave and come back.
    SceneObject& ring = object("ring", Vec3{0.0f});
    shape<CapsuleCollider>(ring, 2.0f, true);
    listen(ring);
    SceneObject& minion = object("minion", Vec3{1.0f, 0.0f, 0.0f});
    Rigidbody& rb = body(minion);
    shape<SphereCollider>(minion, 0.3f);
    tick();
    take();
    for (int i = 0; i < 4; ++i) {
        rb.setKinematic(i % 2 == 0);
        tick();
        EXPECT_EQ(take(), (Lines{"ring stay minion"}));
    }
    // Nor when its collider moves to another body: the minion's own body goes, and a body
    // above it (its crowd's) takes the collider.
    SceneObject& crowd = object("crowd", Vec3{0.0f});
    minion.setParent(&crowd);
    Rigidbody& crowdBody = body(crowd, true);
    tick();
    EXPECT_EQ(take(), (Lines{"ring stay minion"}));
    rb.setEnabled(false);
    tick();
    EXPECT_EQ(take(), (Lines{"ring stay minion"}));
    EXPECT_EQ(minion.get<SphereCollider>()->attachedRigidbody(), &crowdBody);
}

// Runs a callback the first time its object hears trigger enter.
class OnEnter : public Component {
  public:
    std::function<void(Collider&)> action;
    void onTriggerEnter(Collider& other) override {
        if (action) {
            auto run = std::move(action);
            action = nullptr;
            run(other);
        }
    }
};

TEST_F(PhysicsTest, DestroyedOrSwitchedOffInAHandlerIsHeardNoMore) {
    // Two crowds touch the same food in one step. The first to hear it eats it (destroys the
    // food and makes a minion on the spot); the second must not eat it again.
    SceneObject& food = object("food", Vec3{0.0f});
    body(food);
    shape<SphereCollider>(food, 0.5f);
    listen(food);
    int eaten = 0;
    for (float x : {-1.2f, 1.2f}) {
        SceneObject& crowd = object(x < 0.0f ? "crowdA" : "crowdB", Vec3{x, 0.0f, 0.0f});
        shape<CapsuleCollider>(crowd, 1.0f, true);
        listen(crowd);
        crowd.add<OnEnter>().action = [&](Collider& other) {
            ++eaten;
            engine.destroy(other.object());
            SceneObject& minion = object("minion", other.object().transform().position());
            body(minion);
            shape<SphereCollider>(minion, 0.3f);
        };
    }
    tick();
    EXPECT_EQ(eaten, 1);
    const Lines heard = take();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "crowdA enter food") +
                  std::count(heard.begin(), heard.end(), "crowdB enter food"),
              1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "crowdA stay food") +
                  std::count(heard.begin(), heard.end(), "crowdB stay food"),
              0);
    tick();
    EXPECT_EQ(engine.find("food"), nullptr);
    tick(2); // the minion is new: it meets the crowds afresh, the food never again
    for (const std::string& line : take()) {
        EXPECT_EQ(line.find("food"), std::string::npos) << line;
    }

    // A collider switched off by the first listener on its object is not heard by the next.
    SceneObject& ring = object("ring", Vec3{10.0f, 0.0f, 0.0f});
    shape<CapsuleCollider>(ring, 1.0f, true);
    SceneObject& visitor = object("visitor", Vec3{10.0f, 0.0f, 0.0f});
    body(visitor);
    auto& visitorShape = shape<SphereCollider>(visitor, 0.5f);
    ring.add<OnEnter>().action = [&](Collider&) { visitorShape.setEnabled(false); };
    listen(ring);
    tick();
    EXPECT_FALSE(visitorShape.enabled());
    for (const std::string& line : take()) {
        EXPECT_NE(line.rfind("ring ", 0), 0u) << line;
    }
}

TEST_F(PhysicsTest, IgnoredPairNeitherCollidesNorTriggers) {
    SceneObject& wall = object("wall", Vec3{0.0f});
    auto& wallBox = wall.add<BoxCollider>();
    wallBox.size = Vec3{1.0f, 2.0f, 4.0f};
    listen(wall);
    SceneObject& figure = object("figure", Vec3{-2.0f, 0.0f, 0.0f});
    body(figure).setVelocity(Vec3{5.0f, 0.0f, 0.0f});
    auto& figureShape = shape<SphereCollider>(figure, 0.5f);
    listen(figure);

    tick(20);
    EXPECT_EQ(sorted(take()), (Lines{"figure hit wall", "wall hit figure"}));
    EXPECT_LT(figure.transform().position().x, -0.9f) << "a solid wall stops the figure";

    physics.ignoreCollision(figureShape, wallBox);
    EXPECT_TRUE(physics.isIgnored(wallBox, figureShape));
    figure.get<Rigidbody>()->setVelocity(Vec3{5.0f, 0.0f, 0.0f});
    tick(30);
    EXPECT_GT(figure.transform().position().x, 1.0f) << "it walks through the wall now";
    EXPECT_TRUE(take().empty());

    // Ignoring a trigger pair mid-contact ends it without an exit, and it holds through a
    // switch off and on.
    SceneObject& ring = object("ring", figure.transform().position());
    auto& ringShape = shape<CapsuleCollider>(ring, 1.0f, true);
    listen(ring);
    figure.get<Rigidbody>()->setVelocity(Vec3{0.0f});
    tick();
    EXPECT_FALSE(take().empty());
    physics.ignoreCollision(ringShape, figureShape);
    tick(2);
    ringShape.setEnabled(false);
    ringShape.setEnabled(true);
    tick(2);
    EXPECT_TRUE(take().empty());
}

TEST_F(PhysicsTest, EventsReachTheRigidBodysObject) {
    // A crowd root with a kinematic body; its ring trigger and its leader's box hang below.
    SceneObject& root = object("root", Vec3{0.0f});
    body(root, true);
    listen(root);
    SceneObject& ringObject = object("ring", Vec3{0.0f}, &root);
    auto& ring = shape<CapsuleCollider>(ringObject, 2.0f, true);
    listen(ringObject);
    SceneObject& leader = object("leader", Vec3{0.0f}, &root);
    leader.add<BoxCollider>();
    EXPECT_EQ(ring.attachedRigidbody(), root.get<Rigidbody>());

    SceneObject& food = object("food", Vec3{0.8f, 0.0f, 0.0f});
    body(food);
    shape<SphereCollider>(food, 0.5f);
    listen(food);
    tick();
    // The ring and the root both hear the food, and so does the root through its leader's
    // box; the crowd's own parts never touch each other.
    EXPECT_EQ(sorted(take()),
              (Lines{"food enter ring", "food hit leader", "food stay ring", "ring enter food",
                     "ring stay food", "root enter food", "root hit food", "root stay food"}));

    // Another crowd, its ring also on a kinematic body: the two rings meet.
    SceneObject& other = object("other", Vec3{30.0f, 0.0f, 0.0f});
    body(other, true);
    SceneObject& otherRing = object("otherRing", Vec3{30.0f, 0.0f, 0.0f}, &other);
    shape<CapsuleCollider>(otherRing, 2.0f, true);
    listen(otherRing);
    engine.destroy(food);
    tick();
    take();
    other.transform().setPosition(Vec3{3.0f, 0.0f, 0.0f});
    tick();
    EXPECT_EQ(sorted(take()),
              (Lines{"otherRing enter ring", "otherRing stay ring", "ring enter otherRing",
                     "ring stay otherRing", "root enter otherRing", "root stay otherRing"}));
}

} // namespace
} // namespace throng::testing

#include "engine/render/SceneCollector.hpp"

#include "engine/scene/Animation.hpp"
#include "engine/scene/DrawDetail.hpp"
#include "engine/scene/LookOnly.hpp"
#include "engine/scene/MeshRenderer.hpp"
#include "tests/engine/support/ScreenFixture.hpp"

namespace throng::testing {
namespace {

class Collecting : public ScreenTest {
  protected:
    // The position is local, so under a parent it is scaled and turned with that parent. The
    // renderer is returned so that a test can switch it, or its object, off afterwards.
    MeshRenderer& mesh(Mesh kind, Vec3 at, Color color = Color{1.0f},
                       SceneObject* parent = nullptr) {
        SceneObject& o = engine.createObject("Shape", parent);
        o.transform().setLocalPosition(at);
        auto& r = o.add<MeshRenderer>();
        r.mesh = kind;
        r.color = color;
        return r;
    }
    // A figure as the renderer meets one: an animator at the feet, a solid body above them.
    SceneObject& figure(Vec3 feet, float scale = 1.0f, Color color = Color{1.0f}) {
        SceneObject& root = engine.createObject("Figure");
        root.transform().setPosition(feet);
        root.transform().setLocalScale(Vec3{scale});
        root.add<Animator>();
        // The body is centred half a unit above the feet in the figure's own space, so at scale 2
        // it sits a whole unit above them. It is also the root's first child, which the shadow
        // test relies on to reach its renderer.
        mesh(Mesh::Capsule, {0, 0.5f, 0}, color, &root);
        return root;
    }
    // Which detail level holds the only opaque instance of `kind`; -1 when none does.
    static int levelOf(const RenderList& list, Mesh kind) {
        // Searches from level 0 up and stops at the first hit, so a second instance of the same
        // kind at a lower level number would mask the one under test.
        for (std::size_t level = 0; level < list.opaque.size(); ++level) {
            if (!list.opaque[level][static_cast<std::size_t>(kind)].empty()) {
                return static_cast<int>(level);
            }
        }
        return -1;
    }
    // Kinds (per pass) that hold anything, whatever their detail level.
    static std::size_t kindsUsed(const RenderList& list) {
        std::size_t n = 0;
        for (std::size_t k = 0; k < kMeshKinds; ++k) {
            // A kind with both solid and see-through instances counts twice, once for each pass.
            n += list.opaqueCount(static_cast<Mesh>(k)) > 0 ? 1 : 0;
            n += list.transparent[k].empty() ? 0 : 1;
        }
        return n;
    }
    // Counts the non-empty lists, each standing for one batch: a solid kind spread over three
    // detail levels adds 3, and its see-through list adds 1 more. Empty lists add nothing.
    std::size_t batches(const RenderList& list) const {
        std::size_t n = 0;
        for (std::size_t k = 0; k < kMeshKinds; ++k) {
            for (const auto& level : list.opaque) {
                n += !level[k].empty();
            }
            n += !list.transparent[k].empty();
        }
        for (const SpriteBatch& s : list.sprites) {
            n += !s.instances.empty();
        }
        return n;
    }
    SceneCollector collector;
    RenderList list;
};

TEST_F(Collecting, BatchesFollowMeshKindsNotObjectCount) {
    addCamera({0, 40, -40}, {0, 0, 0});
    for (int i = 0; i < 500; ++i) {
        // A grid of 25 columns and 20 rows: i = 0 lands at (-12, -10) and i = 499 at (12, 9), as
        // 499 % 25 is 24 and 499 / 25 is 19. All of it has to be in view, since the counts below
        // are exact.
        const Vec3 at{static_cast<float>(i % 25) - 12.0f, 0.0f, static_cast<float>(i / 25) - 10.0f};
        mesh(Mesh::Capsule, at);
        mesh(Mesh::Sphere, at + Vec3{0, 1, 0});
    }
    collector.collect(engine, list);
    EXPECT_EQ(list.opaqueCount(Mesh::Capsule), 500u);
    EXPECT_EQ(list.opaqueCount(Mesh::Sphere), 500u);
    EXPECT_EQ(kindsUsed(list), 2u);
    EXPECT_LE(batches(list), 2u * kDetailLevels) << "a batch per kind and detail level at most";
    // Ten times the crowd, same kinds and no more batches than the kinds and levels allow.
    for (int i = 0; i < 4500; ++i) {
        // Sixty places from x = -9 to 8.7, each taken by 75 capsules. The overlap does no harm,
        // because only the counts matter.
        mesh(Mesh::Capsule, {static_cast<float>(i % 60) * 0.3f - 9.0f, 0.0f, 1.0f});
    }
    collector.collect(engine, list);
    // 500 from before plus 4500 new. Had the second collect added to the old list instead of
    // replacing it, this would be 5500.
    EXPECT_EQ(list.opaqueCount(Mesh::Capsule), 5000u);
    EXPECT_EQ(kindsUsed(list), 2u);
    EXPECT_LE(batches(list), 2u * kDetailLevels);
}

TEST_F(Collecting, WorldPlacementFollowsTheParentChain) {
    addCamera({0, 10, -20}, {0, 0, 0});
    SceneObject& parent = engine.createObject("Parent");
    // Offset, turn and scale are all set so that a wrong order of multiplication shows. The
    // child's local (1, 0, 0) is doubled to (2, 0, 0), turned to (0, 0, -2) and moved to (2, 0,
    // -2).
    parent.transform().setPosition({2, 0, 0});
    parent.transform().setRotation(glm::angleAxis(glm::radians(90.0f), kWorldUp));
    parent.transform().setLocalScale(Vec3{2.0f});
    MeshRenderer& child = mesh(Mesh::Cube, {1, 0, 0}, Color{1.0f}, &parent);
    collector.collect(engine, list);
    const auto& cubes = list.opaque[0][static_cast<int>(Mesh::Cube)];
    ASSERT_EQ(cubes.size(), 1u);
    const Mat4 expected = child.transform().localToWorld();
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            // glm matrices are indexed by column, then row; all sixteen entries are compared, so
            // size and turn count as well as place.
            EXPECT_NEAR(cubes[0].model[c][r], expected[c][r], 1e-5f);
        }
    }
}

TEST_F(Collecting, SkipsWhatIsHiddenOrOutOfView) {
    addCamera({0, 0, -10}, {0, 0, 0});
    mesh(Mesh::Cube, {0, 0, 0});
    mesh(Mesh::Cube, {0, 0, -30});                 // behind the camera
    mesh(Mesh::Cube, {0, 0, 0}).setEnabled(false); // switched off
    mesh(Mesh::Cube, {0, 0, 0}).object().setActive(false);
    SceneObject& group = engine.createObject("Hidden group");
    mesh(Mesh::Cube, {0, 0, 0}, Color{1.0f}, &group);
    group.setActive(false);                              // a whole subtree
    mesh(Mesh::Sphere, {0, 0, 0}, Color{1, 1, 1, 0.5f}); // see-through: its own pass
    collector.collect(engine, list);
    // Five cubes were made: one is drawn, one lies out of view and three are switched off in
    // different ways.
    EXPECT_EQ(list.opaqueCount(Mesh::Cube), 1u);
    EXPECT_EQ(list.transparent[static_cast<int>(Mesh::Sphere)].size(), 1u);
    // Only the cube behind the camera counts as culled. The hidden ones are left out without being
    // counted, so this number tells apart what was out of view from what was switched off.
    EXPECT_EQ(list.culled, 1u);
}

TEST_F(Collecting, LightSpritesAndParticlesComeFromTheScene) {
    addCamera({0, 10, -10}, {0, 0, 0});
    SceneObject& sun = engine.createObject("Sun");
    sun.transform().setEulerAngles({90, 0, 0}); // straight down
    sun.add<Light>().color = {1.0f, 0.5f, 0.25f, 1.0f};
    SceneObject& marker = engine.createObject("Marker");
    auto& sprite = marker.add<SpriteRenderer>();
    sprite.sprite = Texture{"ui/ring"};
    sprite.color = {0, 1, 0, 1};
    auto& burst = engine.createObject("Burst").add<ParticleEffect>();
    // Emission lasts 1 s and a speck 0.5 s, so the last specks are gone by about 1.5 s. The two
    // collects fall at 0.6 s and 1.6 s, one on either side of that.
    burst.rate = 50.0f;
    burst.duration = 1.0f;
    burst.particleLifetime = 0.5f;
    for (int i = 0; i < 12; ++i) {
        engine.frame(0.05f); // 0.6 s: emission went on, the first specks are gone
    }
    collector.collect(engine, list);
    EXPECT_NEAR(list.lightDirection.y, -1.0f, 1e-4f);
    EXPECT_EQ(list.lightColor, Vec4(1.0f, 0.5f, 0.25f, 1.0f));
    ASSERT_EQ(list.sprites.size(), 1u);
    EXPECT_EQ(list.sprites[0].texture, "ui/ring");
    EXPECT_EQ(list.sprites[0].instances.size(), 1u);
    // By 0.6 s about 50 x 0.6 = 30 specks were emitted, and the 5 or so from the first 0.1 s have
    // outlived their 0.5 s, which leaves 25. The margin of 1 allows for how births and deaths fall
    // on frame edges.
    EXPECT_NEAR(static_cast<float>(list.particles.size()), 25.0f, 1.0f) << "rate x lifetime";
    for (int i = 0; i < 20; ++i) {
        engine.frame(0.05f);
    }
    collector.collect(engine, list);
    EXPECT_TRUE(list.particles.empty()) << "a finished burst draws nothing";
    EXPECT_FALSE(burst.isAlive());
}

TEST_F(Collecting, NoCameraDrawsNoScene) {
    mesh(Mesh::Cube, {0, 0, 0});
    collector.collect(engine, list);
    EXPECT_FALSE(list.hasCamera);
    EXPECT_EQ(list.meshInstances(), 0u);
}

TEST_F(Collecting, PosesFiguresOnTheWay) {
    addCamera({0, 0, -10}, {0, 0, 0});
    SceneObject& root = engine.createObject("Figure");
    // Play comes before the limbs exist, so the animator has to find them later for the leg to
    // turn at all.
    root.add<Animator>().play("Walk");
    SceneObject& leg = engine.createObject("LegL", &root);
    SceneObject& shin = engine.createObject("Shin", &leg);
    shin.transform().setLocalPosition({0, -0.5f, 0});
    // The mesh kind is left at its default, which the lookup below expects to be Cube.
    shin.add<MeshRenderer>();
    for (int i = 0; i < 10; ++i) {
        engine.frame(kFrame);
    }
    collector.collect(engine, list);
    // The leg turned this frame, and the shape below it was placed with the new turn.
    EXPECT_NE(leg.transform().localRotation(), Quat(1, 0, 0, 0));
    const auto& shapes = list.opaque[0][static_cast<int>(Mesh::Cube)];
    ASSERT_EQ(shapes.size(), 1u);
    // Column 3 of the matrix holds the position. A matrix taken before the leg was posed would
    // still hang the shin straight down and miss the transform's position.
    EXPECT_NEAR(glm::distance(Vec3(shapes[0].model[3]), shin.transform().position()), 0.0f, 1e-5f);
}

TEST_F(Collecting, ShapesSmallOnScreenUseCoarserCopiesAndLowDetailSoonerStill) {
    addCamera({0, 0, -10}, {0, 0, 0});
    struct Case {
        // The shape's z, not its distance from the camera: the camera stands at z = -10, so 30
        // here means 40 units away.
        float distance;
        int level;    // at normal detail
        int lowLevel; // at low detail
    };
    // A unit capsule's bounding sphere at 1280x720 and 60 degrees: a radius of about 54 px at
    // 10 units, 13.5 at 40, 6.8 at 80 and 3 at 180.
    const Case cases[] = {{0.0f, 0, 0}, {30.0f, 1, 2}, {70.0f, 2, 3}, {170.0f, 3, 3}};
    auto& detail = engine.addSystem(std::make_unique<DrawDetail>());
    for (const Case& c : cases) {
        MeshRenderer& shape = mesh(Mesh::Capsule, {0, 0, c.distance});
        for (bool low : {false, true}) {
            // Changed between two collects with no frame in between, so the choice has to take
            // effect at the very next collect.
            detail.chosen = low;
            collector.collect(engine, list);
            EXPECT_EQ(levelOf(list, Mesh::Capsule), low ? c.lowLevel : c.level)
                << "at " << c.distance << (low ? ", low detail" : "");
        }
        engine.destroy(shape.object());
        // Destroyed objects go at the end of a frame. Without this step the first capsule, at
        // level 0, would still be listed and levelOf would answer 0 for all the later distances.
        engine.frame(kFrame);
    }
}

TEST_F(Collecting, EveryFigureShowingASolidPartGetsOneShadowAtItsFeet) {
    addCamera({0, 10, -10}, {0, 0, 0});
    figure({2, 0, 1});
    figure({-3, 0.5f, 0}, 2.0f); // on a step, and twice the size
    // A ghost (see-through parts only) and a figure whose parts cast no shadow get none.
    figure({0, 0, 3}, 1.0f, Color{1, 1, 1, 0.3f});
    SceneObject& noShadow = figure({1, 0, 3});
    noShadow.children().front()->get<MeshRenderer>()->castShadow = false;
    // A look with its own animator inside a figure: still one shadow for the pair.
    SceneObject& holder = figure({-1, 0, -2});
    SceneObject& look = engine.createObject("Look", &holder);
    look.add<Animator>();
    mesh(Mesh::Sphere, {0, 1.5f, 0}, Color{1.0f}, &look);
    figure({0, 0, -40}); // behind the camera
    // Half a second, because a shadow grows with its figure's pop and the sizes checked below are
    // those of a fully grown one.
    for (int i = 0; i < 30; ++i) {
        engine.frame(kFrame); // standing, past their pop
    }
    collector.collect(engine, list);

    // Seven figures are set up, and the look inside the holder has an eighth animator. The shadows
    // left are those of the first figure, the one on the step and the holder. The checks by index
    // expect them in the order they were created.
    ASSERT_EQ(list.shadows.size(), 3u);
    const ShadowInstance& first = list.shadows[0];
    EXPECT_NEAR(first.position.x, 2.0f, 1e-5f);
    EXPECT_NEAR(first.position.z, 1.0f, 1e-5f);
    EXPECT_GT(first.position.y, 0.0f) << "just above the ground, never under it";
    EXPECT_LT(first.position.y, 0.1f);
    EXPECT_NEAR(first.size, SceneCollector::kShadowRadius, 1e-5f);
    EXPECT_NEAR(first.color.w, SceneCollector::kShadowDarkness, 1e-5f);
    // The shadow lies at the figure's own feet, on the step at 0.5, and not on the ground at 0.
    // The margin leaves room for the small lift above the surface.
    EXPECT_NEAR(list.shadows[1].position.y, 0.5f, 0.1f);
    EXPECT_NEAR(list.shadows[1].size, 2.0f * SceneCollector::kShadowRadius, 1e-5f);
    // x = -1 is the holder's place, so the ghost at 0 and the figure at 1 whose body casts no
    // shadow were both passed over.
    EXPECT_NEAR(list.shadows[2].position.x, -1.0f, 1e-5f);
}

TEST_F(Collecting, LowDetailKeepsShadowsNearByAndFewerParticles) {
    addCamera({0, 3, -10}, {0, 0, 0});
    figure({0, 0, 0});
    figure({0, 0, 150}); // far off: a few pixels
    auto& fountain = engine.createObject("Fountain").add<ParticleEffect>();
    fountain.looping = true;
    fountain.rate = 100.0f;
    fountain.particleLifetime = 1.0f;
    fountain.play();
    // 1.5 s is longer than a speck's life of 1 s, so births and deaths balance at 100 x 1 = 100
    // specks.
    for (int i = 0; i < 90; ++i) {
        engine.frame(kFrame);
    }
    collector.collect(engine, list);
    EXPECT_EQ(list.shadows.size(), 2u);
    // Copied out, since the next collect overwrites the list it is compared with.
    const std::size_t particles = list.particles.size();
    EXPECT_NEAR(static_cast<float>(particles), 100.0f, 2.0f);

    auto& detail = engine.addSystem(std::make_unique<DrawDetail>());
    detail.forced = true;
    // No frame runs in between, so the same specks are alive and the drop to about 50 comes from
    // the collector alone, not from the fountain.
    collector.collect(engine, list);
    ASSERT_EQ(list.shadows.size(), 1u);
    EXPECT_NEAR(list.shadows[0].position.z, 0.0f, 1e-5f) << "the near figure keeps its shadow";
    EXPECT_NEAR(static_cast<float>(list.particles.size()), 0.5f * static_cast<float>(particles),
                2.0f);
    EXPECT_EQ(list.opaqueCount(Mesh::Capsule), 2u) << "every figure is still drawn";
}

// A software renderer's light detail leaves out a figure's parts too small to see: limbs
// thinner than a pixel and a half or so, and details smaller than that every way; the body
// stays, however far. The camera gives a unit about 623 px at one unit in front of it.
class LightDetail : public Collecting {
  protected:
    void SetUp() override {
        addCamera({0, 0, -10}, {0, 0, 0});
        detail = &engine.addSystem(std::make_unique<DrawDetail>());
        detail->picked = DetailLevel::Light;
    }
    // Body, head, arm (0.13 thick) and hand (0.06 every way).
    void person(Vec3 feet) {
        SceneObject& root = figure(feet);
        root.children().front()->transform().setLocalScale({0.42f, 0.62f, 0.3f});
        mesh(Mesh::Sphere, {0, 1.2f, 0}, Color{1.0f}, &root).transform().setLocalScale(Vec3{0.3f});
        mesh(Mesh::Capsule, {0.3f, 0.7f, 0}, Color{1.0f}, &root)
            .transform()
            .setLocalScale({0.13f, 0.5f, 0.13f});
        mesh(Mesh::Sphere, {0.3f, 0.4f, 0}, Color{1.0f}, &root)
            .transform()
            .setLocalScale(Vec3{0.06f});
    }
    void settle() {
        for (int i = 0; i < 30; ++i) {
            engine.frame(kFrame); // standing, past their pop
        }
    }
    DrawDetail* detail = nullptr;
};

TEST_F(LightDetail, LeavesOutPartsTooSmallToSeeButNeverTheBody) {
    struct Case {
        float distance;
        std::size_t parts; // at light detail; full detail draws all four
    };
    // Hand, arm and head fall under 1.6 px at depths of about 23, 51 and 117 units.
    const Case cases[] = {{5.0f, 4}, {25.0f, 3}, {60.0f, 2}, {150.0f, 1}, {400.0f, 1}};
    for (const Case& c : cases) {
        person({0, 0, c.distance});
        settle();
        for (bool full : {false, true}) {
            detail->full = full;
            collector.collect(engine, list);
            EXPECT_EQ(list.meshInstances(), full ? 4u : c.parts)
                << "at " << c.distance << (full ? ", full detail" : "");
            EXPECT_EQ(list.cornerLighting, !full) << "lit at the corners below full detail";
        }
        for (SceneObject* o : engine.allObjects()) {
            if (o->name() == "Figure") {
                engine.destroy(*o);
            }
        }
        engine.frame(kFrame);
    }
}

TEST_F(LightDetail, APackedCrowdLosesLimbsAndShadowsSooner) {
    person({0, 0, 25}); // its arm 2.3 px across, its shadow 8 px wide
    settle();
    collector.collect(engine, list);
    ASSERT_EQ(list.meshInstances(), 3u);
    ASSERT_EQ(list.shadows.size(), 1u);
    // A crowd of 5,000 in view, two and a half times what light detail draws in full.
    for (int i = 0; i < 5000; ++i) {
        figure({static_cast<float>(i % 100) * 0.4f - 20.0f, 0.0f,
                60.0f + static_cast<float>(i / 100)});
    }
    settle();
    collector.collect(engine, list); // counts the crowd
    collector.collect(engine, list);
    EXPECT_EQ(list.meshInstances(), 5002u) << "the arm goes; the crowd's bodies stay";
    EXPECT_TRUE(list.shadows.empty());
}

// A figure with a floor glow stands in a disc of light under its shadow, its size following the
// figure's as drawn, and keeps it far out and at low detail, where its shadow is gone.
TEST_F(Collecting, AFloorGlowLiesUnderTheShadowAndStaysFarOut) {
    addCamera({0, 3, -10}, {0, 0, 0});
    const Color light{1.0f, 0.9f, 0.5f, 0.6f};
    for (Vec3 feet : {Vec3{0, 0, 0}, Vec3{0, 0, 150}}) {
        SceneObject& food = figure(feet);
        auto& glow = food.add<FloorGlow>();
        glow.color = light;
        glow.radius = 0.9f;
        food.add<DrawScale>().scale = Vec3{1.5f};
    }
    for (int i = 0; i < 30; ++i) {
        engine.frame(kFrame);
    }
    auto& detail = engine.addSystem(std::make_unique<DrawDetail>());
    detail.forced = true;
    collector.collect(engine, list);

    ASSERT_EQ(list.shadows.size(), 3u) << "two glows, and the near figure's shadow";
    const ShadowInstance& glow = list.shadows[0];
    EXPECT_EQ(glow.color, light);
    EXPECT_NEAR(glow.size, 1.5f * 0.9f, 1e-4f);
    EXPECT_LT(glow.position.y, list.shadows[1].position.y) << "under the shadow";
    EXPECT_EQ(list.shadows[1].color.w, SceneCollector::kShadowDarkness) << "then its shadow";
    EXPECT_EQ(list.shadows[2].color, light) << "the far figure keeps its glow";
    EXPECT_NEAR(list.shadows[2].position.z, 150.0f, 1e-3f);
}

// A shadow grows in with its figure's pop and goes with it as a fallen figure sinks.
TEST_F(Collecting, ShadowsFollowTheSizeTheFigureIsDrawnAt) {
    addCamera({0, 10, -10}, {0, 0, 0});
    SceneObject& walker = figure({0, 0, 0});
    struct Moment {
        const char* state;
        float seconds;   // run in that state before looking
        float low, high; // the shadow's radius, in shadow radii
    };
    // The times add up within a state, since play is called only when the state changes: the
    // second Death row looks 1 + 2.5 = 3.5 s into a single fall. The first row runs no frame at
    // all.
    const Moment moments[] = {
        {"Idle", 0.0f, 0.0f, 0.05f},     // just appeared
        {"Idle", 0.5f, 0.999f, 1.001f},  // standing
        {"Death", 1.0f, 0.999f, 1.001f}, // fallen, not yet sinking
        {"Death", 2.5f, 0.0f, 0.3f},     // sunk away
    };
    for (const Moment& m : moments) {
        if (walker.get<Animator>()->state() != m.state) {
            walker.get<Animator>()->play(m.state);
        }
        for (float t = 0.0f; t < m.seconds; t += kFrame) {
            engine.frame(kFrame);
        }
        collector.collect(engine, list);
        // The shadow stays in the list even when its size is close to zero, so a figure that has
        // just appeared or sunk away still has one entry.
        ASSERT_EQ(list.shadows.size(), 1u) << m.state << " " << m.seconds;
        const float radii = list.shadows[0].size / SceneCollector::kShadowRadius;
        EXPECT_GE(radii, m.low) << m.state << " after " << m.seconds << " s";
        EXPECT_LE(radii, m.high) << m.state << " after " << m.seconds << " s";
    }
}

TEST_F(Collecting, TintsPaintEverythingUnderThemUntilAnotherTintTakesOver) {
    addCamera({0, 10, -10}, {0, 0, 0});
    SceneObject& crowd = engine.createObject("Crowd");
    Tint& tint = crowd.add<Tint>();
    MeshRenderer& body = mesh(Mesh::Capsule, {0, 0, 0}, Color{0, 0, 1, 1}, &crowd);
    SceneObject& ring = engine.createObject("Ring", &body.object());
    auto& sprite = ring.add<SpriteRenderer>();
    sprite.sprite = Texture{"ui/ring"};
    sprite.color = Color{1, 1, 1, 0.5f};
    SceneObject& ghost = engine.createObject("Ghost", &crowd);
    // Tint at its defaults. It changes no colour, yet it shields the sphere from the crowd's tint,
    // because the nearest tint above a shape is the one that counts.
    ghost.add<Tint>(); // its own look, left as it is
    mesh(Mesh::Sphere, {1, 0, 0}, Color{0, 1, 0, 1}, &ghost);
    mesh(Mesh::Cube, {-1, 0, 0}, Color{0, 1, 0, 1}); // outside the crowd

    // Collects afresh on each call, so the later checks on the list see the result of the latest
    // call. It looks only at solid shapes of level 0 before the see-through ones, and at(0) throws
    // if the kind is in neither.
    auto colourOf = [&](Mesh kind) {
        collector.collect(engine, list);
        const auto& solid = list.opaque[0][static_cast<std::size_t>(kind)];
        const auto& faded = list.transparent[static_cast<std::size_t>(kind)];
        return solid.empty() ? faded.at(0).color : solid[0].color;
    };
    EXPECT_EQ(colourOf(Mesh::Capsule), (Color{0, 0, 1, 1})) << "an idle tint paints nothing";

    tint.color = Color{1, 0, 0, 1};
    tint.amount = 0.5f;
    // Halfway from blue (0, 0, 1) to red (1, 0, 0) is (0.5, 0, 0.5).
    EXPECT_EQ(colourOf(Mesh::Capsule), (Color{0.5f, 0, 0.5f, 1}));
    ASSERT_EQ(list.sprites.size(), 1u);
    // The ring hangs two levels below the tint and is still painted: white goes halfway to red,
    // (1, 0.5, 0.5). Its alpha stays 0.5; mixed like the other channels with the tint's alpha of
    // 1, it would be 0.75.
    EXPECT_EQ(list.sprites[0].instances.at(0).color, (Color{1, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(colourOf(Mesh::Sphere), (Color{0, 1, 0, 1})) << "the inner tint took over";
    EXPECT_EQ(colourOf(Mesh::Cube), (Color{0, 1, 0, 1}));

    // The tint's alpha multiplies the shape's own, 1 x 0.4 = 0.4, and that moves the solid capsule
    // to the see-through pass.
    tint.alpha = 0.4f;
    EXPECT_EQ(colourOf(Mesh::Capsule), (Color{0.5f, 0, 0.5f, 0.4f}));
    EXPECT_EQ(list.opaqueCount(Mesh::Capsule), 0u) << "see-through now: drawn blended";
    EXPECT_EQ(list.transparent[static_cast<std::size_t>(Mesh::Capsule)].size(), 1u);
}

// A part's far scale comes in bit by bit as its figure shrinks on screen; a plain draw scale
// holds at every distance. Neither moves anything in the world.
TEST_F(Collecting, DrawScalesGrowWhatIsDrawnAndFarScalesComeInWithDistance) {
    addCamera({0, 0, -10}, {0, 0, 0});
    SceneObject& root = engine.createObject("Figure");
    root.add<Animator>();
    SceneObject& limb = engine.createObject("Limb", &root);
    limb.transform().setLocalScale(Vec3{0.2f, 1.0f, 0.2f});
    limb.add<MeshRenderer>().mesh = Mesh::Capsule;
    limb.add<DrawScale>().farScale = Vec3{2.0f, 1.0f, 2.0f};
    SceneObject& prop = engine.createObject("Prop");
    prop.add<DrawScale>().scale = Vec3{3.0f};
    prop.add<MeshRenderer>().mesh = Mesh::Cube;
    const DetailPolicy policy = DetailPolicy::normal();
    // Pixels per unit at distance d are focal / d: put the figure where it covers that many.
    const float focal = 0.5f * engine.screenSize().y / std::tan(glm::radians(30.0f));
    struct Case {
        float pixels; // per unit of the figure's height
        float width;  // the limb's drawn width
    };
    // The limb is 0.2 wide and its far scale doubles that. At farFrom pixels or more it keeps 0.2,
    // halfway to farFull the scale is 1.5 and gives 0.3, and at farFull or fewer it is held at
    // 0.4. The first and last rows go past both ends to check that the scale stops there.
    const Case cases[] = {
        {2.0f * policy.farFrom, 0.2f},
        {policy.farFrom + 0.01f, 0.2f},
        {0.5f * (policy.farFrom + policy.farFull), 0.3f},
        {policy.farFull, 0.4f},
        {0.5f * policy.farFull, 0.4f},
    };
    for (const Case& c : cases) {
        const float depth = focal / c.pixels;
        // The camera stands at z = -10, so taking 10 off puts the figure at exactly the wanted
        // depth.
        root.transform().setPosition({0.0f, 0.0f, depth - 10.0f});
        prop.transform().setPosition({1.0f, 0.0f, depth - 10.0f});
        collector.collect(engine, list);
        std::vector<MeshInstance> all;
        // The detail level changes with the distance too, so the one capsule is looked for in all
        // levels.
        for (const auto& level : list.opaque) {
            const auto& capsules = level[static_cast<std::size_t>(Mesh::Capsule)];
            all.insert(all.end(), capsules.begin(), capsules.end());
        }
        ASSERT_EQ(all.size(), 1u) << c.pixels;
        EXPECT_NEAR(glm::length(Vec3(all[0].model[0])), c.width, 0.01f) << c.pixels << " px";
        EXPECT_NEAR(glm::length(Vec3(all[0].model[1])), 1.0f, 1e-4f) << "as long as ever";
        // Stays 0 if no cube is drawn, which then fails the check below.
        float cube = 0.0f;
        for (const auto& level : list.opaque) {
            for (const MeshInstance& m : level[static_cast<std::size_t>(Mesh::Cube)]) {
                cube = glm::length(Vec3(m.model[0]));
            }
        }
        EXPECT_NEAR(cube, 3.0f, 1e-4f) << c.pixels << " px";
    }
    EXPECT_EQ(limb.transform().localScale(), (Vec3{0.2f, 1.0f, 0.2f}));
    EXPECT_EQ(prop.transform().localScale(), Vec3{1.0f});
}

TEST_F(Collecting, BeaconsStandUprightFacingTheCameraInOneBatch) {
    addCamera({0, 10, -20}, {0, 0, 0});
    for (float x : {-4.0f, 4.0f}) {
        SceneObject& pickup = engine.createObject("Pickup");
        pickup.transform().setPosition({x, 0.2f, 5.0f});
        pickup.transform().setRotation(glm::angleAxis(glm::radians(70.0f), kWorldUp));
        auto& beam = pickup.add<Beacon>();
        beam.texture = Texture{"fx/beam"};
        beam.width = 1.0f;
        beam.height = 6.0f;
        beam.color = Color{0, 1, 0, 0.5f};
    }
    SceneObject& behind = engine.createObject("Behind");
    // Same texture as the others and 40 units behind the camera: if it were not culled, it would
    // be a third instance in the same batch.
    behind.transform().setPosition({0.0f, 0.0f, -60.0f});
    behind.add<Beacon>().texture = Texture{"fx/beam"};
    collector.collect(engine, list);

    ASSERT_EQ(list.sprites.size(), 1u);
    const auto& beams = list.sprites[0].instances;
    ASSERT_EQ(beams.size(), 2u) << "the one behind the camera is culled";
    for (const MeshInstance& b : beams) {
        const Vec3 centre = Vec3(b.model[3]);
        // The foot is at 0.2 and half the height of 6 is 3, so the middle is at 3.2.
        EXPECT_NEAR(centre.y, 3.2f, 1e-4f) << "stands on its foot, not its middle";
        EXPECT_EQ(Vec3(b.model[2]), (Vec3{0.0f, 6.0f, 0.0f})) << "the picture's top points up";
        EXPECT_NEAR(glm::length(Vec3(b.model[0])), 1.0f, 1e-5f);
        Vec3 toCamera = Vec3{0, 10, -20} - centre;
        // Flattened because a beam turns only about the upright axis and does not lean toward a
        // camera above it.
        toCamera.y = 0.0f;
        // Column 1 is the side the picture faces. The bound allows under 3 degrees, so the beam
        // must face the camera's position: one merely parallel to the screen would score 25 /
        // 25.3, about 0.987, and fail.
        EXPECT_GT(glm::dot(glm::normalize(toCamera), Vec3(b.model[1])), 0.999f)
            << "faces the camera, whatever way its object turns";
        EXPECT_EQ(b.color, (Color{0, 1, 0, 0.5f}));
    }
}

TEST_F(Collecting, SeeThroughShapesComeFarthestFirst) {
    addCamera({0, 0, -10}, {0, 0, 0});
    const Color faded{1, 1, 1, 0.4f};
    // Made in neither near nor far order, so creation order cannot pass. From the camera at z =
    // -10 they are 12, 19, 6 and 15 units away and must come out as 19, 15, 12, 6, since blending
    // needs what lies behind to be drawn first.
    for (float z : {2.0f, 9.0f, -4.0f, 5.0f}) {
        mesh(Mesh::Cube, {0, 0, z}, faded);
    }
    collector.collect(engine, list);
    const auto& cubes = list.transparent[static_cast<std::size_t>(Mesh::Cube)];
    ASSERT_EQ(cubes.size(), 4u);
    for (std::size_t i = 0; i + 1 < cubes.size(); ++i) {
        EXPECT_GT(cubes[i].model[3].z, cubes[i + 1].model[3].z);
    }
    EXPECT_EQ(cubes[0].color, faded) << "each keeps its own alpha";
}

} // namespace
} // namespace throng::testing

#include "engine/render/SceneCollector.hpp"

#include "engine/scene/Animation.hpp"
#include "engine/scene/MeshRenderer.hpp"
#include "tests/engine/support/ScreenFixture.hpp"

namespace throng::testing {
namespace {

class Collecting : public ScreenTest {
  protected:
    MeshRenderer& mesh(Mesh kind, Vec3 at, Color color = Color{1.0f},
                       SceneObject* parent = nullptr) {
        SceneObject& o = engine.createObject("Shape", parent);
        o.transform().setLocalPosition(at);
        auto& r = o.add<MeshRenderer>();
        r.mesh = kind;
        r.color = color;
        return r;
    }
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
        const Vec3 at{static_cast<float>(i % 25) - 12.0f, 0.0f, static_cast<float>(i / 25) - 10.0f};
        mesh(Mesh::Capsule, at);
        mesh(Mesh::Sphere, at + Vec3{0, 1, 0});
    }
    collector.collect(engine, list);
    EXPECT_EQ(list.opaqueCount(Mesh::Capsule), 500u);
    EXPECT_EQ(list.opaqueCount(Mesh::Sphere), 500u);
    EXPECT_EQ(batches(list), 2u);
    // Ten times the crowd, same batches.
    for (int i = 0; i < 4500; ++i) {
        mesh(Mesh::Capsule, {static_cast<float>(i % 60) * 0.3f - 9.0f, 0.0f, 1.0f});
    }
    collector.collect(engine, list);
    EXPECT_EQ(list.opaqueCount(Mesh::Capsule), 5000u);
    EXPECT_EQ(batches(list), 2u);
}

TEST_F(Collecting, WorldPlacementFollowsTheParentChain) {
    addCamera({0, 10, -20}, {0, 0, 0});
    SceneObject& parent = engine.createObject("Parent");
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
    EXPECT_EQ(list.opaqueCount(Mesh::Cube), 1u);
    EXPECT_EQ(list.transparent[static_cast<int>(Mesh::Sphere)].size(), 1u);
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
    root.add<Animator>().play("Walk");
    SceneObject& leg = engine.createObject("LegL", &root);
    SceneObject& shin = engine.createObject("Shin", &leg);
    shin.transform().setLocalPosition({0, -0.5f, 0});
    shin.add<MeshRenderer>();
    for (int i = 0; i < 10; ++i) {
        engine.frame(kFrame);
    }
    collector.collect(engine, list);
    // The leg turned this frame, and the shape below it was placed with the new turn.
    EXPECT_NE(leg.transform().localRotation(), Quat(1, 0, 0, 0));
    const auto& shapes = list.opaque[0][static_cast<int>(Mesh::Cube)];
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_NEAR(glm::distance(Vec3(shapes[0].model[3]), shin.transform().position()), 0.0f, 1e-5f);
}

} // namespace
} // namespace throng::testing

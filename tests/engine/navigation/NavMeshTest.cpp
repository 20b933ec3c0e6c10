/*
 * Checks the mesh built from a scene's floor and obstacles: which points lie on it, the nearest
 * point to a blocked one, and a path round the wall. A second scene without a floor shows that
 * agents there refuse destinations.
 */
#include "tests/engine/navigation/NavigationFixture.hpp"

namespace throng::testing {
namespace {

TEST_F(NavigationTest, MeshCoversTheFloorButNotTheObstacles) {
    ASSERT_TRUE(navigation.hasMesh()) << "built when the scene loaded";
    EXPECT_TRUE(navigation.isOnNavMesh(Vec3{-5.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(navigation.isOnNavMesh(Vec3{5.0f, 0.0f, 7.0f}));
    EXPECT_FALSE(navigation.isOnNavMesh(Vec3{0.0f, 0.0f, 0.0f})) << "under the wall";
    // The wall's face is at x = 0.5, so this point is clear of it by 0.1 and still off the mesh.
    EXPECT_FALSE(navigation.isOnNavMesh(Vec3{0.6f, 0.0f, 2.0f})) << "too close to the wall";
    EXPECT_FALSE(navigation.isOnNavMesh(Vec3{15.0f, 0.0f, 0.0f})) << "off the floor";
    const auto nearest = navigation.nearestPoint(Vec3{0.0f, 0.0f, 3.0f});
    ASSERT_TRUE(nearest);
    EXPECT_GE(std::abs(nearest->x), 0.5f);

    // The way from west to east goes round an end of the wall.
    const auto path = navigation.findPath(Vec3{-5.0f, 0.0f, 0.0f}, Vec3{5.0f, 0.0f, 0.0f});
    ASSERT_TRUE(path);
    // A straight path needs two points, its ends; a third means a bend.
    ASSERT_GE(path->size(), 3u);
    float widest = 0.0f;
    for (const Vec3& p : *path) {
        widest = std::max(widest, std::abs(p.z));
    }
    EXPECT_GT(widest, 5.0f);
}

TEST_F(NavigationTest, SceneWithoutFloorHasNoMesh) {
    engine.scenes().add("Void", [](Engine&) {});
    NavAgent* stray = nullptr;
    engine.scenes().add("Stray",
                        [&](Engine& e) { stray = &e.createObject("stray").add<NavAgent>(); });
    // Loading runs the builder above, which fills in stray.
    ASSERT_TRUE(engine.loadSceneNow("Stray"));
    EXPECT_FALSE(navigation.hasMesh());
    ASSERT_NE(stray, nullptr);
    EXPECT_FALSE(stray->isOnNavMesh());
    EXPECT_FALSE(stray->setDestination(Vec3{1.0f, 0.0f, 1.0f}));
    frames(3); // and nothing breaks while it waits for a floor
    EXPECT_FALSE(stray->isOnNavMesh());
}

} // namespace
} // namespace throng::testing

/*
 * Tests which places the navigation mesh counts as walkable and that paths bend round obstacles.
 * The fixture loads its arena before each of its tests, and a test that needs another floor
 * registers a scene and loads it, after which the queries answer for that scene. The mesh is
 * expected to be ready as soon as the load returns, with no frame run in between. The grid test
 * needs no engine and checks the cell size calculation directly.
 */
#include "tests/engine/navigation/NavigationFixture.hpp"

namespace throng::testing {
namespace {

TEST_F(NavigationTest, MeshCoversTheFloorButNotTheObstacles) {
    ASSERT_TRUE(navigation.hasMesh()) << "built when the scene loaded";
    EXPECT_TRUE(navigation.isOnNavMesh(Vec3{-5.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(navigation.isOnNavMesh(Vec3{5.0f, 0.0f, 7.0f}));
    EXPECT_FALSE(navigation.isOnNavMesh(Vec3{0.0f, 0.0f, 0.0f})) << "under the wall";
    // The wall's face is at x = 0.5, so this point is on open floor but only 0.1 from it; the mesh
    // must keep a margin round obstacles.
    EXPECT_FALSE(navigation.isOnNavMesh(Vec3{0.6f, 0.0f, 2.0f})) << "too close to the wall";
    EXPECT_FALSE(navigation.isOnNavMesh(Vec3{15.0f, 0.0f, 0.0f})) << "off the floor";
    const auto nearest = navigation.nearestPoint(Vec3{0.0f, 0.0f, 3.0f});
    ASSERT_TRUE(nearest);
    // The query point is inside the wall, 0.5 from either side but 2 from the end at z = 5, so the
    // nearest walkable point lies beyond a side.
    EXPECT_GE(std::abs(nearest->x), 0.5f);

    // The way from west to east goes round an end of the wall.
    const auto path = navigation.findPath(Vec3{-5.0f, 0.0f, 0.0f}, Vec3{5.0f, 0.0f, 0.0f});
    ASSERT_TRUE(path);
    // A straight path would have two points, its start and its end; a third means a corner.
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
    // The builder runs during the load, so stray is set only once loadSceneNow has returned.
    engine.scenes().add("Stray",
                        [&](Engine& e) { stray = &e.createObject("stray").add<NavAgent>(); });
    ASSERT_TRUE(engine.loadSceneNow("Stray"));
    EXPECT_FALSE(navigation.hasMesh());
    ASSERT_NE(stray, nullptr);
    EXPECT_FALSE(stray->isOnNavMesh());
    EXPECT_FALSE(stray->setDestination(Vec3{1.0f, 0.0f, 1.0f}));
    frames(3); // and nothing breaks while it waits for a floor
    EXPECT_FALSE(stray->isOnNavMesh());
}

TEST(NavigationGrid, CellSizeGrowsOnlyPastTheCellBudget) {
    const NavigationWorld::Settings settings;
    struct Case {
        Vec2 extent;
        bool coarser;
    };
    // Up to the largest shipped floor (100 by 100) the grid is the settings' own, so the
    // shipped arenas keep their meshes; the largest floor a level may ask for is coarser.
    for (const Case& c :
         {Case{{20.0f, 20.0f}, false}, Case{{100.0f, 100.0f}, false}, Case{{400.0f, 10.0f}, false},
          Case{{400.0f, 400.0f}, true}, Case{{400.0f, 120.0f}, true}}) {
        // Area decides, not the longer side: 400 by 10 is 4000, below the 10000 of 100 by 100,
        // while 400 by 120 is 48000.
        const float cell = NavigationWorld::gridCellSize(settings, c.extent);
        const float cells = (c.extent.x / cell) * (c.extent.y / cell);
        // The small factor leaves room for float rounding when a grown cell brings the count right
        // up to the budget.
        EXPECT_LE(cells, NavigationWorld::kGridCellsMax * 1.0001f)
            << c.extent.x << " by " << c.extent.y;
        if (c.coarser) {
            EXPECT_GT(cell, settings.cellSize) << c.extent.x << " by " << c.extent.y;
        } else {
            EXPECT_EQ(cell, settings.cellSize) << c.extent.x << " by " << c.extent.y;
        }
    }
}

TEST_F(NavigationTest, TheLargestFloorStillKeepsAgentsOffItsObstacles) {
    engine.scenes().add("Plain", [](Engine& e) {
        // Half extents of 200 make a 400 by 400 floor, a size for which the grid test expects
        // coarser cells.
        e.createObject("floor").add<Ground>().halfExtents = Vec2{200.0f, 200.0f};
        SceneObject& block = e.createObject("block");
        block.transform().setPosition(Vec3{50.0f, 1.0f, -50.0f});
        block.add<BoxCollider>().size = Vec3{6.0f, 2.0f, 6.0f};
    });
    ASSERT_TRUE(engine.loadSceneNow("Plain"));
    ASSERT_TRUE(navigation.hasMesh());
    EXPECT_TRUE(navigation.isOnNavMesh(Vec3{-190.0f, 0.0f, 190.0f}));
    // The block spans x from 47 to 53, so this point is 2 clear of it and must stay walkable
    // despite the coarser grid.
    EXPECT_TRUE(navigation.isOnNavMesh(Vec3{45.0f, 0.0f, -50.0f}));
    EXPECT_FALSE(navigation.isOnNavMesh(Vec3{50.0f, 0.0f, -50.0f})) << "under the block";
    EXPECT_FALSE(navigation.isOnNavMesh(Vec3{210.0f, 0.0f, 0.0f})) << "off the floor";
    const auto path = navigation.findPath(Vec3{40.0f, 0.0f, -50.0f}, Vec3{60.0f, 0.0f, -50.0f});
    ASSERT_TRUE(path);
    ASSERT_GE(path->size(), 3u) << "round the block";
}

} // namespace
} // namespace throng::testing

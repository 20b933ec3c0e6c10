#include "ai/FoodPositions.hpp"

#include "engine/core/Engine.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace throng::testing {
namespace {

// What the crowds did before the grid: every place in order, each strictly nearer one kept.
std::optional<std::size_t> walkAll(const std::vector<Vec3>& places, Vec3 from,
                                   std::optional<float> nearerThan) {
    std::optional<std::size_t> found;
    float best = nearerThan.value_or(0.0f);
    for (std::size_t i = 0; i < places.size(); ++i) {
        const float d = distance(places[i], from);
        if ((!found && !nearerThan) || d < best) {
            found = i;
            best = d;
        }
    }
    return found;
}

class FoodPositionsTest : public ::testing::Test {
  protected:
    FoodPositions& containerWith(const std::vector<Vec3>& places) {
        SceneObject& container = engine.createObject("LevelFood");
        container.transform().setPosition(Vec3{1.5f, 0.0f, -2.0f});
        for (Vec3 at : places) {
            engine.createObject("Food", &container).transform().setPosition(at);
        }
        return container.add<FoodPositions>();
    }

    // Asks the grid from every probe, with no distance to beat and with several, and expects
    // the walk's answer each time.
    void expectSameAsWalk(const std::vector<Vec3>& places, const std::vector<Vec3>& probes,
                          const std::string& what) {
        FoodPositions& grid = containerWith(places);
        const std::vector<Vec3>& stored = grid.current();
        for (Vec3 from : probes) {
            for (std::optional<float> beat :
                 {std::optional<float>{}, std::optional<float>{0.0f}, std::optional<float>{0.7f},
                  std::optional<float>{3.0f}, std::optional<float>{1e6f}}) {
                const std::optional<std::size_t> walked = walkAll(stored, from, beat);
                EXPECT_EQ(grid.nearest(from, beat), walked ? grid.figures()[*walked] : nullptr)
                    << what << " from (" << from.x << ", " << from.y << ", " << from.z
                    << ") beating " << (beat ? std::to_string(*beat) : "nothing");
            }
        }
    }

    Engine engine;
};

struct Layout {
    const char* name;
    std::vector<Vec3> places;
};

// Hand-made layouts where a grid goes wrong first: ties across cell borders, every figure on
// one spot or one line, a probe far outside, height that the ground grid does not see.
TEST_F(FoodPositionsTest, TheGridGivesTheWalksAnswerForAwkwardLayouts) {
    const std::vector<Layout> layouts = {
        {"OneFigure", {{4, 0, 4}}},
        {"TiesAcrossCells", {{3, 0, 0}, {-3, 0, 0}, {0, 0, 3}, {0, 0, -3}, {30, 0, 30}}},
        {"AllOnOneSpot", {{2, 0, 2}, {2, 0, 2}, {2, 0, 2}}},
        {"OneLineAlongX", {{-40, 0, 0}, {-20, 0, 0}, {0, 0, 0}, {20, 0, 0}, {40, 0, 0}}},
        {"FarApartClusters", {{-45, 0, -45}, {-44, 0, -45}, {45, 0, 45}, {44.5f, 0, 45}}},
        {"HeightDecides", {{1, 5, 0}, {1.5f, 0, 0}, {-1, 0.1f, 0}}},
    };
    const std::vector<Vec3> probes = {{0, 0, 0},   {1, 0, 0},    {-100, 0, 80},
                                      {44, 0, 44}, {2, 0, 2},    {0, 3, 0},
                                      {-3, 0, 0},  {1e4f, 0, 0}, {0.5f, 0, -0.5f}};
    for (const Layout& layout : layouts) {
        expectSameAsWalk(layout.places, probes, layout.name);
    }
}

// Crowded arenas of the sizes the game plays, figures and probes drawn with a fixed seed; a
// quarter of the figures sit on a coarse lattice, so that equal distances are common.
TEST_F(FoodPositionsTest, TheGridGivesTheWalksAnswerInCrowdedArenas) {
    Random random(7);
    for (std::size_t count : {2u, 37u, 1000u, 4000u}) {
        std::vector<Vec3> places;
        for (std::size_t i = 0; i < count; ++i) {
            if (i % 4 == 0) {
                places.push_back(Vec3{static_cast<float>(random.range(-9, 10)) * 5.0f, 0.0f,
                                      static_cast<float>(random.range(-9, 10)) * 5.0f});
            } else {
                places.push_back(
                    Vec3{random.range(-45.0f, 45.0f), 0.0f, random.range(-45.0f, 45.0f)});
            }
        }
        std::vector<Vec3> probes;
        for (int i = 0; i < 40; ++i) {
            probes.push_back(Vec3{random.range(-60.0f, 60.0f), 0.0f, random.range(-60.0f, 60.0f)});
        }
        probes.push_back(Vec3{0.0f, 0.0f, 0.0f});
        probes.push_back(Vec3{5.0f, 0.0f, 2.5f});
        expectSameAsWalk(places, probes, std::to_string(count) + " figures");
    }
}

// A figure that is not a point (a broken transform) leaves the grid aside; the answer is still
// the walk's, which keeps the first figure when nothing compares.
TEST_F(FoodPositionsTest, ANonFinitePlaceFallsBackToTheWalk) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    expectSameAsWalk({{nan, 0, 0}, {3, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {nan, 0, 0}}, "NaN first");
    expectSameAsWalk({{3, 0, 0}, {1, 0, nan}, {2, 0, 0}}, {{0, 0, 0}}, "NaN later");
}

TEST_F(FoodPositionsTest, NoFigureNoAnswerAndAMovedFigureCountsWhereItIsNow) {
    FoodPositions& empty = containerWith({});
    EXPECT_FALSE(empty.nearest(Vec3{0.0f}, std::nullopt));

    FoodPositions& grid = containerWith({{10, 0, 0}, {20, 0, 0}});
    EXPECT_EQ(grid.nearest(Vec3{0.0f}, std::nullopt), grid.object().child(0));
    grid.object().child(1)->transform().setPosition(Vec3{-1.0f, 0.0f, 0.0f});
    engine.frame(0.02f);
    EXPECT_EQ(grid.nearest(Vec3{0.0f}, std::nullopt), grid.object().child(1))
        << "the grid is made afresh each frame";
}

} // namespace
} // namespace throng::testing

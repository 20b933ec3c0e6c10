#include "crowd/CrowdModel.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SameBits.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace throng::testing {
namespace {

// Opens the model's turning of figures to the test.
struct Turns : CrowdModel {
    using CrowdModel::faceByYaw;
};

// Two bands of minions, figure for figure alike, under parents turned and placed alike (a
// leaning turn, so every product of the parent's undoing counts). One band's figures read their
// own places, the other's are given the places the steering passes have just read; the passes
// rely on both giving the same bits.
class FaceByYawTest : public ::testing::Test {
  protected:
    std::vector<SceneObject*> band(const char* name, SceneObject* parent) {
        std::vector<SceneObject*> minions;
        engine.build([&] {
            for (const Vec3 at : kPlaces) {
                SceneObject& minion = engine.createObject(name, parent);
                minion.transform().setPosition(at);
                minion.transform().setRotation(fromEulerDegrees(Vec3{0.0f, 17.0f, 0.0f}));
                minions.push_back(&minion);
            }
        });
        return minions;
    }
    SceneObject& container(const char* name) {
        SceneObject* made = nullptr;
        engine.build([&] {
            SceneObject& root = engine.createObject(name);
            root.transform().setPosition(Vec3{3.25f, 0.5f, -7.75f});
            root.transform().setRotation(fromEulerDegrees(Vec3{4.0f, 133.7f, -2.5f}));
            made = &engine.createObject("Minions", &root);
            made->transform().setLocalRotation(fromEulerDegrees(Vec3{0.0f, -41.3f, 0.0f}));
        });
        return *made;
    }

    static constexpr Vec3 kPlaces[] = {
        {0.1f, 0.0f, 0.2f},
        {-3.7f, 0.0f, 1.9f},
        {12.5f, 0.3f, -4.25f},
        {5.0f, 0.0f, 5.0f},
        // Straight under the first goal below: no heading to take.
        {2.0f, 0.0f, -1.0f},
    };
    Engine engine;
};

TEST_F(FaceByYawTest, TurnsEveryMinionToTheBitsOfTheOneFigureTurn) {
    std::vector<SceneObject*> single = band("Single", &container("A"));
    std::vector<SceneObject*> passed = band("Passed", &container("B"));
    const Vec3 goals[] = {{2.0f, 1.5f, -1.0f}, {-20.0f, 0.0f, 33.0f}, {0.1f, 0.0f, 0.2f}};
    for (const Vec3 goal : goals) {
        for (std::size_t i = 0; i < single.size(); ++i) {
            Turns::faceByYaw(*single[i], goal);
            Turns::faceByYaw(*passed[i], passed[i]->transform().position(), goal);
            EXPECT_TRUE(sameBits(single[i]->transform().localRotation(),
                                 passed[i]->transform().localRotation()))
                << "minion " << i << " toward " << goal.x << ", " << goal.z;
        }
    }
}

TEST_F(FaceByYawTest, AMinionWithoutAParentTakesTheWorldTurn) {
    std::vector<SceneObject*> single = band("Single", nullptr);
    std::vector<SceneObject*> passed = band("Passed", nullptr);
    for (std::size_t i = 0; i < single.size(); ++i) {
        Turns::faceByYaw(*single[i], Vec3{-6.0f, 0.0f, 9.0f});
        Turns::faceByYaw(*passed[i], passed[i]->transform().position(), Vec3{-6.0f, 0.0f, 9.0f});
        EXPECT_TRUE(sameBits(single[i]->transform().rotation(), passed[i]->transform().rotation()))
            << "minion " << i;
    }
}

} // namespace
} // namespace throng::testing

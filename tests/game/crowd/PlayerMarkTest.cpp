/*
 * Checks the colour, the placement and the hiding of the mark on the player's crowd. A DrawnGui
 * added to the engine records the pictures of a frame, and the tests pick the mark's out by its
 * texture. Where only the position matters, they ask the mark for its placement directly, without
 * drawing a frame.
 */
#include "crowd/PlayerMark.hpp"

#include "crowd/PowerLook.hpp"
#include "engine/core/Camera.hpp"
#include "engine/scene/LookOnly.hpp"
#include "tests/game/crowd/CrowdFixture.hpp"
#include "tests/game/support/DrawnGui.hpp"

#include <algorithm>
#include <vector>

namespace throng::testing {
namespace {

class PlayerMarks : public CrowdFixture {
  protected:
    void SetUp() override {
        painter = &engine->addSystem(std::make_unique<DrawnGui>());
        spawnPlayer();
        frame();
        mark = crowdRoot->get<PlayerMark>();
        ASSERT_NE(mark, nullptr);
    }
    // What the next frame draws of the mark.
    std::vector<DrawnGui::Picture> marksDrawn() {
        // The record is emptied first, so pictures left from earlier frames are not counted.
        painter->clear();
        frame();
        std::vector<DrawnGui::Picture> marks;
        std::copy_if(painter->pictures.begin(), painter->pictures.end(), std::back_inserter(marks),
                     [this](const auto& d) { return d.texture == mark->texture; });
        return marks;
    }
    DrawnGui* painter = nullptr;
    PlayerMark* mark = nullptr;
};

// How far a colour lies from every colour an AI crowd can draw for itself (each channel from
// 0.5 to 1).
float apartFromRivalColours(Color c) {
    const Vec3 rgb{c};
    // Clamping gives the nearest rival colour, so a colour inside that range scores 0. For (0.2,
    // 0.9, 1.0) the nearest is (0.5, 0.9, 1.0), 0.3 away.
    return glm::length(rgb - glm::clamp(rgb, Vec3{0.5f}, Vec3{1.0f}));
}

TEST_F(PlayerMarks, KeepsItsOwnColourUnderEveryPower) {
    EXPECT_TRUE(mark->texture.valid());
    EXPECT_GT(apartFromRivalColours(mark->color), 0.3f);
    for (const Color& power : powerColours()) {
        EXPECT_GT(glm::length(Vec3{mark->color} - Vec3{power}), 0.3f);
    }
    for (std::size_t power = 0; power < 4; ++power) {
        SCOPED_TRACE(power);
        crowd->powers = {};
        crowd->powers[power] = true;
        crowd->pw_time[power] = 8.0f;
        run(0.3f);
        // The paint on the leader is checked first: without it, the mark keeping its colour would
        // prove nothing.
        const Tint* painted = crowdRoot->child(0)->get<Tint>();
        ASSERT_NE(painted, nullptr);
        EXPECT_GT(painted->amount, 0.2f) << "the power paints the leader";
        const auto marks = marksDrawn();
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_EQ(marks[0].tint, kPlayerMarkColour);
    }
}

TEST_F(PlayerMarks, StandsOverTheLeaderAtOneSizeHoweverFarTheCameraBacksAway) {
    Camera& camera = *crowd->cam;
    const auto near = mark->placement();
    ASSERT_TRUE(near);
    const Vec3 leader = camera.worldToScreenPoint(crowdRoot->transform().position());
    EXPECT_NEAR(near->center().x, leader.x, 0.5f);
    // Screen y grows downward, so the mark's lower edge is max.y and must have the smaller value.
    EXPECT_LT(near->max.y, leader.y) << "above the leader";

    Transform& view = camera.transform();
    // Scaling the local offset keeps its direction. No frame runs before the next placement, so
    // that has to follow from the camera as it now stands.
    view.setLocalPosition(view.localPosition() * 4.0f);
    const auto far = mark->placement();
    ASSERT_TRUE(far);
    EXPECT_EQ(far->size(), near->size());
    EXPECT_NEAR(far->center().x, camera.worldToScreenPoint(crowdRoot->transform().position()).x,
                0.5f);
}

TEST_F(PlayerMarks, KeepsOffCoveredScreensAndADyingCrowd) {
    EXPECT_EQ(marksDrawn().size(), 1u);
    painter->covered = true;
    EXPECT_TRUE(marksDrawn().empty());
    // Uncovered again, so that the dying crowd is the only reason left for having no placement.
    painter->covered = false;
    crowd->deadb = true;
    EXPECT_FALSE(mark->placement());
}

} // namespace
} // namespace throng::testing

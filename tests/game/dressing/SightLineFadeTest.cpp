#include "dressing/SightLineFade.hpp"

#include "engine/core/Camera.hpp"
#include "engine/scene/MeshRenderer.hpp"
#include "tests/game/support/TestWorld.hpp"

#include <gtest/gtest.h>

namespace throng::testing {
namespace {

// A camera up and behind a crowd that stands at the origin, looking down at it, and its
// furniture: a wall and a pane of glass on the line between them, a tree well off to the
// side, a block just behind the crowd that reaches into its ring, and a flat patch on the
// line that is too low to hide anyone. Far off to one side stands a row: one piece of two
// blocks, a front one and a back one, whose box taken whole holds the spot between them.
class SightLine : public ::testing::Test {
  protected:
    SightLine() : engine(makeTestEngine(dataDir.path())) {
        // The furniture fades only in a picture.
        engine->setDrawn(true);
        engine->build([&] {
            SceneObject& camera = engine->createObject("Camera");
            camera.setTag("MainCamera");
            camera.transform().setPosition(Vec3{0.0f, 12.0f, -12.0f});
            camera.transform().setRotation(lookRotation(Vec3{0.0f, -12.0f, 12.0f}));
            camera.add<Camera>();

            SceneObject& root = engine->createObject("Crowd");
            crowd = root.ref();
            engine->createObject("Contact", &root).setTag("Player");

            SceneObject& arena = engine->createObject("Arena");
            SceneObject& furniture = engine->createObject("Furniture", &arena);
            wall = piece(furniture, "Wall", Vec3{0.0f, 3.0f, -5.0f}, Vec3{6.0f, 6.0f, 1.0f}, 1.0f);
            glass =
                piece(furniture, "Glass", Vec3{0.0f, 1.5f, -1.5f}, Vec3{2.0f, 3.0f, 0.2f}, 0.8f);
            tree = piece(furniture, "Tree", Vec3{9.0f, 2.0f, -4.0f}, Vec3{1.5f, 4.0f, 1.5f}, 1.0f);
            behind =
                piece(furniture, "Behind", Vec3{0.0f, 1.5f, 1.0f}, Vec3{4.0f, 3.0f, 1.0f}, 1.0f);
            patch =
                piece(furniture, "Patch", Vec3{0.0f, 0.01f, -6.0f}, Vec3{4.0f, 0.02f, 4.0f}, 1.0f);
            SceneObject& row = engine->createObject("Row", &furniture);
            rowFront = block(row, Vec3{-20.0f, 3.0f, -5.0f}, Vec3{6.0f, 6.0f, 1.0f});
            rowBack = block(row, Vec3{-20.0f, 1.5f, 3.0f}, Vec3{4.0f, 3.0f, 1.0f});
            fade = refTo(&arena.add<SightLineFade>());
            fade->roots = {furniture.ref()};
            return &arena;
        });
    }

    // A piece of furniture: a holder with one cube under it.
    Ref<MeshRenderer> piece(SceneObject& parent, const char* name, Vec3 at, Vec3 size,
                            float alpha) {
        return block(engine->createObject(name, &parent), at, size, alpha);
    }
    Ref<MeshRenderer> block(SceneObject& holder, Vec3 at, Vec3 size, float alpha = 1.0f) {
        SceneObject& shape = engine->createObject("Shape", &holder);
        shape.transform().setPosition(at);
        shape.transform().setLocalScale(size);
        auto& renderer = shape.add<MeshRenderer>();
        renderer.color = Color{0.5f, 0.5f, 0.5f, alpha};
        return refTo(&renderer);
    }

    void run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kTick) {
            engine->frame(kTick);
        }
    }

    TestFolder dataDir;
    std::unique_ptr<Engine> engine;
    Ref<SceneObject> crowd;
    Ref<MeshRenderer> wall, glass, tree, behind, patch, rowFront, rowBack;
    Ref<SightLineFade> fade;
};

TEST_F(SightLine, WhatHidesTheCrowdFadesGraduallyAndTheRestStaysAsItWas) {
    engine->frame(kTick);
    engine->frame(kTick);
    // Two frames in, the wall has begun to fade, but it does not vanish at once.
    EXPECT_LT(wall->color.w, 1.0f);
    EXPECT_GT(wall->color.w, 0.8f);
    run(0.5f);
    EXPECT_FLOAT_EQ(wall->color.w, SightLineFade::kFadedAlpha);
    // A see-through piece fades from its own alpha.
    EXPECT_FLOAT_EQ(glass->color.w, 0.8f * SightLineFade::kFadedAlpha);
    EXPECT_EQ(tree->color.w, 1.0f);
    EXPECT_EQ(behind->color.w, 1.0f);
    EXPECT_EQ(patch->color.w, 1.0f);
    EXPECT_EQ(rowFront->color.w, 1.0f);
    EXPECT_EQ(fade->pieceCount(), 5u) << "the low patch is never a piece";
    // Only the colour's alpha changes.
    EXPECT_EQ(Vec3(wall->color), Vec3(0.5f));
}

TEST_F(SightLine, APieceComesBackWhenTheCrowdWalksOutFromBehindIt) {
    run(0.5f);
    ASSERT_LT(wall->color.w, 1.0f);
    // Off to the side, behind the tree: the wall and the glass no longer stand on any line
    // to the crowd's ring, the tree does.
    crowd->transform().setPosition(Vec3{10.5f, 0.0f, -2.6f});
    run(0.1f);
    EXPECT_GT(wall->color.w, SightLineFade::kFadedAlpha);
    EXPECT_LT(wall->color.w, 1.0f);
    run(0.5f);
    EXPECT_EQ(wall->color.w, 1.0f);
    EXPECT_EQ(glass->color.w, 0.8f);
    EXPECT_LT(tree->color.w, 1.0f);
}

TEST_F(SightLine, ACrowdStandingWithinARowSeesItsFrontBlockFade) {
    // Camera and crowd both moved over to the row: the crowd stands between its blocks.
    engine->findWithTag("MainCamera")->transform().setPosition(Vec3{-20.0f, 12.0f, -12.0f});
    crowd->transform().setPosition(Vec3{-20.0f, 0.0f, 0.0f});
    run(0.5f);
    EXPECT_FLOAT_EQ(rowFront->color.w, SightLineFade::kFadedAlpha);
    EXPECT_FLOAT_EQ(rowBack->color.w, SightLineFade::kFadedAlpha) << "a piece fades whole";
    EXPECT_EQ(wall->color.w, 1.0f);
}

TEST_F(SightLine, WithoutTheCrowdEverythingIsSolidAgain) {
    run(0.5f);
    ASSERT_LT(wall->color.w, 1.0f);
    engine->destroy(crowd.get());
    run(0.5f);
    EXPECT_EQ(wall->color.w, 1.0f);
    EXPECT_EQ(glass->color.w, 0.8f);
}

TEST_F(SightLine, UndrawnNothingFades) {
    engine->setDrawn(false);
    run(0.5f);
    EXPECT_EQ(wall->color.w, 1.0f);
    EXPECT_EQ(glass->color.w, 0.8f);
    EXPECT_EQ(fade->fadeOf(0), 0.0f);
    // A window opening on the run fades the wall from then on.
    engine->setDrawn(true);
    run(0.5f);
    EXPECT_FLOAT_EQ(wall->color.w, SightLineFade::kFadedAlpha);
}

} // namespace
} // namespace throng::testing

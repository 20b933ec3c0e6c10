/*
 * Runs the rate dialog inside a real Engine and checks what it builds, how long it stays up and
 * what its buttons do. Each test starts with a new engine and dialog on the Menu scene, so
 * showings are counted from zero. The tests open the dialog, find its parts by name under its
 * panel and click them.
 */
#include "engine/ads/RateDialog.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/Ui.hpp"

#include <gtest/gtest.h>

namespace throng::testing {
namespace {

constexpr float kDialogFrame = 1.0f / 60.0f;

// The dialog's part of that name, shown or not, at any depth.
SceneObject* findUnder(const SceneObject& object, const char* name) {
    // Depth first: a child's whole subtree is searched before its next sibling, and the starting
    // object itself is not compared.
    for (SceneObject* child : object.children()) {
        if (child->name() == name) {
            return child;
        }
        if (SceneObject* found = findUnder(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

class RateDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.scenes().add("Menu", [](Engine& e) { e.createObject("menu"); });
        engine.scenes().add("Level1", [](Engine& e) { e.createObject("arena"); });
        engine.loadSceneNow("Menu");
    }
    SceneObject* part(const char* name) {
        // Null both when no panel is up and when the panel has no such part.
        return dialog.panel() ? findUnder(*dialog.panel(), name) : nullptr;
    }
    // Must stay declared before dialog, whose initialiser uses it.
    Engine engine;
    RateDialog& dialog = engine.addSystem(std::make_unique<RateDialog>(engine));
};

TEST_F(RateDialogTest, ShowsTheNameFiveStarsAndLater) {
    dialog.ForceShow();
    ASSERT_TRUE(dialog.isShowing());
    ASSERT_NE(part("Title"), nullptr);
    EXPECT_EQ(part("Title")->get<Text>()->text, "Throng");
    for (const char* star : {"Star1", "Star2", "Star3", "Star4", "Star5"}) {
        ASSERT_NE(part(star), nullptr) << star;
        EXPECT_NE(part(star)->get<Button>(), nullptr);
        EXPECT_TRUE(engine.textures().has(part(star)->get<Image>()->texture.name));
    }
    ASSERT_NE(part("Later"), nullptr);
    EXPECT_EQ(part("Later")->child(0)->get<Text>()->text, "Later");
    // Modal: a full-screen control under everything else takes the presses.
    const Rect shade = dialog.panel()->get<UiRect>()->screenRect();
    EXPECT_EQ(shade.size(), engine.screenSize());
    EXPECT_NE(dialog.panel()->get<Button>(), nullptr);
}

TEST_F(RateDialogTest, StaysUpAcrossLoadsUntilLaterAndShowsOnceAtATime) {
    dialog.ForceShow();
    dialog.ForceShow();
    EXPECT_EQ(dialog.timesShown(), 1);
    int panels = 0;
    for (SceneObject* o : engine.allObjects()) {
        panels += o->name() == "RateDialog";
    }
    EXPECT_EQ(panels, 1);

    engine.loadScene("Level1");
    engine.frame(kDialogFrame);
    ASSERT_TRUE(dialog.isShowing());
    // A handle rather than a pointer, so it can still be asked after the panel is destroyed.
    Ref<SceneObject> panel = dialog.panel()->ref();

    part("Later")->get<Button>()->click();
    EXPECT_FALSE(dialog.isShowing());
    // The click hides the dialog at once; the panel object is expected gone only after a frame.
    engine.frame(kDialogFrame);
    EXPECT_FALSE(panel);

    dialog.ForceShow();
    part("Star4")->get<Button>()->click();
    EXPECT_EQ(dialog.rating(), 4);
    EXPECT_FALSE(dialog.isShowing());
    // Two, not three: the doubled call at the start counted once.
    EXPECT_EQ(dialog.timesShown(), 2);
}

} // namespace
} // namespace throng::testing

/*
 * Checks isVisible, which tells whether a renderer is switched on and inside the view of at least
 * one active camera. The tests put up cubes and cameras and ask directly, with no collecting step.
 * A frame is run only where a destroyed camera has to be gone first.
 */
#include "engine/scene/Visibility.hpp"

#include "engine/scene/MeshRenderer.hpp"
#include "tests/engine/support/ScreenFixture.hpp"

namespace throng::testing {
namespace {

class Visibility : public ScreenTest {
  protected:
    MeshRenderer& cubeAt(Vec3 position, float scale = 1.0f) {
        SceneObject& o = engine.createObject("Cube");
        o.transform().setPosition(position);
        o.transform().setLocalScale(Vec3{scale});
        return o.add<MeshRenderer>();
    }
};

TEST_F(Visibility, SeenOnlyInsideTheViewVolume) {
    addCamera({0, 0, -10}, {0, 0, 0});
    struct Case {
        const char* what;
        Vec3 position;
        float scale;
        bool seen;
    };
    // At depth 10 a 60 degree view on a 16:9 screen reaches about 5.8 up and 10.3 sideways. A cube
    // of size 3 at x = 11 starts at 9.5 and is seen; one of size 0.1 starts at 10.95 and is not.
    const Case cases[] = {
        {"in front", {0, 0, 0}, 1, true},
        {"behind", {0, 0, -20}, 1, false},
        {"far to the side", {40, 0, 0}, 1, false},
        {"centre off screen, edge on screen", {11, 0, 0}, 3, true},
        {"just past the edge", {11, 0, 0}, 0.1f, false},
        {"above the top", {0, 12, 0}, 1, false},
        {"beyond the far plane", {0, 0, 1200}, 1, false},
        {"straddles the near plane", {0, 0, -10}, 1, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isVisible(cubeAt(c.position, c.scale)), c.seen) << c.what;
    }
}

TEST_F(Visibility, AnyActiveCameraCounts) {
    addCamera({0, 0, -10}, {0, 0, 0});
    Camera& back = addCamera({0, 0, -20}, {0, 0, -60}, "Rear Camera");
    MeshRenderer& behindMain = cubeAt({0, 0, -30});
    EXPECT_TRUE(isVisible(behindMain));
    back.setEnabled(false);
    EXPECT_FALSE(isVisible(behindMain));
    // Switched back on so that the inactive object alone has to rule the camera out.
    back.setEnabled(true);
    back.object().setActive(false);
    EXPECT_FALSE(isVisible(behindMain));
}

TEST_F(Visibility, HiddenRenderersAreNotSeen) {
    addCamera({0, 0, -10}, {0, 0, 0});
    MeshRenderer& disabled = cubeAt({0, 0, 0});
    disabled.setEnabled(false);
    EXPECT_FALSE(isVisible(disabled));
    MeshRenderer& inactive = cubeAt({0, 0, 0});
    inactive.object().setActive(false);
    EXPECT_FALSE(isVisible(inactive));
    MeshRenderer& noCamera = cubeAt({0, 0, 0});
    engine.destroy(engine.find("Main Camera"));
    // The camera is removed at the end of the frame, not by destroy itself.
    engine.frame(kFrame);
    EXPECT_FALSE(isVisible(noCamera));
}

} // namespace
} // namespace throng::testing

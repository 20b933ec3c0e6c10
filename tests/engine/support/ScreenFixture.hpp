#pragma once
#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/ui/Ui.hpp"

#include <gtest/gtest.h>

namespace throng::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

// An engine with a 1280x720 screen and a camera at `position` looking at `target`.
class ScreenTest : public ::testing::Test {
  protected:
    Engine engine;

    Camera& addCamera(Vec3 position, Vec3 target, const char* name = "Main Camera") {
        SceneObject& o = engine.createObject(name);
        o.transform().setPosition(position);
        o.transform().lookAt(target);
        return o.add<Camera>();
    }

    // A UI object placed at `center` (reference pixels from the top-left) with `size`.
    SceneObject& uiBox(const char* name, Vec2 center, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject& o = engine.createObject(name, parent);
        o.add<UiRect>().place({0.0f, 0.0f}, center, size);
        return o;
    }
};

} // namespace throng::testing

// The window on Mesa's software rasteriser, as ctest runs it (under xvfb-run with the other
// window tests): it picks light detail for it, opens without multisampling and says so, unless
// full detail was asked for.
#include "engine/core/Engine.hpp"
#include "engine/platform/PlatformWindow.hpp"
#include "engine/render/RendererDetail.hpp"
#include "engine/scene/DrawDetail.hpp"
#include "tests/engine/support/WindowSupport.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace throng::testing {
namespace {

TEST(WindowDetail, ASoftwareRendererIsDrawnLightUnlessFullDetailIsAsked) {
    THRONG_NEED_DISPLAY();
    for (bool full : {false, true}) {
        Engine engine;
        std::vector<std::string> lines;
        engine.log().setSink(
            [&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
        if (full) {
            engine.addSystem(std::make_unique<DrawDetail>()).full = true;
        } // else the window brings its own
        WindowSettings settings;
        settings.audio = false;
        std::string error;
        std::unique_ptr<PlatformWindow> window = PlatformWindow::open(engine, settings, error);
        ASSERT_TRUE(window) << error;
        if (detailForRenderer(window->rendererName(), "") != DetailLevel::Light) {
            GTEST_SKIP() << "not on a software renderer: " << window->rendererName();
        }
        const DrawDetail* detail = engine.system<DrawDetail>();
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->picked, DetailLevel::Light);
        EXPECT_EQ(detail->level(), full ? DetailLevel::Full : DetailLevel::Light);
        int samples = -1;
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
        if (full) {
            EXPECT_GT(samples, 0) << "full detail keeps its smoothed edges";
        } else {
            EXPECT_EQ(samples, 0);
        }
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.front().find(full ? ", full detail" : ", light detail"), std::string::npos)
            << lines.front();
        EXPECT_EQ(lines.size() > 1 && lines[1].starts_with("a software renderer"), !full);
        // And it draws.
        window->draw();
        window->show();
    }
}

} // namespace
} // namespace throng::testing

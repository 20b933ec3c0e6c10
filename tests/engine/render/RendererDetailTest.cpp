/*
 * Checks two decisions with tables of cases, with no window or graphics context. The first turns
 * the renderer and vendor strings a driver reports into a detail level. The second settles that
 * pick against the player's switch and the command line. The result of the first is the kind of
 * value the second takes as `picked`, so together the tables cover the path from driver name to
 * the level drawn at.
 */
#include "engine/render/RendererDetail.hpp"

#include <gtest/gtest.h>

namespace throng::testing {
namespace {

TEST(RendererDetail, SoftwareRasterisersGetLightDetailAndGraphicsCardsFull) {
    struct Case {
        const char* renderer;
        const char* vendor;
        DetailLevel level;
    };
    // The vendor can't settle a row by itself: "Mesa/X.org" stands beside both llvmpipe (Light)
    // and virgl (Full). Nor can "LLVM" alone, which the AMD row also carries. The upper-case row
    // with an empty vendor needs a match that ignores case and rests on the renderer's name.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "Mesa/X.org", DetailLevel::Light},
        {"softpipe", "Mesa/X.org", DetailLevel::Light},
        {"Software Rasterizer", "Mesa Project", DetailLevel::Light},
        {"Mesa DRI swrast", "Mesa Project", DetailLevel::Light},
        // A browser on its processor renderer, as the driver beneath names itself.
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), "
         "SwiftShader driver)",
         "Google Inc. (Google)", DetailLevel::Light},
        {"Google SwiftShader", "Google Inc.", DetailLevel::Light},
        {"ANGLE (Microsoft, Microsoft Basic Render Driver Direct3D11 vs_5_0 ps_5_0)",
         "Google Inc. (Microsoft)", DetailLevel::Light},
        {"zink (lavapipe)", "Mesa/X.org", DetailLevel::Light},
        {"Apple Software Renderer", "Apple Inc.", DetailLevel::Light},
        {"LLVMPIPE", "", DetailLevel::Light},
        // Graphics cards, their names bearing words close to the software ones.
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "Intel", DetailLevel::Full},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", "AMD",
         DetailLevel::Full},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", "NVIDIA Corporation", DetailLevel::Full},
        {"virgl (Intel(R) UHD Graphics)", "Mesa/X.org", DetailLevel::Full},
        {"ANGLE (NVIDIA, NVIDIA GeForce GTX 1650 Direct3D11 vs_5_0 ps_5_0, D3D11)",
         "Google Inc. (NVIDIA)", DetailLevel::Full},
        {"Apple M1", "Apple", DetailLevel::Full},
        // A driver that says nothing is taken for a graphics card: full detail stays the rule.
        {"", "", DetailLevel::Full},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(detailForRenderer(c.renderer, c.vendor), c.level)
            << c.renderer << " / " << c.vendor;
    }
}

TEST(DrawDetail, TheCommandLineWinsOverTheSwitchAndBothOverTheRenderersPick) {
    struct Case {
        const char* what;
        bool chosen;
        bool forced;
        bool full;
        // What the renderer's name led to; it decides the level only while the three flags above
        // are false.
        DetailLevel picked;
        DetailLevel level;
    };
    // No row sets `forced` and `full` together, so their order is not pinned here.
    const Case cases[] = {
        {"a graphics card", false, false, false, DetailLevel::Full, DetailLevel::Full},
        {"a software renderer", false, false, false, DetailLevel::Light, DetailLevel::Light},
        {"the switch on a card", true, false, false, DetailLevel::Full, DetailLevel::Low},
        {"the switch on software", true, false, false, DetailLevel::Light, DetailLevel::Low},
        {"--full-detail on software", false, false, true, DetailLevel::Light, DetailLevel::Full},
        {"--full-detail over the switch", true, false, true, DetailLevel::Light, DetailLevel::Full},
        {"--low-detail on a card", false, true, false, DetailLevel::Full, DetailLevel::Low},
    };
    for (const Case& c : cases) {
        // A fresh object with all four inputs set, so no row leans on defaults or on the row
        // before.
        DrawDetail detail;
        detail.chosen = c.chosen;
        detail.forced = c.forced;
        detail.full = c.full;
        detail.picked = c.picked;
        EXPECT_EQ(detail.level(), c.level) << c.what;
        // Light does not count as low: a software renderer left alone expects false here, and true
        // once the switch is on.
        EXPECT_EQ(detail.low(), c.level == DetailLevel::Low) << c.what;
    }
}

} // namespace
} // namespace throng::testing

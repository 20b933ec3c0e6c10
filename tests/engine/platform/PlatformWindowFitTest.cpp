#include "engine/platform/PlatformWindowFit.hpp"

#include <gtest/gtest.h>

namespace throng {
namespace {

// A replay's recorded screen shown in a window of another size: whole, as large as fits, its
// shape kept, centred on whole pixels.
TEST(FitInto, KeepsThePicturesShapeCentredInTheWindow) {
    struct Case {
        const char* what;
        Vec2 picture;
        Vec2 window;
        Rect fit;
    };
    const Case cases[] = {
        {"the same size", {1280, 720}, {1280, 720}, {{0, 0}, {1280, 720}}},
        {"the same shape, smaller", {1280, 720}, {640, 360}, {{0, 0}, {640, 360}}},
        {"wide in a squarer window: bars above and below",
         {1280, 720},
         {800, 600},
         {{0, 75}, {800, 525}}},
        {"a tall picture in a wide window: bars at the sides",
         {600, 900},
         {1280, 720},
         {{400, 0}, {880, 720}}},
        {"an odd leftover stays on whole pixels", {1280, 720}, {801, 600}, {{0, 74}, {801, 525}}},
    };
    for (const Case& c : cases) {
        const Rect fit = fitInto(c.picture, c.window);
        EXPECT_EQ(fit.min, c.fit.min) << c.what;
        EXPECT_EQ(fit.max, c.fit.max) << c.what;
    }
}

} // namespace
} // namespace throng

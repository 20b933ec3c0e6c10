/*
 * Runs the sandbox scene in a real window for three frames, saves a screenshot and judges it by
 * its pixels. The picture is read back from disk, so drawing, capture and file writing are all
 * tested together. The checks go from coarse to fine: the size, then the variety of colours, then
 * the button against what lies beside it.
 */
#include "app/WindowRun.hpp"

#include "content/sandbox/SandboxScene.hpp"
#include "tests/engine/support/WindowSupport.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <stb_image.h>

namespace throng {
namespace {

struct Pixel {
    int r, g, b;
};

class Picture {
  public:
    explicit Picture(const std::string& path) {
        // The final 3 asks for RGB whatever the file holds, so channels_ keeps the file's own
        // count and must not be used as the pixel stride. A failed load leaves data_ null.
        data_ = stbi_load(path.c_str(), &width_, &height_, &channels_, 3);
    }
    ~Picture() { stbi_image_free(data_); }
    // The class owns the pixel buffer and frees it once; a copy would free it a second time.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool loaded() const { return data_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    Pixel at(int x, int y) const {
        // Rows run from the top, three bytes per pixel. There is no range check, so the picture
        // must be loaded and x and y must lie inside it.
        const unsigned char* p = data_ + (static_cast<std::size_t>(y) * width_ + x) * 3;
        return {p[0], p[1], p[2]};
    }

  private:
    unsigned char* data_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int channels_ = 0;
};

TEST(SandboxWindow, ScreenshotShowsTheSceneAndTheUi) {
    THRONG_NEED_DISPLAY();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("throng-window-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    RunOptions options;
    options.scene = "Sandbox";
    options.frames = 3;
    options.screenshot = (dir / "sandbox.png").string();
    options.dataDir = (dir / "data").string();
    ASSERT_EQ(runWindowed(options), 0);

    Picture shot(options.screenshot);
    ASSERT_TRUE(shot.loaded());
    ASSERT_EQ(shot.width(), 1280);
    ASSERT_EQ(shot.height(), 720);

    // Not blank: a crowd of figures gives many colours all over the frame.
    std::set<int> colours;
    for (int y = 0; y < shot.height(); y += 7) {
        for (int x = 0; x < shot.width(); x += 7) {
            const Pixel p = shot.at(x, y);
            // Each channel drops to 32 steps before counting, so faint shading does not pass for
            // variety. The pixel 200, 100, 50 becomes 25, 12, 6 and packs to 25990.
            colours.insert((p.r / 8) << 10 | (p.g / 8) << 5 | (p.b / 8));
        }
    }
    EXPECT_GT(colours.size(), 200u);

    // The orange button where the layout puts it (top right), just inside its left edge.
    const Vec2 centre = Vec2{1280.0f, 0.0f} + kSandboxButtonCenterFromTopRight;
    // Half the width left of the centre is the button's edge, and 12 pixels further in is still
    // button. The sky sample 30 pixels to the left therefore lies 18 pixels outside.
    const int x = static_cast<int>(centre.x - kSandboxButtonSize.x * 0.5f + 12.0f);
    const int y = static_cast<int>(centre.y);
    const Pixel button = shot.at(x, y);
    EXPECT_NEAR(button.r, 255 * kSandboxButtonColor.x, 20) << x << "," << y;
    EXPECT_NEAR(button.g, 255 * kSandboxButtonColor.y, 20);
    EXPECT_NEAR(button.b, 255 * kSandboxButtonColor.z, 20);
    // And sky, not orange, just outside it.
    const Pixel sky = shot.at(x - 30, y);
    EXPECT_GT(sky.b, sky.r);

    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace throng

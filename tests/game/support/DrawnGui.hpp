#pragma once
// A stand-in for the window's immediate-mode painter that keeps what the GUI pass drew, for
// tests of the markers and counters that draw there.

#include "engine/core/System.hpp"
#include "engine/ui/Ui.hpp"

#include <string>
#include <vector>

namespace throng::testing {

class DrawnGui : public EngineSystem, public GuiPainter {
  public:
    struct Picture {
        Rect rect;
        Texture texture;
        Color tint;
    };
    struct Words {
        Rect rect;
        std::string words;
        float fontSize;
        TextAlign align;
        Color backing;
    };
    std::vector<Picture> pictures;
    std::vector<Words> texts;
    // What matchCovered answers: as if an end screen or the pause panel showed.
    bool covered = false;

    void clear() {
        pictures.clear();
        texts.clear();
    }
    bool matchCovered() const override { return covered; }
    void box(const Rect&, Color, float, Vec2) override {}
    void label(const Rect&, const std::string&, Color, float, float, Vec2) override {}
    void image(const Rect& rect, const Texture& texture, Color tint, float, Vec2) override {
        pictures.push_back({rect, texture, tint});
    }
    void text(const Rect& rect, const std::string& words, const Text& style,
              float fontSize) override {
        texts.push_back({rect, words, fontSize, style.align, style.backing});
    }
};

} // namespace throng::testing

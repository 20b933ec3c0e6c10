#pragma once
// Drawing helpers over an ImGui draw list for the UI: turning a drawing about a pivot, a
// radial fill, and text laid out in a box. Private to the platform folder.

#include "engine/ui/Ui.hpp"

#include <imgui.h>
#include <string>
#include <vector>

namespace throng {

inline ImVec2 toIm(Vec2 v) {
    return {v.x, v.y};
}
ImU32 toImColor(Color c);

// Turns every vertex added since `firstVertex` clockwise (on a y-down screen) about `pivot`.
void rotateSince(ImDrawList& list, int firstVertex, float degreesClockwise, Vec2 pivot);

// The part of an image swept clockwise from twelve o'clock by `fill` (0..1) of a turn.
void radialImage(ImDrawList& list, ImTextureID texture, const Rect& rect, float fill, ImU32 color);

struct TextLine {
    const char* begin;
    const char* end;
    float width;
};
// Breaks at line feeds and between words so no line is wider than `wrapWidth` (a single word
// wider than that gets a line of its own).
std::vector<TextLine> layoutText(const ImFont& font, float size, const std::string& text,
                                 float wrapWidth);
// The largest size, at most `maxSize`, at which the laid-out text fits `box`.
float fitTextSize(const ImFont& font, const std::string& text, Vec2 box, float maxSize);

void drawText(ImDrawList& list, const ImFont& font, float size, const std::string& text,
              const Rect& box, TextAlign align, Color color, bool outline);

// Soft shadow: a few widening rounded layers, faint each, dropped `drop` below the shape.
void dropShadow(ImDrawList& list, const Rect& rect, float drop, float rounding, float alpha);

// `words` in `box` as the Text `style` draws its own: its colour, alignment and outline, on its
// backing plate (hugging the words) when it has one, all faded by `alpha`.
void drawTextLike(ImDrawList& list, const ImFont& font, float size, const std::string& words,
                  const Rect& box, const Text& style, float alpha);

} // namespace throng

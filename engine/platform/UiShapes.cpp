/*
 * Drawing helpers over ImGui's draw lists, working in screen pixels with y pointing down.
 * layoutText is the base for the text side: fitTextSize tries sizes with it, drawText places its
 * lines, and drawTextLike sizes a backing plate from it before calling drawText. Since they share
 * one layout, the fitted size, the plate and the drawn lines agree. The helpers append to the
 * list, so whatever must lie underneath is drawn first.
 */
#include "engine/platform/UiShapes.hpp"

#include <algorithm>
#include <cmath>

namespace throng {

ImU32 toImColor(Color c) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(std::clamp(c.x, 0.0f, 1.0f), std::clamp(c.y, 0.0f, 1.0f),
               std::clamp(c.z, 0.0f, 1.0f), std::clamp(c.w, 0.0f, 1.0f)));
}

// Turns finished vertices in place, leaving their texture coordinates, so a picture turns with its
// shape. As y points down, positive degrees go clockwise: a point 10 to the right of the pivot
// ends up 10 below it after 90.
void rotateSince(ImDrawList& list, int firstVertex, float degrees, Vec2 pivot) {
    if (degrees == 0.0f) {
        return;
    }
    const float a = degrees * 0.017453292f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    for (int i = firstVertex; i < list.VtxBuffer.Size; ++i) {
        ImVec2& p = list.VtxBuffer[i].pos;
        const float dx = p.x - pivot.x;
        const float dy = p.y - pivot.y;
        p = ImVec2(pivot.x + dx * c - dy * s, pivot.y + dx * s + dy * c);
    }
}

void radialImage(ImDrawList& list, ImTextureID texture, const Rect& rect, float fill, ImU32 color) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    // A full circle takes 72 triangles of 5 degrees, and a quarter takes 18. At least one step
    // keeps the division below valid.
    const int steps = std::max(1, static_cast<int>(std::ceil(fill * 72.0f)));
    if (fill <= 0.0f) {
        return;
    }
    const Vec2 center = rect.center();
    const Vec2 half = rect.size() * 0.5f;
    auto vertex = [&](Vec2 p) {
        const Vec2 uv = (p - rect.min) / glm::max(rect.size(), Vec2{1e-6f});
        list.PrimWriteVtx(toIm(p), toIm(uv), color);
    };
    list.PushTextureID(texture);
    // Room for the centre plus steps + 1 points on the rim. The counts must match what is written
    // below exactly.
    list.PrimReserve(steps * 3, steps + 2);
    // Read after PrimReserve, which may start a new vertex offset, and before the first vertex,
    // which moves the index on.
    const auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    vertex(center);
    for (int i = 0; i <= steps; ++i) {
        const float a = 6.2831853f * fill * static_cast<float>(i) / static_cast<float>(steps);
        // Angle 0 points straight up, and growing angles run clockwise.
        const Vec2 dir{std::sin(a), -std::cos(a)};
        // Out to the rectangle's edge, so a full fill covers the whole picture.
        const float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e9f;
        const float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e9f;
        // The nearer of the two edges stops the ray. In a picture 100 by 50 at 45 degrees, the
        // side is 70.7 away and the top 35.4, so the point lies on the top edge. The huge fallback
        // distance rules out an edge the ray runs parallel to.
        vertex(center + dir * std::min(tx, ty));
    }
    for (int i = 0; i < steps; ++i) {
        list.PrimWriteIdx(base);
        list.PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
        list.PrimWriteIdx(static_cast<ImDrawIdx>(base + 2 + i));
    }
    list.PopTextureID();
}

// The lines point into `text` and are not copies, so the string must outlive them and stay
// unchanged. A wrap width of 0 or less breaks only at line feeds.
std::vector<TextLine> layoutText(const ImFont& font, float size, const std::string& text,
                                 float wrapWidth) {
    std::vector<TextLine> lines;
    const float scale = size / font.FontSize;
    const char* p = text.c_str();
    const char* end = p + text.size();
    // Running up to and including the end gives an empty text one empty line, and a closing line
    // feed an empty last line.
    while (p <= end) {
        const char* lineEnd = std::find(p, end, '\n');
        const char* cursor = p;
        do {
            const char* cut = lineEnd;
            if (wrapWidth > 0.0f) {
                cut = font.CalcWordWrapPositionA(scale, cursor, lineEnd, wrapWidth);
                if (cut == cursor) {
                    cut = std::min(lineEnd, cursor + 1); // no progress: one glyph at least
                }
            }
            const char* trimmed = cut;
            // Spaces at a break are left out of the width, so centred and right-aligned lines are
            // not pushed aside by them.
            while (trimmed > cursor && trimmed[-1] == ' ') {
                --trimmed;
            }
            const float width = font.CalcTextSizeA(size, 1e9f, 0.0f, cursor, trimmed).x;
            lines.push_back({cursor, trimmed, width});
            cursor = cut;
            // The next wrapped line starts at its first word, while spaces that open a paragraph
            // are kept.
            while (cursor < lineEnd && *cursor == ' ') {
                ++cursor;
            }
        } while (cursor < lineEnd);
        p = lineEnd + 1;
    }
    return lines;
}

namespace {
// Widest run of characters between spaces and line feeds, at `size`: no fitted size may
// break a word in two.
float widestWord(const ImFont& font, float size, const std::string& text) {
    float widest = 0.0f;
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end) {
        const char* wordEnd = std::find_if(p, end, [](char c) { return c == ' ' || c == '\n'; });
        widest = std::max(widest, font.CalcTextSizeA(size, 1e9f, 0.0f, p, wordEnd).x);
        p = wordEnd + (wordEnd < end ? 1 : 0);
    }
    return widest;
}
} // namespace

float fitTextSize(const ImFont& font, const std::string& text, Vec2 box, float maxSize) {
    auto fits = [&](float size) {
        // A little slack: ImGui's wrapping measures a shade differently from its sizing.
        if (widestWord(font, size, text) > box.x * 0.98f) {
            return false;
        }
        const auto lines = layoutText(font, size, text, box.x);
        float widest = 0.0f;
        for (const TextLine& line : lines) {
            widest = std::max(widest, line.width);
        }
        // Lines are spaced by the font size itself, as in drawText, so three lines at size 20 need
        // a height of 60, less the half pixel of tolerance.
        return widest <= box.x + 0.5f && size * static_cast<float>(lines.size()) <= box.y + 0.5f;
    };
    if (fits(maxSize)) {
        return maxSize;
    }
    // Halves the range between a size taken to fit and one that does not. Twelve rounds narrow 1
    // to 40 down to about 0.01. Returning the lower end avoids a size that failed; when no tried
    // size fits, the result is 1.
    float low = 1.0f;
    float high = maxSize;
    for (int i = 0; i < 12; ++i) {
        const float mid = 0.5f * (low + high);
        (fits(mid) ? low : high) = mid;
    }
    return low;
}

void drawText(ImDrawList& list, const ImFont& font, float size, const std::string& text,
              const Rect& box, TextAlign align, Color color, bool outline) {
    if (text.empty() || size <= 0.0f || color.w <= 0.0f) {
        return;
    }
    const auto lines = layoutText(font, size, text, box.size().x);
    const float height = size * static_cast<float>(lines.size());
    // Centres the block of lines vertically: two lines of 20 in a box 100 high start 30 below its
    // top. A block taller than the box sticks out equally above and below.
    float y = box.min.y + (box.size().y - height) * 0.5f;
    const ImU32 fill = toImColor(color);
    const ImU32 shade = toImColor(Color{0.0f, 0.0f, 0.0f, 0.65f * color.w});
    const float edge = std::max(1.0f, size / 18.0f);
    for (const TextLine& line : lines) {
        float x = box.min.x;
        if (align == TextAlign::Center) {
            x += (box.size().x - line.width) * 0.5f;
        } else if (align == TextAlign::Right) {
            x += box.size().x - line.width;
        }
        // The outline is four dark copies shifted sideways, up and down, drawn before the words so
        // these cover their middle. The shift is 2 pixels at size 36 and never less than 1.
        if (outline) {
            for (const ImVec2 d :
                 {ImVec2(-edge, 0), ImVec2(edge, 0), ImVec2(0, -edge), ImVec2(0, edge)}) {
                list.AddText(&font, size, ImVec2(x + d.x, y + d.y), shade, line.begin, line.end);
            }
        }
        list.AddText(&font, size, ImVec2(x, y), fill, line.begin, line.end);
        y += size;
    }
}

void dropShadow(ImDrawList& list, const Rect& rect, float drop, float rounding, float alpha) {
    constexpr int kLayers = 4;
    // Stacks four faint rectangles from the widest in, which makes a soft edge. With a drop of 8
    // they spread by 4, 3, 2 and 1. The rim gets one layer at 11%, while the middle gets all four,
    // about 37% dark.
    for (int i = kLayers; i >= 1; --i) {
        const float spread = drop * 0.5f * static_cast<float>(i) / kLayers;
        const ImVec2 min(rect.min.x - spread, rect.min.y - spread + drop);
        const ImVec2 max(rect.max.x + spread, rect.max.y + spread + drop);
        list.AddRectFilled(min, max, toImColor(Color{0.0f, 0.0f, 0.0f, 0.11f * alpha}),
                           rounding + spread);
    }
}

void drawTextLike(ImDrawList& list, const ImFont& font, float size, const std::string& words,
                  const Rect& box, const Text& style, float alpha) {
    if (style.backing.w > 0.0f && !words.empty()) {
        float widest = 0.0f;
        const auto lines = layoutText(font, size, words, box.size().x);
        for (const TextLine& line : lines) {
            widest = std::max(widest, line.width);
        }
        const Vec2 extent{widest, size * static_cast<float>(lines.size())};
        // Size 20 with two lines, the widest 100, makes an extent of 100 by 40. Padding of 10 and
        // 2.8 on each side gives a plate of 120 by 45.6 with a corner radius of 12.
        const Vec2 pad{size * 0.5f, size * 0.14f};
        float left = box.min.x;
        if (style.align == TextAlign::Center) {
            left = box.center().x - extent.x * 0.5f;
        } else if (style.align == TextAlign::Right) {
            left = box.max.x - extent.x;
        }
        const float top = box.center().y - extent.y * 0.5f;
        const Rect plate{Vec2{left, top} - pad, Vec2{left + extent.x, top + extent.y} + pad};
        Color back = style.backing;
        back.w *= alpha;
        const float rounding = std::min(plate.size().y * 0.5f, size * 0.6f);
        // The shadow takes the plate's own alpha, so a faint plate does not cast a strong one.
        dropShadow(list, plate, size * 0.12f, rounding, back.w);
        list.AddRectFilled(toIm(plate.min), toIm(plate.max), toImColor(back), rounding);
    }
    Color color = style.color;
    color.w *= alpha;
    drawText(list, font, size, words, box, style.align, color, style.outline);
}

} // namespace throng

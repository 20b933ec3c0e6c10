#include "content/crowd/CrowdLooks.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/TextureLibrary.hpp"

#include <algorithm>
#include <cmath>

namespace throng {

namespace {

// How much of a pixel lies inside a shape whose signed distance (negative inside) at the
// pixel's centre is `d`: a one-pixel soft edge.
float coverage(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// The edge's grey: tinted by the crowd's colour it becomes a dark shade of that colour.
constexpr float kRingEdgeGrey = 0.3f;

Pixels paintCrowdRing() {
    constexpr int kSize = 256;
    constexpr float kOuter = kSize * 0.5f - 1.0f;
    // The band spans the outer fifth of the radius, as the plain ring's does; the edge lines
    // take a share of it on either side.
    constexpr float kInner = kOuter * 0.8f;
    constexpr float kOuterLine = kOuter * 0.05f;
    constexpr float kInnerLine = kOuter * 0.035f;
    Pixels p;
    p.resize(kSize, kSize);
    const float c = (kSize - 1) * 0.5f;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float r = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c);
            const float alpha = std::min(coverage(r - kOuter), coverage(kInner - r));
            if (alpha <= 0.0f) {
                continue;
            }
            // 1 in the middle of the band, 0 on the lines along its edges.
            const float middle =
                std::min(coverage(r - (kOuter - kOuterLine)), coverage(kInner + kInnerLine - r));
            const float grey = kRingEdgeGrey + (1.0f - kRingEdgeGrey) * middle;
            p.set(x, y, packRgba(grey, grey, grey, alpha));
        }
    }
    return p;
}

// Distance from `p` to the triangle a, b, c (negative inside).
float triangleDistance(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    const auto edge = [p](Vec2 from, Vec2 to) {
        const Vec2 e = to - from;
        const Vec2 w = p - from;
        const float t = std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        return glm::length(w - e * t);
    };
    const float d = std::min({edge(a, b), edge(b, c), edge(c, a)});
    const auto side = [p](Vec2 from, Vec2 to) {
        const Vec2 e = to - from;
        return e.x * (p.y - from.y) - e.y * (p.x - from.x);
    };
    const float s0 = side(a, b);
    const float s1 = side(b, c);
    const float s2 = side(c, a);
    const bool inside =
        (s0 >= 0.0f && s1 >= 0.0f && s2 >= 0.0f) || (s0 <= 0.0f && s1 <= 0.0f && s2 <= 0.0f);
    return inside ? -d : d;
}

// An arrow pointing down, rounded at its corners: a white fill that takes the mark's colour
// and a dark edge that keeps it apart from any floor.
Pixels paintPlayerMark() {
    constexpr int kSize = 64;
    constexpr float kRound = 5.0f;
    constexpr float kEdge = 4.5f;
    constexpr float kEdgeGrey = 0.08f;
    const Vec2 a{10.0f, 10.0f};
    const Vec2 b{54.0f, 10.0f};
    const Vec2 tip{32.0f, 55.0f};
    Pixels p;
    p.resize(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Vec2 at{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float d = triangleDistance(at, a, b, tip) - kRound;
            const float alpha = coverage(d);
            if (alpha <= 0.0f) {
                continue;
            }
            const float grey = kEdgeGrey + (1.0f - kEdgeGrey) * coverage(d + kEdge);
            p.set(x, y, packRgba(grey, grey, grey, alpha));
        }
    }
    return p;
}

} // namespace

void registerCrowdTextures(Engine& engine) {
    engine.textures().add(kCrowdRingTexture, paintCrowdRing);
    engine.textures().add(kPlayerMarkTexture, paintPlayerMark);
}

} // namespace throng

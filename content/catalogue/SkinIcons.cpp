/*
 * Paints a round portrait pixel by pixel, with no scene objects involved. paintSkinIcon walks the
 * square, skips what lies outside the circle and asks portraitAt for a colour by position; it then
 * darkens the rim and sets the edge's alpha. portraitAt tests shapes from front to back and
 * returns at the first hit, so the order of its tests is the drawing order.
 */
#include "content/catalogue/SkinIcons.hpp"

#include "content/catalogue/Headgear.hpp"
#include "content/catalogue/Parts.hpp"

#include <algorithm>
#include <cmath>

namespace throng {

namespace {
constexpr int kSize = 64;

std::uint32_t pack(Color c) {
    return packRgba(c.x, c.y, c.z, c.w);
}

bool inEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float dx = (x - cx) / rx;
    const float dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0f;
}

// Which part of the portrait a pixel shows, or none (clear).
const Color* portraitAt(const SkinLook& look, float x, float y, const Color& background) {
    static const Color eye = rgb(20, 20, 24);
    // The cap keeps big heads inside the picture: a factor of 1.45 counts as 1.3, a radius of 15.6
    // rather than 17.4.
    const float headR = 12.0f * std::min(1.3f, proportionsOf(look.build).head);
    const float hx = 32.0f;
    const float hy = 30.0f;
    const bool inHead = inEllipse(x, y, hx, hy, headR, headR);
    const bool covered = coversFace(look.headgear);
    switch (look.headgear) {
    case Headgear::Halo:
        if (inEllipse(x, y, hx, hy - headR - 5.0f, 11.0f, 3.5f) &&
            !inEllipse(x, y, hx, hy - headR - 5.0f, 7.0f, 1.8f)) {
            return &look.accent;
        }
        break;
    case Headgear::Horns:
    case Headgear::VikingHelmet:
    case Headgear::ElfHat:
        for (float side : {-1.0f, 1.0f}) {
            const float tipX = hx + side * (headR + 5.0f);
            const float tipY = hy - headR - 4.0f;
            // t runs from 0 at the tip to 1 ten pixels lower, while the centre line leans 6 pixels
            // inward and the half-width grows to 3.
            const float t = (y - tipY) / 10.0f;
            if (t >= 0.0f && t <= 1.0f && std::abs(x - (tipX - side * 6.0f * t)) < 3.0f * t) {
                return look.headgear == Headgear::ElfHat ? &look.skin : &look.accent;
            }
        }
        break;
    case Headgear::WizardHat:
    case Headgear::SantaHat: {
        // With headR at 12 the cone runs from its tip at y = 2 to its base at y = 16, where it is
        // as wide as the head.
        const float t = (y - (hy - headR - 16.0f)) / 14.0f;
        if (t >= 0.0f && t <= 1.0f && std::abs(x - hx) < headR * t) {
            return &look.accent;
        }
        break;
    }
    default:
        break;
    }
    if (inHead) {
        const bool eyeRow = std::abs(y - (hy + 1.0f)) < 2.2f;
        const bool eyeColumn = std::abs(std::abs(x - hx) - headR * 0.4f) < 2.2f;
        if (look.headgear == Headgear::AlienEyes && eyeColumn && std::abs(y - hy) < 4.0f) {
            return &eye;
        }
        if (covered) {
            if (eyeRow && std::abs(x - hx) < headR * 0.6f) {
                return look.headgear == Headgear::NinjaHood ? &look.skin : &eye;
            }
            return &look.accent;
        }
        const bool capped = look.headgear != Headgear::Bald &&
                            look.headgear != Headgear::AlienEyes && look.headgear != Headgear::Halo;
        if (capped && y < hy - headR * 0.35f) {
            return &look.accent;
        }
        if (eyeRow && eyeColumn) {
            return &eye;
        }
        return &look.skin;
    }
    // The ellipse's centre lies below the picture, so just its top shows, from y = 42 down; the
    // head, tested earlier, stays in front.
    if (inEllipse(x, y, 32.0f, 66.0f, 24.0f * std::min(1.3f, proportionsOf(look.build).width),
                  24.0f)) {
        return &look.shirt;
    }
    return &background;
}
} // namespace

Pixels paintSkinIcon(const SkinLook& look) {
    Pixels p;
    p.resize(kSize, kSize);
    const Color background = shade(look.shirt, 0.6f);
    const float c = (kSize - 1) * 0.5f;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);
            const float d = std::hypot(fx - c, fy - c);
            if (d > c) {
                continue;
            }
            const Color* color = portraitAt(look, fx, fy, background);
            Color out = *color;
            // A soft dark rim makes the portraits read as badges on any backdrop.
            if (d > c - 2.5f) {
                out = shade(out, -0.6f);
            }
            // Alpha is full up to d = 31 and falls to 0.5 at the radius of 31.5, which softens the
            // edge.
            out.w = std::clamp(c - d + 0.5f, 0.0f, 1.0f);
            p.set(x, y, pack(out));
        }
    }
    return p;
}

} // namespace throng

/*
 * Turns the scene's UI components into ImGui vertices. draw() walks the objects in drawing order,
 * and drawObject works out the alpha inherited from the ancestors, lets the helpers append their
 * shapes unrotated, then turns the new vertices afterwards. The focus ring goes in last, so it
 * lies over the rest. Lengths taken from the components are multiplied by the UI scale, while
 * screenRect() is used as it comes.
 */
#include "engine/platform/UiDrawer.hpp"

#include "engine/core/Engine.hpp"
#include "engine/platform/UiFonts.hpp"
#include "engine/platform/UiShapes.hpp"
#include "engine/scene/Animation.hpp"
#include "engine/ui/UiEvents.hpp"

#include <algorithm>
#include <cmath>

namespace throng {

// Clamps each clip's alpha before multiplying, so one that overshoots 1 cannot brighten what its
// parents fade. An object at 0.5 under a panel at 0.4 is drawn at 0.2.
float inheritedAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (const Animation* clip = o->get<Animation>()) {
            alpha *= std::clamp(clip->alpha, 0.0f, 1.0f);
        }
    }
    return alpha;
}

float ownTurn(const SceneObject& object) {
    float degrees = 0.0f;
    if (const UiRect* rect = object.get<UiRect>()) {
        degrees += rect->rotation;
    }
    // A turn by an angle about z has the sine of half the angle in z and the cosine in w. For 90
    // degrees both are 0.707, atan2 gives 45 and doubling gives 90; with a rect rotation of 30 the
    // result is 30 - 90 = -60.
    const Quat q = object.transform().localRotation();
    // Turn about z alone: twice the angle whose tangent is z over w.
    degrees -= glm::degrees(2.0f * std::atan2(q.z, q.w));
    return degrees;
}

UiDrawer::UiDrawer(const UiFonts& fonts, TextureLookup textures)
    : fonts_(fonts), textures_(std::move(textures)) {}

bool UiDrawer::draw(const Engine& engine, ImDrawList& list) {
    const float scale = uiScale(engine);
    bool covered = false;
    for (SceneObject* object : uiDrawOrder(engine)) {
        drawObject(*object, list, scale);
        covered = covered || object->get<ScreenCover>() != nullptr;
    }
    drawFocusRing(engine, scale, list);
    return covered;
}

// The control must have a UiRect, which drawFocusRing checks before calling. The corner radius is
// chosen to follow the control's own outline: its picture, a slider with its handle, or a pill.
FocusRingPlace focusRingPlace(const SceneObject& control, float gap, float width, float scale) {
    Rect r = control.get<UiRect>()->screenRect();
    const float h = r.size().y;
    float rounding = 0.0f;
    if (const Image* image = control.get<Image>(); image && image->enabled()) {
        const bool round = image->texture.name == "ui/circle" || image->texture.name == "ui/ring";
        rounding = round ? 0.5f * std::min(r.size().x, h) : image->rounding * scale;
    } else if (control.get<Slider>()) {
        // The handle's circle is one and a half times the bar's height across.
        const Vec2 handle{0.75f * h, 0.25f * h};
        // For a bar 20 high the handle's radius is 15, so it reaches 15 past the ends and 5 above
        // and below. The grown box is 30 high and gets a radius of 15.
        r = Rect{r.min - handle, r.max + handle};
        rounding = 0.5f * r.size().y;
    } else {
        rounding = 0.5f * h; // a switch's pill
    }
    // ImGui centres a stroke on its path, so half the width is added to keep the whole gap free.
    // Gap 4, width 2 and scale 2 give (4 + 1) * 2 = 10 pixels, and the radius grows by as much to
    // keep the corners concentric.
    const float out = (gap + 0.5f * width) * scale;
    return {Rect{r.min - Vec2{out}, r.max + Vec2{out}}, rounding + out};
}

void UiDrawer::drawFocusRing(const Engine& engine, float scale, ImDrawList& list) {
    const UiEvents* ui = engine.system<UiEvents>();
    const SceneObject* control = ui ? ui->ringed() : nullptr;
    if (!control || !control->activeInHierarchy() || !control->get<UiRect>()) {
        return;
    }
    const float alpha = inheritedAlpha(*control);
    if (alpha <= 0.0f) {
        return;
    }
    const UiEvents::FocusLook& look = ui->focusLook;
    const FocusRingPlace place = focusRingPlace(*control, look.gap, look.width, scale);
    const float width = look.width * scale;
    Color edge = look.edge;
    edge.w *= alpha;
    // Just outside the ring, half as wide.
    const float outside = 0.75f * width;
    list.AddRect(toIm(place.box.min - Vec2{outside}), toIm(place.box.max + Vec2{outside}),
                 toImColor(edge), place.rounding + outside, ImDrawFlags_None,
                 std::max(1.0f, 0.5f * width));
    Color ring = look.color;
    ring.w *= alpha;
    list.AddRect(toIm(place.box.min), toIm(place.box.max), toImColor(ring), place.rounding,
                 ImDrawFlags_None, width);
}

namespace {
// The fade clip on the object or the nearest ancestor that has one: a banner's words may sit
// on a child of the object that fades.
const Animation* fadeClipOver(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (const Animation* clip = o->get<Animation>();
            clip && clip->clip == Animation::Clip::Fade) {
            return clip;
        }
    }
    return nullptr;
}

} // namespace

// Takes the fade's alpha, not a time. Alpha 1 gives 1.45; alpha 0.9 gives t = 0.1, left = 0.5 and
// 1 + 0.45 * 0.25 = 1.1125; from alpha 0.8 down the words stay at their normal size.
float popInScale(float fadeAlpha) {
    // The fade runs alpha 1 -> 0; the pop takes its first fifth, easing out from 1.45 times.
    const float t = 1.0f - std::clamp(fadeAlpha, 0.0f, 1.0f);
    constexpr float kPopShare = 0.2f;
    if (t >= kPopShare) {
        return 1.0f;
    }
    const float left = 1.0f - t / kPopShare;
    return 1.0f + 0.45f * left * left;
}

// Expects an object with a UiRect. Its components are layered in a fixed order, picture, switch,
// slider, words, so a label sits on top of the button it shares an object with.
void UiDrawer::drawObject(const SceneObject& object, ImDrawList& list, float scale) {
    const float alpha = inheritedAlpha(object);
    if (alpha <= 0.0f) {
        return;
    }
    const Rect rect = object.get<UiRect>()->screenRect();
    const int first = list.VtxBuffer.Size;
    const Image* image = object.get<Image>();
    if (image && image->enabled()) {
        drawImage(object, *image, rect, alpha, scale, list);
    }
    // An Image on the same object takes the place of the switch drawing, even while that Image is
    // disabled.
    if (const Toggle* toggle = object.get<Toggle>(); toggle && toggle->enabled() && !image) {
        drawToggle(*toggle, rect, alpha, list);
    }
    if (const Slider* slider = object.get<Slider>(); slider && slider->enabled()) {
        drawSlider(*slider, rect, alpha, list);
    }
    if (const Text* text = object.get<Text>(); text && text->enabled()) {
        drawLabel(object, *text, rect, alpha, scale, list);
    }
    if (list.VtxBuffer.Size == first) {
        return;
    }
    // Turn the drawing by its own rotation, then by each UI ancestor's about that one's pivot.
    for (const SceneObject* o = &object; o; o = o->parent()) {
        const UiRect* r = o->get<UiRect>();
        if (!r) {
            continue;
        }
        const float turn = ownTurn(*o);
        if (turn != 0.0f) {
            const Rect around = r->screenRect();
            // The pivot is a fraction of the rect, so (0.5, 0.5) turns about its middle.
            rotateSince(list, first, turn, around.min + r->pivot * around.size());
        }
    }
}

void UiDrawer::drawImage(const SceneObject& object, const Image& image, const Rect& rect,
                         float alpha, float scale, ImDrawList& list) {
    Color tint = image.color;
    if (const Button* button = object.get<Button>()) {
        Color state = button->normalColor;
        // Not being interactable wins over the stored state, so a disabled button never shows as
        // highlighted or pressed.
        if (!button->interactable) {
            state = button->disabledColor;
        } else if (button->state == Button::State::Highlighted) {
            state = button->highlightedColor;
        } else if (button->state == Button::State::Pressed) {
            state = button->pressedColor;
        }
        tint *= state;
    }
    tint.w *= alpha;
    // A picture with no visible tint also loses its shadow and border.
    if (tint.w <= 0.0f) {
        return;
    }
    const ImTextureID texture = textures_(image.texture.name);
    const ImU32 color = toImColor(tint);
    // A radial fill is drawn as a bare fan, without rounding, shadow or border.
    if (image.radialFill) {
        radialImage(list, texture, rect, image.fillAmount, color);
        return;
    }
    const float rounding = image.rounding * scale;
    if (image.shadow > 0.0f) {
        // A round picture casts a round shadow.
        const bool round = image.texture.name == "ui/circle" || image.texture.name == "ui/ring";
        const float corner = round ? 0.5f * std::min(rect.size().x, rect.size().y) : rounding;
        dropShadow(list, rect, image.shadow * scale, corner, alpha);
    }
    list.AddImageRounded(texture, toIm(rect.min), toIm(rect.max), ImVec2(0, 0), ImVec2(1, 1), color,
                         rounding);
    if (image.borderWidth > 0.0f) {
        Color edge = image.borderColor;
        edge.w *= alpha;
        const float w = image.borderWidth * scale;
        // Strokes are centred on their path, so moving in by half the width keeps the border
        // inside the rect. A border 4 wide is inset by 2 and covers the outermost 4 pixels, with
        // its radius cut by 2 to match.
        const ImVec2 inset(w * 0.5f, w * 0.5f);
        list.AddRect(ImVec2(rect.min.x + inset.x, rect.min.y + inset.y),
                     ImVec2(rect.max.x - inset.x, rect.max.y - inset.y), toImColor(edge),
                     std::max(0.0f, rounding - w * 0.5f), ImDrawFlags_None, w);
    }
}

void UiDrawer::drawToggle(const Toggle& toggle, const Rect& rect, float alpha, ImDrawList& list) {
    const float h = rect.size().y;
    Color track = toggle.isOn ? toggle.onColor : toggle.offColor;
    track.w *= alpha * (toggle.interactable ? 1.0f : 0.5f);
    list.AddRectFilled(toIm(rect.min), toIm(rect.max), toImColor(track), h * 0.5f);
    // Leaves a margin of 8% of the height round the knob, but at least 2 pixels. A height of 40
    // gives a radius of 20 - 3.2 = 16.8, a height of 20 gives 10 - 2 = 8.
    const float radius = h * 0.5f - std::max(2.0f, h * 0.08f);
    const float x = toggle.isOn ? rect.max.x - h * 0.5f : rect.min.x + h * 0.5f;
    Color knob = toggle.knobColor;
    knob.w *= alpha;
    list.AddCircleFilled(ImVec2(x, rect.center().y), radius, toImColor(knob), 24);
}

void UiDrawer::drawSlider(const Slider& slider, const Rect& rect, float alpha, ImDrawList& list) {
    const float range = slider.maxValue - slider.minValue;
    // An empty range counts as 0 instead of dividing by zero. A reversed one works: from 10 to 0,
    // the value 5 gives -5 / -10 = 0.5.
    const float t =
        range != 0.0f ? std::clamp((slider.value - slider.minValue) / range, 0.0f, 1.0f) : 0.0f;
    const float h = rect.size().y;
    const float rounding = h * 0.5f;
    Color back = slider.backgroundColor;
    back.w *= alpha;
    list.AddRectFilled(toIm(rect.min), toIm(rect.max), toImColor(back), rounding);
    if (t > 0.0f) {
        Color fill = slider.fillColor;
        fill.w *= alpha;
        // The fill is at least as wide as it is high, so its round ends keep their shape. A bar
        // 200 by 20 at 5% would get 10 pixels and is given 20.
        const Vec2 fillMax{rect.min.x + std::max(h, rect.size().x * t), rect.max.y};
        list.AddRectFilled(toIm(rect.min), toIm(fillMax), toImColor(fill), rounding);
    }
    // Without interaction there is no handle, which leaves a plain progress bar.
    if (slider.interactable) {
        Color handle = slider.handleColor;
        handle.w *= alpha;
        const float x = rect.min.x + rect.size().x * t;
        list.AddCircleFilled(ImVec2(x, rect.center().y), h * 0.75f, toImColor(handle), 24);
    }
}

void UiDrawer::drawLabel(const SceneObject& object, const Text& text, const Rect& rect, float alpha,
                         float scale, ImDrawList& list) {
    float size = text.fontSize * scale;
    if (text.autoSize) {
        // Measures with the bake for the largest allowed size; the bake actually drawn with is
        // picked below, once the final size is known.
        const ImFont& probe = *fonts_.forSize(text.autoSizeMax * scale);
        size = fitTextSize(probe, text.text, rect.size(), text.autoSizeMax * scale);
    }
    Rect box = rect;
    if (text.popIn) {
        if (const Animation* fade = fadeClipOver(object)) {
            const float grow = popInScale(fade->alpha);
            size *= grow;
            // Grown about its middle, and free to spill over its rect while it pops.
            const Vec2 half = rect.size() * 0.5f * grow;
            // The box grows by the same factor as the letters, so the words keep their line breaks
            // while they pop.
            box = Rect{rect.center() - half, rect.center() + half};
        }
    }
    drawTextLike(list, *fonts_.forSize(size), size, text.text, box, text, alpha);
}

} // namespace throng

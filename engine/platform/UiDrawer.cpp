#include "engine/platform/UiDrawer.hpp"

#include "engine/core/Engine.hpp"
#include "engine/platform/UiFonts.hpp"
#include "engine/platform/UiShapes.hpp"
#include "engine/scene/Animation.hpp"

#include <algorithm>
#include <cmath>

namespace throng {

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
    const Quat q = object.transform().localRotation();
    // Turn about z alone: twice the angle whose tangent is z over w.
    degrees -= glm::degrees(2.0f * std::atan2(q.z, q.w));
    return degrees;
}

UiDrawer::UiDrawer(const UiFonts& fonts, TextureLookup textures)
    : fonts_(fonts), textures_(std::move(textures)) {}

void UiDrawer::draw(const Engine& engine, ImDrawList& list) {
    const float scale = uiScale(engine);
    for (SceneObject* object : uiDrawOrder(engine)) {
        drawObject(*object, list, scale);
    }
}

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
    if (const Toggle* toggle = object.get<Toggle>(); toggle && toggle->enabled() && !image) {
        drawToggle(*toggle, rect, alpha, list);
    }
    if (const Slider* slider = object.get<Slider>(); slider && slider->enabled()) {
        drawSlider(*slider, rect, alpha, list);
    }
    if (const Text* text = object.get<Text>(); text && text->enabled()) {
        drawLabel(*text, rect, alpha, scale, list);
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
            rotateSince(list, first, turn, around.min + r->pivot * around.size());
        }
    }
}

void UiDrawer::drawImage(const SceneObject& object, const Image& image, const Rect& rect,
                         float alpha, float scale, ImDrawList& list) {
    Color tint = image.color;
    if (const Button* button = object.get<Button>()) {
        Color state = button->normalColor;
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
    if (tint.w <= 0.0f) {
        return;
    }
    const ImTextureID texture = textures_(image.texture.name);
    const ImU32 color = toImColor(tint);
    if (image.radialFill) {
        radialImage(list, texture, rect, image.fillAmount, color);
        return;
    }
    list.AddImageRounded(texture, toIm(rect.min), toIm(rect.max), ImVec2(0, 0), ImVec2(1, 1), color,
                         image.rounding * scale);
}

void UiDrawer::drawToggle(const Toggle& toggle, const Rect& rect, float alpha, ImDrawList& list) {
    const float h = rect.size().y;
    Color track = toggle.isOn ? toggle.onColor : toggle.offColor;
    track.w *= alpha * (toggle.interactable ? 1.0f : 0.5f);
    list.AddRectFilled(toIm(rect.min), toIm(rect.max), toImColor(track), h * 0.5f);
    const float radius = h * 0.5f - std::max(2.0f, h * 0.08f);
    const float x = toggle.isOn ? rect.max.x - h * 0.5f : rect.min.x + h * 0.5f;
    Color knob = toggle.knobColor;
    knob.w *= alpha;
    list.AddCircleFilled(ImVec2(x, rect.center().y), radius, toImColor(knob), 24);
}

void UiDrawer::drawSlider(const Slider& slider, const Rect& rect, float alpha, ImDrawList& list) {
    const float range = slider.maxValue - slider.minValue;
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
        const Vec2 fillMax{rect.min.x + std::max(h, rect.size().x * t), rect.max.y};
        list.AddRectFilled(toIm(rect.min), toIm(fillMax), toImColor(fill), rounding);
    }
    if (slider.interactable) {
        Color handle = slider.handleColor;
        handle.w *= alpha;
        const float x = rect.min.x + rect.size().x * t;
        list.AddCircleFilled(ImVec2(x, rect.center().y), h * 0.75f, toImColor(handle), 24);
    }
}

void UiDrawer::drawLabel(const Text& text, const Rect& rect, float alpha, float scale,
                         ImDrawList& list) {
    float size = text.fontSize * scale;
    if (text.autoSize) {
        const ImFont& probe = *fonts_.forSize(text.autoSizeMax * scale);
        size = fitTextSize(probe, text.text, rect.size(), text.autoSizeMax * scale);
    }
    Color color = text.color;
    color.w *= alpha;
    drawText(list, *fonts_.forSize(size), size, text.text, rect, text.align, color, text.outline);
}

} // namespace throng

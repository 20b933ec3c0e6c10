/*
 * Lays out UI rectangles, orders them for drawing and holds the state changes of the controls. A
 * rectangle is computed on demand from its nearest UiRect ancestor, so nothing is cached and a
 * moved parent shows in its children at once. The draw order is a depth-first walk, and reading it
 * backwards finds what is on top.
 */
#include "engine/ui/Ui.hpp"

#include "engine/core/Engine.hpp"

#include <algorithm>
#include <typeinfo>

namespace throng {

float uiScale(const Engine& engine) {
    const Vec2 size = engine.screenSize();
    // A 1920x720 window gives min(1.5, 1) = 1, so the layout fits the tighter side. The floor of
    // 0.1 keeps the scale positive for a tiny or zero-sized window.
    return std::max(0.1f, std::min(size.x / 1280.0f, size.y / 720.0f));
}

void UiRect::place(Vec2 anchor, Vec2 offset, Vec2 size) {
    anchorMin = anchorMax = anchor;
    offsetMin = offset - size * 0.5f;
    offsetMax = offset + size * 0.5f;
}

void UiRect::stretch(float margin) {
    anchorMin = Vec2{0.0f};
    anchorMax = Vec2{1.0f};
    offsetMin = Vec2{margin};
    offsetMax = Vec2{-margin};
}

Rect UiRect::screenRect() const {
    Rect parent{Vec2{0.0f}, engine().screenSize()};
    // Ancestors without a UiRect are passed over, and the recursion brings in the ones further up.
    for (SceneObject* p = object().parent(); p; p = p->parent()) {
        if (UiRect* rect = p->get<UiRect>()) {
            parent = rect->screenRect();
            break;
        }
    }
    const float scale = uiScale(engine());
    const Vec2 size = parent.size();
    Rect r;
    // Anchors of 0.5 in a 1280-wide parent with offsets -50 and 50 give 590 to 690 at scale 1.
    r.min = parent.min + anchorMin * size + offsetMin * scale;
    r.max = parent.min + anchorMax * size + offsetMax * scale;
    const Transform& t = transform();
    const Vec3 moved = t.localPosition();
    // Local y points up but screen y grows downward, hence the sign.
    const Vec2 shift = Vec2{moved.x, -moved.y} * scale;
    const Vec2 grow{t.localScale().x, t.localScale().y};
    const Vec2 around = r.min + pivot * r.size();
    // Both corners move away from the pivot: 590 to 690 grown by 2 about 640 becomes 540 to 740.
    r.min = around + (r.min - around) * grow + shift;
    r.max = around + (r.max - around) * grow + shift;
    return r;
}

namespace {
void collectUi(SceneObject* object, std::vector<SceneObject*>& out) {
    // Returning here drops the whole subtree, so children of a hidden object are not listed
    // either.
    if (!object->activeInHierarchy() || object->destroyPending()) {
        return;
    }
    for (const auto& c : object->components()) {
        // Exact type: cheaper than a cast on every component of every figure in the arena.
        const Component& component = *c;
        if (typeid(component) == typeid(UiRect)) {
            out.push_back(object);
            break;
        }
    }
    // Children are visited even when this object has no UiRect of its own.
    for (SceneObject* child : object->children()) {
        collectUi(child, out);
    }
}
} // namespace

std::vector<SceneObject*> uiDrawOrder(const Engine& engine) {
    std::vector<SceneObject*> order;
    for (SceneObject* object : engine.allObjects()) {
        if (!object->parent()) {
            collectUi(object, order);
        }
    }
    return order;
}

bool backOutOfPanel(Engine& engine) {
    const std::vector<SceneObject*> order = uiDrawOrder(engine);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (BackOut* back = (*it)->get<BackOut>(); back && back->enabled() && back->onBack) {
            back->onBack();
            // Leaving right after the callback means the list is not read again once the handler
            // may have destroyed objects in it.
            return true;
        }
    }
    return false;
}

void Button::click() {
    if (interactable && onClick) {
        onClick();
    }
}

Button& addButton(SceneObject& object, const Texture& face, const ButtonColors& colors,
                  float rounding) {
    Image& image = object.add<Image>();
    image.texture = face;
    image.rounding = rounding;
    image.color = colors.normal;
    Button& button = object.add<Button>();
    button.normalColor = colors.normal;
    button.highlightedColor = colors.highlighted;
    button.pressedColor = colors.pressed;
    return button;
}

void Toggle::setIsOn(bool on) {
    if (on == isOn) {
        return;
    }
    // Stored before the callback, so a handler that reads isOn sees the new state and one that
    // sets the same value again stops at the check above.
    isOn = on;
    if (onValueChanged) {
        onValueChanged(on);
    }
}

void Slider::setValue(float v) {
    // Clamping comes before the comparison, so dragging on past an end does not report the same
    // value repeatedly.
    v = std::clamp(v, minValue, maxValue);
    if (v == value) {
        return;
    }
    value = v;
    if (onValueChanged) {
        onValueChanged(v);
    }
}

} // namespace throng

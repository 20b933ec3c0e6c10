/*
 * Turns pointer and key input into control states, clicks and value changes. A press picks the
 * topmost control and keeps a handle to it; later moves and the release act on that control,
 * wherever the pointer has gone. Hover and key focus share one handle, and keysLead_ records which
 * of them led last. Targets are recomputed from the current layout for each key, so a panel that
 * has opened or closed since is taken into account. Handlers can destroy objects, so handles are
 * checked again after calling them.
 */
#include "engine/ui/UiEvents.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/Ui.hpp"

#include <algorithm>
#include <cmath>

namespace throng {

namespace {
// Decides what blocks and receives a press. It is wider than takesFocus: a button with no handlers
// still counts here, which is how a shade swallows presses.
bool isControl(const SceneObject& object) {
    if (const Button* b = object.get<Button>(); b && b->enabled() && b->interactable) {
        return true;
    }
    if (const Toggle* t = object.get<Toggle>(); t && t->enabled() && t->interactable) {
        return true;
    }
    const Slider* s = object.get<Slider>();
    return s && s->enabled() && s->interactable;
}

bool takesFocus(const SceneObject& object) {
    if (const Button* b = object.get<Button>(); b && b->enabled() && b->interactable) {
        // A shade's button only stops presses from reaching what lies under it.
        return b->focusable && (b->onClick || b->onPointerDown);
    }
    if (const Toggle* t = object.get<Toggle>(); t && t->enabled() && t->interactable) {
        return true;
    }
    const Slider* s = object.get<Slider>();
    return s && s->enabled() && s->interactable;
}

Slider* sliderOn(SceneObject* object) {
    Slider* s = object ? object->get<Slider>() : nullptr;
    return s && s->enabled() && s->interactable ? s : nullptr;
}

float area(const Rect& r) {
    return r.size().x * r.size().y;
}

// Tests against the unrotated rectangle, edges included; an object without a UiRect is never under
// the point.
bool over(const SceneObject& object, Vec2 point) {
    const UiRect* rect = object.get<UiRect>();
    return rect && rect->screenRect().contains(point);
}
} // namespace

UiEvents::UiEvents(Engine& engine) : engine_(engine) {
    Input::PointerHooks hooks;
    // The result tells Input whether a control captured the press, so pressed must return false
    // when it hits none.
    hooks.down = [this](Vec2 p) { return pressed(p); };
    hooks.move = [this](Vec2 p) { moved(p); };
    hooks.up = [this](Vec2 p) { released(p); };
    engine_.input().setPointerHooks(std::move(hooks));
    engine_.input().setKeyHook([this](const std::string& key) { keyed(key); });
}

UiEvents::~UiEvents() {
    // The hooks hold this object's address, so they have to be removed before it goes; the
    // engine's input must still exist at this point.
    engine_.input().clearPointerHooks();
    engine_.input().clearKeyHook();
}

std::vector<SceneObject*> UiEvents::focusTargets() const {
    const Rect screen{Vec2{0.0f}, engine_.screenSize()};
    std::vector<SceneObject*> targets;
    for (SceneObject* object : uiDrawOrder(engine_)) {
        if (!takesFocus(*object) || object->destroyPending()) {
            continue;
        }
        const Vec2 centre = object->get<UiRect>()->screenRect().center();
        // Only the centre is probed, so a control whose middle is covered is left out even if its
        // edges show. pressFocused presses at the same centre, which therefore reaches the control
        // chosen here.
        if (screen.contains(centre) && controlAt(centre) == object) {
            targets.push_back(object);
        }
    }
    return targets;
}

SceneObject* UiEvents::ringed() const {
    SceneObject* focus = keysLead_ ? hoveredObject_.get() : nullptr;
    if (!focus) {
        return nullptr;
    }
    // Checked afresh because a panel may have come over the focus since it was set. The focus
    // itself is kept, so the ring returns if the panel goes away.
    const std::vector<SceneObject*> targets = focusTargets();
    return std::find(targets.begin(), targets.end(), focus) != targets.end() ? focus : nullptr;
}

void UiEvents::keyed(const std::string& key) {
    const bool enter = key == "Return" || key == "Keypad Enter";
    if (key == "Up" || key == "Down" || key == "Left" || key == "Right" || enter) {
        // Set before the key is handled and left alone by other keys; the next pointer move clears
        // it.
        keysLead_ = true;
    }
    if (key == "Up") {
        moveFocus({0.0f, -1.0f});
    } else if (key == "Down") {
        moveFocus({0.0f, 1.0f});
    } else if (key == "Left") {
        // A focused slider takes the sideways keys first; the focus moves only when there is none
        // to slide.
        if (!slideFocused(-1.0f)) {
            moveFocus({-1.0f, 0.0f});
        }
    } else if (key == "Right") {
        if (!slideFocused(1.0f)) {
            moveFocus({1.0f, 0.0f});
        }
    } else if (enter) {
        pressFocused();
    }
}

bool UiEvents::slideFocused(float way) {
    const std::vector<SceneObject*> targets = focusTargets();
    SceneObject* current = hoveredObject_.get();
    Slider* slider = sliderOn(current);
    // A slider that is covered or off screen must not change unseen, so it has to be among the
    // targets too.
    if (!slider || std::find(targets.begin(), targets.end(), current) == targets.end()) {
        return false;
    }
    const float step = kSliderStep * (slider->maxValue - slider->minValue);
    // With equal ends there is nothing to slide and the division below would be by zero. The key
    // still counts as taken, so the focus stays put.
    if (step == 0.0f) {
        return true;
    }
    // To the next step that way, so a dragged slider lands on the steps again; a hair short
    // of a step counts as on it.
    constexpr float kHair = 1e-3f;
    const float at = (slider->value - slider->minValue) / step;
    // In a 0 to 1 range the step is 0.05, so a value of 0.52 sits at 10.4: right gives 11 (0.55)
    // and left gives 10 (0.5). Going past an end is left to setValue, which clamps.
    const float next = way > 0.0f ? std::floor(at + kHair) + 1.0f : std::ceil(at - kHair) - 1.0f;
    slider->setValue(slider->minValue + next * step);
    return true;
}

void UiEvents::moveFocus(Vec2 direction) {
    const std::vector<SceneObject*> targets = focusTargets();
    SceneObject* current = hoveredObject_.get();
    // Also true when nothing is focused, since the targets hold no null. A focus that exists but
    // can't be used now is remembered for later.
    if (std::find(targets.begin(), targets.end(), current) == targets.end()) {
        if (current) {
            rememberLeft(*current);
        }
        current = nullptr;
    }
    if (!current) {
        // Back where the focus was when a panel came over it, once the panel has gone (the
        // settings button, after the settings close)...
        if (SceneObject* back = rememberedAmong(targets)) {
            setHovered(back);
            return;
        }
        // ...else the largest button, the screen's main one (play, resume, continue).
        SceneObject* main = nullptr;
        for (SceneObject* t : targets) {
            // On equal areas the later one in drawing order wins. With no targets main stays null,
            // and setHovered then clears the highlight.
            if (!main ||
                area(t->get<UiRect>()->screenRect()) >= area(main->get<UiRect>()->screenRect())) {
                main = t;
            }
        }
        setHovered(main);
        return;
    }
    // The nearest control that way, a step aside counting double a step ahead, so the focus
    // goes along a row or a column before it jumps across. One in line comes first: more
    // ahead than aside, or side by side with this one across the way (a switch at the end of
    // the row above a wide button); without one, any that way, so that no control is out of
    // reach.
    const Rect fromRect = current->get<UiRect>()->screenRect();
    const Vec2 from = fromRect.center();
    const bool vertical = direction.y != 0.0f;
    SceneObject* best = nullptr;
    bool bestInLine = false;
    float bestCost = 0.0f;
    for (SceneObject* t : targets) {
        const Rect r = t->get<UiRect>()->screenRect();
        const Vec2 d = r.center() - from;
        // The offset is split along and across the direction. Going right, a control at (100, 30)
        // has ahead 100, aside 30 and cost 160, so it loses to one straight ahead at 150.
        const float ahead = d.x * direction.x + d.y * direction.y;
        const float aside = std::abs(d.x * direction.y - d.y * direction.x);
        // Controls behind or level with this one are skipped; the half pixel absorbs rounding in
        // the layout.
        if (t == current || ahead <= 0.5f) {
            continue;
        }
        // The two rectangles overlap on the axis across the movement; merely touching edges do not
        // count.
        const bool sideBySide = vertical ? r.min.x < fromRect.max.x && fromRect.min.x < r.max.x
                                         : r.min.y < fromRect.max.y && fromRect.min.y < r.max.y;
        const bool inLine = ahead >= aside || sideBySide;
        const float cost = ahead + 2.0f * aside;
        // Being in line outranks cost: a candidate in line replaces one that is not, however near
        // that one is, and cost decides only between equals.
        if (!best || (inLine && !bestInLine) || (inLine == bestInLine && cost < bestCost)) {
            best = t;
            bestInLine = inLine;
            bestCost = cost;
        }
    }
    if (best) {
        setHovered(best);
    }
}

void UiEvents::rememberLeft(SceneObject& object) {
    // Drops dead handles and any older entry for this object, so each object appears once, at its
    // newest place.
    std::erase_if(left_, [&](const Ref<SceneObject>& r) { return !r || r.get() == &object; });
    left_.push_back(refTo(&object));
    // One entry is added per call, so removing the oldest one is enough to hold the limit.
    if (left_.size() > kRemembered) {
        left_.erase(left_.begin());
    }
}

SceneObject* UiEvents::rememberedAmong(const std::vector<SceneObject*>& targets) {
    for (auto it = left_.rbegin(); it != left_.rend(); ++it) {
        SceneObject* object = it->get();
        // Searched from newest to oldest. Entries that can't take the focus now are passed over
        // but kept, as their panel may show again later.
        if (object && std::find(targets.begin(), targets.end(), object) != targets.end()) {
            // The entry is used up, so the same place is not offered twice. Stepping a reverse
            // iterator on by one before base() gives the forward iterator to the same element.
            left_.erase(std::next(it).base());
            return object;
        }
    }
    return nullptr;
}

void UiEvents::pressFocused() {
    if (engine_.input().pointerHeldAnywhere()) {
        return; // the hand is working a control or steering
    }
    const std::vector<SceneObject*> targets = focusTargets();
    SceneObject* current = hoveredObject_.get();
    if (std::find(targets.begin(), targets.end(), current) == targets.end()) {
        // The zero direction is not used: with no usable focus, moveFocus picks a starting control
        // and returns first. The first press thus only shows the focus.
        moveFocus(Vec2{0.0f});
        return;
    }
    if (sliderOn(current)) {
        return; // a slider slides on "Left" and "Right"; a press on its middle would jump it
    }
    // As a hand presses it: down and up on its centre, with the press's sound and handlers.
    const Vec2 centre = current->get<UiRect>()->screenRect().center();
    const Ref<SceneObject> keep = refTo(current);
    // Called directly and not through Input, so moved doesn't run and the keys keep the lead.
    pressed(centre);
    released(centre);
    if (keep) {
        // The release leaves the button Normal, and setHovered ignores an object that is already
        // hovered, so the highlight is put back here, provided the click left the object alive.
        if (Button* b = keep->get<Button>(); b && b->state == Button::State::Normal) {
            b->state = Button::State::Highlighted;
        }
    }
}

SceneObject* UiEvents::controlAt(Vec2 point) const {
    const std::vector<SceneObject*> order = uiDrawOrder(engine_);
    // Walked backwards because later objects are drawn over earlier ones.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (isControl(**it) && over(**it, point)) {
            return *it;
        }
    }
    return nullptr;
}

bool UiEvents::pressed(Vec2 point) {
    SceneObject* target = controlAt(point);
    // Stored even when null, so a press on empty ground forgets the previous control and the moves
    // and release that follow do nothing.
    pressedObject_ = refTo(target);
    if (!target) {
        return false;
    }
    // A separate handle, because a handler could lead to another press or release that changes the
    // member.
    Ref<SceneObject> keep = pressedObject_;
    if (Button* button = target->get<Button>(); button && button->interactable) {
        button->state = Button::State::Pressed;
        if (button->onPointerDown) {
            button->onPointerDown();
        }
    }
    // Handlers may destroy or rebuild the UI; the handle tells.
    if (keep) {
        for (const auto& c : target->components()) {
            if (auto* handler = dynamic_cast<PointerDownHandler*>(c.get())) {
                handler->onUiPointerDown();
            }
        }
    }
    if (keep) {
        if (Slider* slider = target->get<Slider>(); slider && slider->interactable) {
            // The value jumps to the pressed point at once, without waiting for a move.
            dragSlider(*slider, point);
        }
    }
    return true;
}

void UiEvents::moved(Vec2 point) {
    keysLead_ = false;
    SceneObject* target = pressedObject_.get();
    // Hover changes only while no pointer is held, so a drag across other controls does not
    // highlight them.
    if (!engine_.input().pointerHeldAnywhere()) {
        setHovered(controlAt(point));
        return;
    }
    if (!target) {
        return;
    }
    if (Button* button = target->get<Button>()) {
        // Sliding off shows the button as let go and sliding back presses it again; the release
        // decides whether it clicks.
        button->state = over(*target, point) ? Button::State::Pressed : Button::State::Normal;
    }
    if (Slider* slider = target->get<Slider>(); slider && slider->interactable) {
        dragSlider(*slider, point);
    }
}

void UiEvents::released(Vec2 point) {
    SceneObject* target = pressedObject_.get();
    // Cleared before any handler runs, so a press started from inside a click is not wiped out
    // afterwards.
    pressedObject_.reset();
    if (!target) {
        return;
    }
    // Worked out before the click, which may move or destroy the object; the switch below relies
    // on the same answer.
    const bool inside = over(*target, point);
    Ref<SceneObject> keep = refTo(target);
    if (Button* button = target->get<Button>()) {
        button->state = Button::State::Normal;
        if (inside) {
            button->click();
        }
    }
    if (!keep) {
        return;
    }
    if (Toggle* toggle = target->get<Toggle>(); toggle && toggle->interactable && inside) {
        toggle->setIsOn(!toggle->isOn);
    }
}

void UiEvents::dragSlider(Slider& slider, Vec2 point) const {
    const Rect r = slider.object().get<UiRect>()->screenRect();
    const float width = r.size().x;
    // On a bar from 100 to 300, x = 250 gives 0.75, or 7.5 in a 0 to 10 range. Points outside stop
    // at the ends, and a bar of no width gives the minimum.
    const float t = width > 0.0f ? std::clamp((point.x - r.min.x) / width, 0.0f, 1.0f) : 0.0f;
    slider.setValue(slider.minValue + t * (slider.maxValue - slider.minValue));
}

void UiEvents::setHovered(SceneObject* object) {
    SceneObject* previous = hoveredObject_.get();
    if (previous == object) {
        return;
    }
    if (previous) {
        // Only the hover tint is undone, so a button that is Pressed keeps its state when the
        // highlight leaves; the check further down spares it likewise when the highlight arrives.
        if (Button* b = previous->get<Button>(); b && b->state == Button::State::Highlighted) {
            b->state = Button::State::Normal;
        }
    }
    hoveredObject_ = refTo(object);
    if (object) {
        if (Button* b = object->get<Button>(); b && b->state == Button::State::Normal) {
            b->state = Button::State::Highlighted;
        }
    }
}

} // namespace throng

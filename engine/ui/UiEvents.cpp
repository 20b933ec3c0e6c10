#include "engine/ui/UiEvents.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/Ui.hpp"

#include <algorithm>

namespace throng {

namespace {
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

bool over(const SceneObject& object, Vec2 point) {
    const UiRect* rect = object.get<UiRect>();
    return rect && rect->screenRect().contains(point);
}
} // namespace

UiEvents::UiEvents(Engine& engine) : engine_(engine) {
    Input::PointerHooks hooks;
    hooks.down = [this](Vec2 p) { return pressed(p); };
    hooks.move = [this](Vec2 p) { moved(p); };
    hooks.up = [this](Vec2 p) { released(p); };
    engine_.input().setPointerHooks(std::move(hooks));
}

UiEvents::~UiEvents() {
    engine_.input().clearPointerHooks();
}

SceneObject* UiEvents::controlAt(Vec2 point) const {
    const std::vector<SceneObject*> order = uiDrawOrder(engine_);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (isControl(**it) && over(**it, point)) {
            return *it;
        }
    }
    return nullptr;
}

bool UiEvents::pressed(Vec2 point) {
    SceneObject* target = controlAt(point);
    pressedObject_ = refTo(target);
    if (!target) {
        return false;
    }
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
            dragSlider(*slider, point);
        }
    }
    return true;
}

void UiEvents::moved(Vec2 point) {
    SceneObject* target = pressedObject_.get();
    if (!engine_.input().pointerHeldAnywhere()) {
        setHovered(controlAt(point));
        return;
    }
    if (!target) {
        return;
    }
    if (Button* button = target->get<Button>()) {
        button->state = over(*target, point) ? Button::State::Pressed : Button::State::Normal;
    }
    if (Slider* slider = target->get<Slider>(); slider && slider->interactable) {
        dragSlider(*slider, point);
    }
}

void UiEvents::released(Vec2 point) {
    SceneObject* target = pressedObject_.get();
    pressedObject_.reset();
    if (!target) {
        return;
    }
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
    const float t = width > 0.0f ? std::clamp((point.x - r.min.x) / width, 0.0f, 1.0f) : 0.0f;
    slider.setValue(slider.minValue + t * (slider.maxValue - slider.minValue));
}

void UiEvents::setHovered(SceneObject* object) {
    SceneObject* previous = hoveredObject_.get();
    if (previous == object) {
        return;
    }
    if (previous) {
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

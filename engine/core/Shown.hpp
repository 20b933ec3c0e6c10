#pragma once
// Showing and hiding panels, buttons and figures that may already be gone: the screens hold them
// through handles, and one that reads as none is simply left alone.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"

namespace throng {

inline void setShown(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* o = object.get()) {
        o->setActive(shown);
    }
}

// The object a component sits on.
inline void setShown(Component* component, bool shown) {
    if (component) {
        component->object().setActive(shown);
    }
}

} // namespace throng

/*
 * Looks up the object's effect once at start, then destroys the object on the first frame that
 * finds the effect finished.
 */
#include "arena/AutoDestroy.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/Animation.hpp"

namespace throng {

void AutoDestroy::onStart() {
    ps = refTo(object().get<ParticleEffect>());
}

void AutoDestroy::onFrame() {
    if (ps && !ps->isAlive()) {
        engine().destroy(object());
    }
}

} // namespace throng

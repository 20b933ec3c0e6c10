#include "arena/Spawner.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Rounding.hpp"

namespace throng {

void Spawner::onStart() {
    // The first batch may come up to ten seconds early, so a fresh arena fills quickly.
    rand_time = static_cast<float>(spawn_time) + engine().random().range(-10.0f, 2.0f);
    ths = transform().position();
}

void Spawner::onFrame() {
    Engine& e = engine();
    cur += e.time().deltaTime;
    // Equality of the rounded values, not "passed the wait": a wait that rounds below zero is
    // never met, and that spot stays empty for the level.
    if (roundHalfEven(rand_time) != roundHalfEven(cur)) {
        return;
    }
    Random& random = e.random();
    rand_time = static_cast<float>(spawn_time) + random.range(-2.0f, 2.0f);
    hmns = static_cast<int>(random.range(1.0f, 4.0f));
    for (int i = 0; i < hmns; ++i) {
        const float x = random.range(-1.0f, 1.0f);
        const float z = random.range(-1.0f, 1.0f);
        tmp = Vec3{ths.x + x, ths.y, ths.z + z};
        SceneObject* figure = e.instantiate(human, food.get());
        if (figure) {
            figure->transform().setPosition(tmp);
        }
        cr_hmn = refTo(figure);
    }
    cur = 0.0f;
}

} // namespace throng

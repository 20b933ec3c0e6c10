/*
 * Counts frame time while no pick-up stands and, once the count meets a random wait, places a
 * random entry of BonusList and draws the next wait.
 */
#include "arena/BonusSpawner.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Rounding.hpp"

namespace throng {

void BonusSpawner::onStart() {
    rand_time = static_cast<float>(spawn_time) + engine().random().range(-5.0f, 5.0f);
}

void BonusSpawner::onFrame() {
    // The counter only runs while the point is empty; a destroyed pick-up reads as none.
    if (CurBonus || BonusList.empty()) {
        return;
    }
    Engine& e = engine();
    cur_time += e.time().deltaTime;
    // Both sides are rounded to whole seconds: a wait of 9.7 is met once the count reaches 9.5,
    // since both then give 10.
    if (roundHalfEven(rand_time) != roundHalfEven(cur_time)) {
        return;
    }
    e.random().reseed(e.clock().seedFromNow());
    const int index = e.random().range(0, static_cast<int>(BonusList.size()));
    rand_time = static_cast<float>(spawn_time) + e.random().range(-2.0f, 2.0f);
    const Transform& at = spawn_point ? spawn_point->transform() : transform();
    CurBonus = refTo(e.instantiate(BonusList[static_cast<std::size_t>(index)], at.position(),
                                   at.rotation(), &object()));
    cur_time = 0.0f;
}

} // namespace throng

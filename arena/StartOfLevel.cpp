#include "arena/StartOfLevel.hpp"

#include "engine/core/Engine.hpp"

namespace throng {

void StartOfLevel::onStart() {
    Engine& e = engine();
    for (std::size_t i = 0; i < spawns.size(); ++i) {
        e.random().reseed(e.clock().seedFromNow());
        // A point without a template, or a point that is gone, stays empty: the level may
        // list points for crowds whose templates do not exist yet.
        SceneObject* point = spawns[i].get();
        if (i >= players.size() || !players[i].valid() || !point) {
            continue;
        }
        e.instantiate(players[i], point->transform().position(), point->transform().rotation());
    }
}

} // namespace throng

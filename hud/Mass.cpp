/*
 * Compares the front of the leaderboard with its own object each frame and switches the medal when
 * the two disagree. The medal's active flag is the only memory of having led before.
 */
#include "hud/Mass.hpp"

#include "crowd/GameController.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Audio.hpp"
#include "hud/PlayerList.hpp"
#include "meta/SaveLoad.hpp"

namespace throng {

namespace SaveLine = SaveLoadSystem::SaveLine;

namespace {}

void Mass::onStart() {
    if (SceneObject* manager = engine().find("TopManager")) {
        TopManager = refTo(manager->get<PlayerList>());
    }
}

void Mass::onFrame() {
    // With nobody ranked there is no leader, and the medal stays as it is.
    if (!TopManager || TopManager->Players.empty()) {
        return;
    }
    const bool leads = TopManager->Players.front() == &object();
    SceneObject* marker = medal.get();
    if (!marker) {
        return;
    }
    // Acting only on the change plays the sound once per takeover, not every frame.
    if (leads && !marker->activeSelf()) {
        marker->setActive(true);
        // Crowds without a GameController take the lead silently.
        if (object().get<GameController>() &&
            SaveLoadSystem::SaveLoad::LoadInt(SaveLine::Sound) == 1) {
            playClipAtPoint(engine(), TopManager->leading, transform().position(), 1.0f);
        }
    } else if (!leads && marker->activeSelf()) {
        marker->setActive(false);
    }
}

} // namespace throng

/*
 * Turns the words of --until into a moment and tells on which frame a run has reached it. One
 * table of names serves parsing, printing and the help text. The test for a moment reads the live
 * scene objects afresh on each call and keeps nothing; MomentWatch holds the memory, fixing the
 * stopping frame at the first sighting. Its due is meant to be asked after each frame in turn,
 * since it compares frame numbers for equality and would miss a stop that was stepped over.
 */
#include "app/PictureMoment.hpp"

#include "app/PauseControl.hpp"
#include "crowd/GameController.hpp"
#include "engine/core/Engine.hpp"
#include "engine/ui/Ui.hpp"
#include "hud/ClockWarning.hpp"
#include "hud/DeathStats.hpp"
#include "hud/FortuneWheelManager.hpp"
#include "hud/SecondChance.hpp"
#include "meta/GameManager.hpp"
#include "meta/LoadingCircle.hpp"

#include <array>
#include <charconv>
#include <utility>

namespace throng {

namespace {

using What = PictureMoment::What;

// A new moment needs a row here and a case in showsIn, and the array size raised. Without the row
// it cannot be parsed and its name is empty.
constexpr std::array<std::pair<What, std::string_view>, 7> kNames{{
    {What::SecondChance, "second-chance"},
    {What::Results, "results"},
    {What::Victory, "victory"},
    {What::Wheel, "wheel"},
    {What::Power, "power"},
    {What::LastSeconds, "last-seconds"},
    {What::Pause, "pause"},
}};

// The first live component of type T on a shown object.
template <class T> T* shown(Engine& engine) {
    for (SceneObject* object : engine.allObjects()) {
        // Skipping objects that wait for destruction keeps a closing screen from counting as
        // shown.
        if (object->activeInHierarchy() && !object->destroyPending()) {
            if (T* found = object->get<T>()) {
                return found;
            }
        }
    }
    return nullptr;
}

// A screen under the shade of a video being fetched is not yet what the player gets to see.
bool screenClear(Engine& engine) {
    const LoadingCircle* loading = shown<LoadingCircle>(engine);
    return !loading || !loading->loading();
}

// The results do not count while the second chance or the wheel is up, even if DeathStats is shown
// as well.
bool resultsShown(Engine& engine) {
    return shown<DeathStats>(engine) && !shown<SecondChance>(engine) &&
           !shown<FortuneWheelManager>(engine) && screenClear(engine);
}

} // namespace

std::optional<PictureMoment> PictureMoment::parse(std::string_view text) {
    PictureMoment moment;
    const std::size_t plus = text.find('+');
    if (plus != std::string_view::npos) {
        const std::string_view count = text.substr(plus + 1);
        const char* end = count.data() + count.size();
        const auto [stop, error] = std::from_chars(count.data(), end, moment.framesAfter);
        // "power+20" gives 20 frames after "power". "power+", "power+2x" and "power+-1" are all
        // refused; without a plus, framesAfter stays 0.
        if (count.empty() || error != std::errc() || stop != end || moment.framesAfter < 0) {
            return std::nullopt;
        }
        text = text.substr(0, plus);
    }
    for (const auto& [what, name] : kNames) {
        if (text == name) {
            moment.what = what;
            return moment;
        }
    }
    return std::nullopt;
}

std::string PictureMoment::names() {
    std::string all;
    for (const auto& [what, name] : kNames) {
        all += (all.empty() ? "" : ", ") + std::string(name);
    }
    return all;
}

std::string PictureMoment::name() const {
    for (const auto& [known, text] : kNames) {
        if (known == what) {
            return std::string(text);
        }
    }
    return {};
}

bool PictureMoment::showsIn(Engine& engine) const {
    switch (what) {
    case What::SecondChance:
        return shown<SecondChance>(engine) && screenClear(engine);
    case What::Results:
        return resultsShown(engine);
    case What::Victory: {
        const DeathStats* stats = shown<DeathStats>(engine);
        const Text* title = stats ? stats->victory_text.get() : nullptr;
        // Victory is the results screen with this exact title, so a changed or translated title
        // would stop the moment from being found.
        return resultsShown(engine) && title && title->text == "VICTORY";
    }
    case What::Wheel:
        return shown<FortuneWheelManager>(engine) && screenClear(engine);
    case What::Power: {
        const GameController* player = shown<GameController>(engine);
        if (!player) {
            return false;
        }
        for (const bool on : player->powers) {
            if (on) {
                return true;
            }
        }
        return false;
    }
    case What::LastSeconds: {
        const GameManager* manager = shown<GameManager>(engine);
        // Zero is left out, so a match whose time has run out no longer counts as its last
        // seconds.
        return manager && shown<GameController>(engine) && manager->timeLeft > 0.0f &&
               manager->timeLeft <= ClockWarning::kWarnAt;
    }
    case What::Pause: {
        const PauseControl* pause = shown<PauseControl>(engine);
        return pause && pause->isOpen();
    }
    }
    return false;
}

bool MomentWatch::due(Engine& engine, long long frame) {
    if (!moment_ || reached_) {
        return false;
    }
    // The stop is fixed once, so the moment may vanish again in the meantime. With "+20" and a
    // first sighting at frame 100, stopAt_ is 120: frames 101 to 119 give false, 120 gives true.
    // With no frames after, this same call gives true.
    if (!stopAt_ && moment_->showsIn(engine)) {
        stopAt_ = frame + moment_->framesAfter;
        engine.log().write(moment_->name() + " shows at frame " +
                           std::to_string(engine.time().frameCount));
    }
    // An unset stopAt_ equals no frame number, so nothing is due before the first sighting. Once
    // reached_ is set, later calls return false.
    reached_ = stopAt_ == frame;
    return reached_;
}

std::string MomentWatch::missed(std::uint64_t frames) const {
    if (!moment_) {
        return {};
    }
    return moment_->name() + (stopAt_ ? " showed, but the run ended first" : " did not show") +
           " (" + std::to_string(frames) + " frames)";
}

} // namespace throng

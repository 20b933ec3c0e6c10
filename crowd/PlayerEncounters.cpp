// What the player's crowd does when its ring touches something: it eats food, drains weaker AI
// crowds and is drained by stronger ones for as long as they touch, ganks an AI crowd that has
// nothing left, and dies with no minion left. KillSelf ends the life and fills the results
// screen. The steering half of GameController lives in GameController.cpp.

#include "ads/AdsMain.hpp"
#include "ai/AIController.hpp"
#include "crowd/GameController.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Shown.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/Animation.hpp"
#include "engine/ui/Ui.hpp"
#include "hud/DeathStats.hpp"
#include "hud/PlayerList.hpp"
#include "meta/GameManager.hpp"
#include "meta/SaveLoad.hpp"
#include "meta/SaveText.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace throng {

namespace SaveLine = SaveLoadSystem::SaveLine;
using SaveLoadSystem::SaveLoad;

namespace {

// Out of 100: the second chance offer, and an interstitial after the results.
constexpr int kOfferOdds = 40;
constexpr int kInterstitialOdds = 40;
constexpr int kCoinsPerGank = 7;
constexpr float kVictoryTitleSize = 90.0f;
const Color kVictoryColor{0.0f, 1.0f, 0.0f, 1.0f};

// The banner's title by the gank count after the gank; past the last one it keeps it.
constexpr std::array<const char*, 6> kStreakTitles{
    "FIRST GANK", "DOUBLE TROUBLE", "BARBARIC", "GRINDER", "MANIAC", "TOP GANKER",
};

Text* textOn(SceneObject* holder) {
    return holder ? holder->get<Text>() : nullptr;
}

// Leader figures are named "<Skin>_Leader"; the killer line shows the skin. A name without an
// underscore is shown whole.
std::string killerName(const std::string& mobname) {
    std::string shown = mobname.substr(0, mobname.find('_'));
    std::transform(shown.begin(), shown.end(), shown.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return shown;
}

} // namespace

// ------------------------------------------------------------------------- contacts

void GameController::onTriggerEnter(Collider& other) {
    SceneObject& touched = other.object();
    if (touched.compareTag("Food")) {
        const Vec3 at = touched.transform().position();
        eat(touched);
        // Only a plain 1 on the sound line plays the bite, unlike the volume, which takes 1 or
        // more.
        if (SaveLoad::LoadInt(SaveLine::Sound) == 1) {
            playClipAtPoint(engine(), foodclip, at, volume);
        }
    } else if (touched.compareTag("Enemy")) {
        if (const auto* rival = crowdBehind<AIController>(touched); rival && !rival->deadb) {
            contacts_.touched(other, rival->object());
            meetCrowd(*rival);
        }
    }
}

// Which chain a new contact starts. A crowd ahead on mass drains us only while it also has
// more minions; ahead on mass ourselves, we drain only a crowd with fewer minions. The growth
// power drains anything not above us and shields us from everything.
void GameController::meetCrowd(const AIController& rival) {
    const bool growth = hasGrowthPower();
    const std::size_t own = minions.size();
    const std::size_t theirs = rival.minions.size();
    if (mass < rival.mass) {
        if (!ReduceMassStarted && own < theirs && !growth) {
            start(kReduceMass);
        }
    } else if ((!IncreaseMassStarted && mass != rival.mass && own > theirs) || growth) {
        start(kIncreaseMass);
    }
}

void GameController::onTriggerStay(Collider& other) {
    if (!other.object().compareTag("Enemy")) {
        return;
    }
    AIController* rival = crowdBehind<AIController>(other.object());
    if (!rival) {
        return;
    }
    const bool growth = hasGrowthPower();
    const std::size_t own = minions.size();
    const std::size_t theirs = rival->minions.size();
    // Levels must differ for a gank or a death: equal crowds can touch for ever.
    const bool ganks = (mass != rival->mass && rival->mass < mass && theirs < own && theirs == 0 &&
                        !rival->deadb) ||
                       growth;
    if (ganks) {
        gank(*rival);
    } else if (mass != rival->mass && own == 0 && !deadb && !growth) {
        deadb = true;
        KillSelf(rival->mainminion ? rival->mainminion->name() : std::string{}, false);
    }

    feelRival(*rival);
}

void GameController::gank(AIController& rival) {
    rival.deadb = true;
    stopGaining();
    rival.KillSelf(true);
    playClipAtPoint(engine(), Sound{"gank"}, transform().position(), volume);

    playAnimation(KillInfo);
    ++gankcount;
    if (Text* counter = textOn(GankText.get())) {
        counter->text = "Ganks: " + std::to_string(gankcount);
    }
    playAnimation(GankAnimation);
    if (gankcount >= 1 && gankcount <= static_cast<int>(kStreakTitles.size())) {
        if (Text* title = textOn(KillInfo ? KillInfo->child(0) : nullptr)) {
            title->text = kStreakTitles[static_cast<std::size_t>(gankcount - 1)];
        }
    }
}

// The flags are shared by every contact, so leaving any one AI crowd ends both chains, also
// while another still touches; a new contact starts them again.
void GameController::onTriggerExit(Collider& other) {
    if (!other.object().compareTag("Enemy")) {
        return;
    }
    contacts_.left(other);
    stopLosing();
    stopGaining();
}

// ------------------------------------------------------------------------- end of life

void GameController::KillSelf(const std::string& mobname, bool victory) {
    Engine& e = engine();
    playClipAtPoint(e, Sound{victory ? "victory" : "death"}, transform().position(), volume);
    // The HUD hangs under the camera, so both stay behind for the results screen.
    if (Camera* view = Camera::main(e)) {
        view->object().detach();
    }
    const int roll = e.random().range(1, 100);

    if (victory) {
        setShown(KilledBy, false);
        setShown(GameBG, false);
        setShown(DeathBG, true);
        const auto* stats = DeathStats ? DeathStats->get<throng::DeathStats>() : nullptr;
        if (Text* title = stats ? stats->victory_text.get() : nullptr) {
            title->text = "VICTORY";
            title->color = kVictoryColor;
            title->autoSizeMax = kVictoryTitleSize;
        }
        SaveLoad::AddToInt(SaveLine::Wins, 1);
    } else if (mobname == "nothing") {
        setShown(KilledBy, false);
    } else if (Text* line = textOn(KilledBy.get())) {
        line->text = "Killed by " + killerName(mobname);
    }

    e.random().reseed(e.clock().seedFromNow());
    if (!victory) {
        showDefeatScreen(roll);
    }
    const std::string reward = fillResults();

    e.random().reseed(e.clock().seedFromNow());
    if (e.random().range(0, 100) < kInterstitialOdds && GameManager) {
        if (auto* ads = GameManager->object().get<AdsMain>()) {
            ads->RequestPageBanner();
        }
    }
    SaveLoad::AddToInt(SaveLine::Coins, savetext::parseInt(reward).value_or(0));

    e.destroy(object());
}

void GameController::LeaveMatch() {
    if (deadb) {
        return;
    }
    deadb = true;
    leaving_ = true;
    KillSelf("nothing", false);
}

// A defeat while the clock runs may get one revive offer per match, and only online; every
// other defeat (and a match the player left) goes straight to the results.
void GameController::showDefeatScreen(int roll) {
    throng::GameManager* gm = GameManager.get();
    const bool offer =
        !leaving_ && gm && gm->timeLeft > 0.0f && roll < kOfferOdds && !gm->secondchance_was;
    if (offer && engine().device().internetReachable()) {
        gm->secondchance_was = true;
        setShown(SecondChanceUI, true);
        return;
    }
    setShown(GameBG, false);
    setShown(DeathBG, true);
}

// The place is read while the crowd is still on the leaderboard, which it then leaves. The
// reward text is the one store of the life's coins: the results screen reads it back.
std::string GameController::fillResults() {
    PlayerList* board = leaderboard();
    int index = -1;
    if (board) {
        const auto& players = board->Players;
        const auto it = std::find_if(players.begin(), players.end(),
                                     [this](const Ref<SceneObject>& p) { return p == &object(); });
        if (it != players.end()) {
            index = static_cast<int>(it - players.begin());
        }
    }
    const int coins = foodgankcount + kCoinsPerGank * gankcount + engine().random().range(0, 10);
    std::string reward = "+" + std::to_string(coins);

    if (const auto* stats = DeathStats ? DeathStats->get<throng::DeathStats>() : nullptr) {
        if (Text* place = stats->ranks_text.get()) {
            place->text = std::to_string(1 + index);
        }
        if (Text* ganks = stats->ganks_text.get()) {
            ganks->text = std::to_string(gankcount);
        }
        if (Text* earned = stats->reward_text.get()) {
            earned->text = reward;
        }
    }
    leaveLeaderboard();
    return reward;
}

} // namespace throng

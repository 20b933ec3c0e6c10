/*
 * Runs the placeholder ads as small state machines driven once a frame. Game code asks an ad to
 * load or show, which only queues a request or sets flags; endOfFrame then counts the loads and
 * showing times down, raises the events and finally makes the panels and the engine's pause match
 * the flags. Presses on a panel come back through the close and visit methods, which change the
 * same flags and sync at once. Event handlers may call back into the ads, so state is updated
 * before an event is raised and the lists are copied before they are walked.
 */
#include "engine/ads/AdsSdk.hpp"

#include "engine/ads/AdPanels.hpp"
#include "engine/core/Engine.hpp"
#include "engine/ui/Ui.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace throng {

namespace {
std::string environmentOr(const char* name, const std::string& fallback) {
    // A variable that is set but empty counts as not set, so it cannot blank out a placeholder id.
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}
} // namespace

AdsSettings AdsSettings::fromEnvironment() {
    AdsSettings s;
    s.appId = environmentOr("THRONG_AD_APP_ID", s.appId);
    s.bannerUnitId = environmentOr("THRONG_AD_BANNER_ID", s.bannerUnitId);
    s.interstitialUnitId = environmentOr("THRONG_AD_INTERSTITIAL_ID", s.interstitialUnitId);
    s.rewardedUnitId = environmentOr("THRONG_AD_REWARDED_ID", s.rewardedUnitId);
    return s;
}

// ------------------------------------------------------------------------- the ads

void BannerView::load() {
    if (!destroyed_) {
        // The request goes in unstarted; its delay is drawn in takeLoad when it reaches the front,
        // so queued loads run one after another, not side by side.
        loads_.push_back({});
    }
}

void BannerView::destroy() {
    destroyed_ = true;
    showing_ = false;
    // Dropping the queue means that no load event follows a destroy. stepBanners relies on this
    // for a banner destroyed by a handler while its copied list is being walked.
    loads_.clear();
}

void InterstitialAd::load() {
    if (!destroyed_) {
        loads_.push_back({});
    }
}

void InterstitialAd::show() {
    if (loaded_ && !destroyed_ && !showing_) {
        // One load pays for one showing: the flag is used up here, so a second show() does nothing
        // until another load has been filled.
        loaded_ = false;
        showing_ = true;
        shownFor_ = 0.0f;
    }
}

void InterstitialAd::destroy() {
    destroyed_ = true;
    showing_ = false;
    loaded_ = false;
    loads_.clear();
}

void RewardBasedVideoAd::load(const std::string& unitId) {
    unitId_ = unitId;
    loads_.push_back({});
    ++loadsRequested_;
}

void RewardBasedVideoAd::show() {
    if (loaded_ && !showing_) {
        loaded_ = false;
        showing_ = true;
        started_ = false;
    }
}

// ------------------------------------------------------------------------- the SDK

AdsSdk::AdsSdk(Engine& engine, AdsTiming timingIn, std::uint32_t seed)
    : timing(timingIn), engine_(engine), random_(seed) {}

AdsSdk::~AdsSdk() = default;

void AdsSdk::initialize(const std::string& appId) {
    // An empty id leaves the SDK uninitialized. Loads are still accepted then, but takeLoad
    // reports each as unfilled, so callers get the failure event and not silence.
    initialized_ = !appId.empty();
    appId_ = appId;
}

std::shared_ptr<BannerView> AdsSdk::createBanner(const std::string& unitId, AdPosition position) {
    auto banner = std::make_shared<BannerView>(unitId, position);
    // This runs before the new banner joins the list, so the new one cannot destroy itself. The
    // older ones stay in the list, marked as destroyed, until stepBanners removes them.
    for (const auto& older : banners_) {
        if (older->position() == position) {
            older->destroy();
        }
    }
    banners_.push_back(banner);
    return banner;
}

std::shared_ptr<InterstitialAd> AdsSdk::createInterstitial(const std::string& unitId) {
    auto ad = std::make_shared<InterstitialAd>(unitId);
    interstitials_.push_back(ad);
    return ad;
}

// The first load of the queue counts down from a fresh random delay; when it is due it is taken
// off, and `filled` says whether the network had an ad for it. Offline nothing is filled.
bool AdsSdk::takeLoad(std::vector<PendingLoad>& loads, float dt, bool& filled) {
    if (loads.empty()) {
        return false;
    }
    PendingLoad& first = loads.front();
    if (!first.started) {
        first.started = true;
        // Keeps the range in order if the settings are reversed: a minimum of 2 with a maximum of
        // 1.2 gives a delay of exactly 2.
        const float longest = std::max(timing.minLoadSeconds, timing.maxLoadSeconds);
        first.delay = random_.range(timing.minLoadSeconds, longest);
    }
    // The frame that starts a load also counts towards it: a delay of 0.5 with frames of 0.25 is
    // due on the second call.
    first.delay -= dt;
    if (first.delay > 0.0f) {
        return false;
    }
    // The request leaves the queue before the caller raises its event, so a handler that calls
    // load() again adds to a settled list. The reference `first` must not be used past this line.
    loads.erase(loads.begin());
    const float fill = std::clamp(timing.fill, 0.0f, 1.0f);
    // The random draw comes last and is skipped when the answer is already known: offline,
    // uninitialized, or a fill of 0 or 1. With a fill of 0.25, a draw of 0.4 means no ad.
    filled = initialized_ && engine_.device().internetReachable() && fill > 0.0f &&
             (fill >= 1.0f || random_.value() < fill);
    return true;
}

BannerView* AdsSdk::bannerOnScreen() const {
    // Walks from the back because new banners are appended, so the newest showing one wins when
    // both positions are in use.
    for (auto it = banners_.rbegin(); it != banners_.rend(); ++it) {
        if ((*it)->isShowing()) {
            return it->get();
        }
    }
    return nullptr;
}

InterstitialAd* AdsSdk::interstitialOnScreen() const {
    // Takes the oldest showing ad. If two show at once, closing the first leaves the page up for
    // the second.
    for (const auto& weak : interstitials_) {
        if (auto ad = weak.lock(); ad && ad->isShowing()) {
            return ad.get();
        }
    }
    return nullptr;
}

int AdsSdk::interstitialsAlive() const {
    int alive = 0;
    for (const auto& weak : interstitials_) {
        const auto ad = weak.lock();
        alive += ad && !ad->isDestroyed();
    }
    return alive;
}

bool AdsSdk::fullScreenAdShowing() const {
    return rewarded_.isShowing() || interstitialOnScreen() != nullptr;
}

// The showing flag is cleared first, so handlers already see the video as gone. Completed is
// raised before closed, so a listener knows whether a reward is due by the time it hears the
// close.
void AdsSdk::endVideo(bool watched) {
    rewarded_.showing_ = false;
    rewarded_.secondsLeft_ = 0.0f;
    if (watched) {
        rewarded_.onAdCompleted.raise();
    }
    rewarded_.onAdClosed.raise();
}

// Closing a video before its end only closes it; no reward is due.
void AdsSdk::closeFullScreenAd() {
    if (rewarded_.isShowing()) {
        endVideo(false);
    } else if (InterstitialAd* ad = interstitialOnScreen()) {
        ad->showing_ = false;
        ad->onAdClosed.raise();
    }
    syncPanels();
}

void AdsSdk::visitBanner() {
    if (BannerView* banner = bannerOnScreen()) {
        engine_.log().write("ad: visit from the banner");
        banner->onAdLeftApplication.raise();
    }
    syncPanels();
}

// Leaving the game from a full-screen ad ends that ad: on the way back it is gone.
void AdsSdk::visitFullScreenAd() {
    if (rewarded_.isShowing()) {
        engine_.log().write("ad: visit from the rewarded video");
        rewarded_.onAdLeftApplication.raise();
        endVideo(false);
    } else if (InterstitialAd* ad = interstitialOnScreen()) {
        engine_.log().write("ad: visit from the interstitial");
        ad->onAdLeftApplication.raise();
        // The handler just called may have closed or destroyed this ad itself; checking again
        // keeps onAdClosed from being raised a second time.
        if (ad->showing_) {
            ad->showing_ = false;
            ad->onAdClosed.raise();
        }
    }
    syncPanels();
}

void AdsSdk::stepRewarded(float dt) {
    if (rewarded_.showing_) {
        // The frame it was shown in does not count: the video starts on the next one.
        if (!rewarded_.started_) {
            rewarded_.started_ = true;
            rewarded_.secondsLeft_ = timing.videoSeconds;
            return;
        }
        // With 5 seconds and frames of 0.25, the starting step sets 5 and the twentieth step after
        // it reaches 0 and ends the video as watched.
        rewarded_.secondsLeft_ = std::max(0.0f, rewarded_.secondsLeft_ - dt);
        if (rewarded_.secondsLeft_ <= 0.0f) {
            endVideo(true);
        }
        return;
    }
    // One video at a time: the next load waits until the one loaded has been shown.
    bool filled = false;
    if (!rewarded_.loaded_ && takeLoad(rewarded_.loads_, dt, filled)) {
        if (filled) {
            rewarded_.loaded_ = true;
            rewarded_.onAdLoaded.raise();
        } else {
            rewarded_.onAdFailedToLoad.raise();
        }
    }
}

void AdsSdk::stepInterstitials(float dt) {
    std::erase_if(interstitials_, [](const auto& weak) { return weak.expired(); });
    // Handlers may create interstitials, which would invalidate iterators into the member list, so
    // a copy is walked. The list holds weak pointers: whoever created the ad must keep it alive,
    // or it drops out here.
    const auto current = interstitials_;
    for (const auto& weak : current) {
        auto ad = weak.lock();
        if (!ad || ad->destroyed_) {
            continue;
        }
        if (ad->showing_) {
            // Unlike the video, the page counts from the first step that finds it showing. Its own
            // pending loads wait until it has closed.
            ad->shownFor_ += dt;
            if (ad->shownFor_ >= timing.interstitialSeconds) {
                ad->showing_ = false;
                ad->onAdClosed.raise();
            }
            continue;
        }
        bool filled = false;
        if (takeLoad(ad->loads_, dt, filled)) {
            if (filled) {
                ad->loaded_ = true;
                ad->onAdLoaded.raise();
            } else {
                ad->onAdFailedToLoad.raise();
            }
        }
    }
}

void AdsSdk::stepBanners(float dt) {
    std::erase_if(banners_, [](const auto& banner) { return banner->isDestroyed(); });
    // The copy holds shared pointers, so each banner outlives its handlers even if one of them
    // replaces it through createBanner.
    const auto current = banners_;
    for (const auto& banner : current) {
        bool filled = false;
        if (takeLoad(banner->loads_, dt, filled)) {
            if (filled) {
                banner->loaded_ = true;
                banner->onAdLoaded.raise();
            } else {
                banner->onAdFailedToLoad.raise();
            }
        }
    }
}

void AdsSdk::endOfFrame() {
    const float dt = engine_.time().unscaledDeltaTime;
    stepRewarded(dt);
    stepInterstitials(dt);
    stepBanners(dt);
    // Comes last so that anything the steps or their handlers showed, closed or destroyed reaches
    // the screen and the pause in this same frame.
    syncPanels();
}

// The panels follow the ads' state; the engine is paused exactly while a full-screen ad shows.
void AdsSdk::syncPanels() {
    const BannerView* banner = bannerOnScreen();
    // Rebuilds when another banner takes over or none shows any more, and also when the same
    // banner still shows but its panel object has gone.
    if (banner != bannerShown_ || (banner && !bannerPanel_)) {
        engine_.destroy(bannerPanel_.get());
        bannerPanel_.reset();
        bannerShown_ = banner;
        if (banner) {
            const bool atTop = banner->position() == AdPosition::Top;
            engine_.build([&] {
                bannerPanel_ =
                    buildBannerPanel(engine_, atTop, {{}, [this] { visitBanner(); }}).ref();
            });
        }
    }

    const bool video = rewarded_.isShowing();
    const bool page = interstitialOnScreen() != nullptr;
    // A panel is dropped when nothing full-screen shows or when the kind changes, for example from
    // a page to a video. One page following another keeps the same panel, since its callbacks look
    // up the current ad when pressed.
    if (fullScreenPanel_ && (!(video || page) || panelIsVideo_ != video)) {
        engine_.destroy(fullScreenPanel_.get());
        fullScreenPanel_.reset();
        countdown_.reset();
    }
    if ((video || page) && !fullScreenPanel_) {
        panelIsVideo_ = video;
        const AdPanelActions actions{[this] { closeFullScreenAd(); },
                                     [this] { visitFullScreenAd(); }};
        engine_.build([&] {
            fullScreenPanel_ = video ? buildVideoPanel(engine_, actions, countdown_).ref()
                                     : buildInterstitialPanel(engine_, actions).ref();
        });
    }
    if (Text* seconds = countdown_.get()) {
        // Until the video's first step, secondsLeft_ does not hold this video's time, so the full
        // length is shown. Rounding up makes 4.2 read as 5 and keeps 0 off the label while time
        // remains.
        const float left = rewarded_.started_ ? rewarded_.secondsLeft_ : timing.videoSeconds;
        seconds->text = std::to_string(static_cast<int>(std::ceil(left)));
    }

    const bool pause = video || page;
    // The engine is told only when the state changes, so frames without a change leave its pause
    // setting alone.
    if (pause != pausedByAd_) {
        pausedByAd_ = pause;
        engine_.setPaused(pause);
    }
}

} // namespace throng

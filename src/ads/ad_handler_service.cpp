/*
 * Decides which loaded ad is shown and keeps the reward that a watched video pays. A rewarded
 * request stores its action first, then the manager tries its units in a fixed order and shows the
 * first one that is ready; the paying ad later collects the action through TakeRewardAction. The
 * card back, avatar and abandon offers do not call that path themselves: each puts a PlayVideoAd
 * component on a new core entity, with the grant as its callback. Start must run first, since it
 * starts the units' loading.
 */
#include "ads/ad_handler_service.h"

#include "ads/reward_draws.h"
#include "core_state/core_components.h"
#include "core_state/core_context.h"
#include "model/contexts.h"
#include "model/meta_components.h"
#include "model/services/avatar_service.h"
#include "model/services/card_back_service.h"
#include "platform/engine/engine.h"
#include "shell/services/prefs_keys.h"

namespace velmora::ads {

namespace {
constexpr const char* kStartAdKey = "StartAd";
constexpr float kStartingAdDelay = 1.0F;
constexpr const char* kRewardParameterValue = "11";

// The offers call this as the first step of their callbacks, before any check, so the event is
// logged even when nothing is left to grant.
void logPurchase(engine::Engine& engine, const char* parameter) {
    engine.analytics().logEvent("purchase", {{parameter, kRewardParameterValue}});
}
}  // namespace

void AdmobManager::Start() {
    Interstitial.Request();
    RewardedInterstitial.Request();
    RewardedVideo.Request();
}

DorranAdvertisementManager::DorranAdvertisementManager(UnitEnv& env, int iterationTimes)
    : IterationTimes(iterationTimes),
      Admob(env),
      AppOpen(env),
      Banner(env),
      Tapsell(env),
      env_(env) {}

void DorranAdvertisementManager::Start() {
    // Only 0 and values above 10 are replaced: 25 becomes 10, while 4 stays 4.
    if (IterationTimes == 0 || IterationTimes > kDefaultIterationTimes) {
        IterationTimes = kDefaultIterationTimes;
    }
    // The units pick their ids before the manager's first loads.
    Admob.RewardedInterstitial.Start();
    Admob.RewardedVideo.Start();
    Admob.Start();
    AppOpen.Start();
    Banner.Start();
    Tapsell.Start();
}

// Readiness is asked at the moment of showing, and at most one unit is shown. True means that a
// unit was told to show its ad, not that the reward has been paid.
bool DorranAdvertisementManager::ShowVideoAd() {
    if (Admob.RewardedVideoReady()) {
        Admob.RewardedVideo.Show();
    } else if (Admob.RewardedInterstitialReady()) {
        Admob.RewardedInterstitial.Show();
    } else if (Tapsell.RewardedVideoReady()) {
        Tapsell.Rewarded.Show();
    } else {
        return false;
    }
    return true;
}

// quitsOnClose reaches the Tapsell unit alone; the three choices before it ignore the flag. When
// nothing is ready the call just logs, so a caller gets no sign that no ad appeared.
void DorranAdvertisementManager::ShowInterstitialAd(bool quitsOnClose) {
    if (Admob.InterstitialReady()) {
        Admob.Interstitial.Show();
    } else if (Admob.RewardedInterstitialReady()) {
        // A reward still stored (one whose video could not open) is paid here.
        Admob.RewardedInterstitial.Show();
    } else if (AppOpen.IsAdAvailable()) {
        AppOpen.ShowAppOpenAd();
    } else if (Tapsell.InterstitialReady()) {
        Tapsell.Interstitial.Show(quitsOnClose);
    } else {
        env_.engine.log().error("NO INTERSTITIAL AVAILABLE");
    }
}

// Asks the first network alone, so false does not rule out a video: ShowVideoAd also tries
// Tapsell.
bool DorranAdvertisementManager::VideoReady() const {
    return Admob.RewardedVideoReady() || Admob.RewardedInterstitialReady();
}

bool DorranAdvertisementManager::InterstitialReady() const {
    return Admob.InterstitialReady();
}

// env_ refers to this object and to lifetime_, and the manager's units are given env_. The members
// are therefore declared in the order lifetime_, env_, manager_, and the manager is destroyed
// first. The handler is still under construction when env_ receives it.
AdHandlerService::AdHandlerService(engine::Engine& engine, model::Contexts& contexts,
                                   AdNetwork& admob, AdNetwork& tapsell,
                                   const engine::AdSettings& settings,
                                   core_state::CurrentMarketEnum market,
                                   std::function<void()> quitApp, Options options)
    : IsTestMode(options.isTestMode),
      env_{engine, contexts, admob,     tapsell,           settings,
           market, *this,    lifetime_, std::move(quitApp)},
      manager_(std::make_unique<DorranAdvertisementManager>(env_, options.iterationTimes)) {}

AdHandlerService::~AdHandlerService() = default;

void AdHandlerService::Start() {
    manager_->Start();
}

void AdHandlerService::ShowVideoAd(std::function<void()> rewardAction) {
    // The action is stored and counted before the show, because the payout reads it from here. If
    // no unit can show, it stays stored until an ad takes it, a drop clears it or the next request
    // replaces it.
    RewardAction = std::move(rewardAction);
    ++rewardRequests_;
    if (manager_->ShowVideoAd()) return;
    // No unit had a video: the player is told why nothing plays.
    auto& core = env_.contexts.core;
    if (!core.isInternetAvailable()) {
        core.isNoInternet(true);
    } else {
        showNoAdToast(env_);
    }
}

void AdHandlerService::ShowBannerAd(float delay, bool quitsOnClose) {
    // The ad is chosen when the delay ends, not when it is asked for, so a unit that finishes
    // loading meanwhile can be used. The callback captures this, hence the handler's own lifetime_
    // on the task.
    env_.engine.tasks().after(lifetime_, delay,
                              [this, quitsOnClose] { manager_->ShowInterstitialAd(quitsOnClose); });
}

Reward AdHandlerService::TakeRewardAction() {
    Reward reward = std::move(RewardAction);
    // A moved-from std::function holds an unspecified value; the explicit null is what makes a
    // second take come back empty.
    RewardAction = nullptr;
    return reward;
}

void AdHandlerService::DropRewardAction(std::uint64_t request) {
    // An ad shown for request 4 that closes after request 5 was made leaves the newer action in
    // place; if 4 is still the latest, the action is cleared.
    if (request == rewardRequests_) RewardAction = nullptr;
}

// With no stored key, the first call writes 0 and the second raises it to 1, both without an ad;
// from the third call on an ad is scheduled. The count lives in the preferences, but
// HasPlayedStartingBanner lives in this object, so each new handler can show one again.
void AdHandlerService::ShowStartingAd() {
    auto& prefs = env_.engine.preferences();
    if (!prefs.hasKey(kStartAdKey)) {
        prefs.setInt(kStartAdKey, 0);
        return;
    }
    const int launches = prefs.getInt(kStartAdKey, 0);
    if (launches <= 0) {
        prefs.setInt(kStartAdKey, launches + 1);
        return;
    }
    if (HasPlayedStartingBanner) return;
    HasPlayedStartingBanner = true;
    ShowBannerAd(kStartingAdDelay);
}

void AdHandlerService::ShowCardBackVideo() {
    env_.contexts.core.createEntity().ReplacePlayVideoAd([this] {
        logPurchase(env_.engine, "CardBackVideo");
        auto& meta = env_.contexts.meta;
        if (!meta.hasCardBackService() || meta.cardBackService().instance == nullptr) return;
        std::vector<int> candidates;
        for (const auto& item : meta.cardBackService().instance->cardBackList()) {
            candidates.push_back(item.cardbackIndex);
        }
        // The owned ids are read when the reward is paid, not when the video is offered, so a card
        // back gained in between is taken into account. This list is separated by commas, the
        // avatar list by dashes.
        const std::vector<int> owned = readIds(env_.engine.preferences().getString(std::string(
                                                   shell::PrefsKeys::GiveOwnedCardBackKey())),
                                               ',');
        const auto drawn = drawUnowned(candidates, owned, env_.engine.random());
        if (!drawn) return;
        // The reward view's unlock control follows the grant through its component.
        env_.contexts.core.ReplaceCardBackRewardedFromVideo(*drawn);
    });
}

void AdHandlerService::ShowObtainedAvatarsVideo() {
    env_.contexts.core.createEntity().ReplacePlayVideoAd([this] {
        logPurchase(env_.engine, "AvatarVideo");
        auto& meta = env_.contexts.meta;
        auto& core = env_.contexts.core;
        if (!meta.hasAvatarService() || meta.avatarService().instance == nullptr) return;
        std::vector<int> candidates;
        for (const auto& avatar : meta.avatarService().instance->AvatarList()) {
            // Only avatars marked for unlocking enter the draw; the others cannot be won by video.
            if (avatar.IsUnlockingAvatar) candidates.push_back(avatar.id);
        }
        const std::string obtained =
            core.hasObtainedAvatarsFromVideo() ? core.obtainedAvatarsFromVideo().value : "";
        const auto drawn = drawUnowned(candidates, readIds(obtained, '-'), env_.engine.random());
        if (!drawn) {
            core.createEntity().isAllAvatarsAreUnlocked(true);
            return;
        }
        // Obtained "3-8" and a draw of 5 store "3-8-5"; without the component the value is just
        // "5". The dash must match the separator given to readIds above, or the next draw would
        // misread the list.
        const std::string id = std::to_string(*drawn);
        core.ReplaceObtainedAvatarsFromVideo(
            core.hasObtainedAvatarsFromVideo() ? obtained + "-" + id : id);
        core.createEntity().AddAvatarUnlockedAnimation(*drawn);
    });
}

void AdHandlerService::ShowAbandonVideo() {
    env_.contexts.core.createEntity().ReplacePlayVideoAd([this] {
        logPurchase(env_.engine, "AbandonVideo");
        auto& core = env_.contexts.core;
        if (!core.hasAbandon()) return;
        const int value = core.abandon().value;
        // Each video lowers the value by one step, 2 to 1 and 1 to 0. At other values the
        // component is left untouched.
        if (value == 2 || value == 1) core.ReplaceAbandon(value - 1);
    });
}

}  // namespace velmora::ads

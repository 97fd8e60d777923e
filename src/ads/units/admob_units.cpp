/*
 * Loads and shows the first network's full-screen ads: two rewarded formats in one class, an
 * interstitial and an app-open ad. Each unit holds at most one ad id, where 0 means none. A
 * request destroys the held ad and loads another, the answer stores the new id, and closing a
 * shown ad asks for the next. Network callbacks pass through guarded, and delayed calls are tied
 * to the environment's lifetime. The reward itself is held by the facade, not by the unit.
 */
#include "ads/units/admob_units.h"

#include <memory>
#include <string>

#include "ads/ad_handler_service.h"
#include "ads/units/admob_lines.h"
#include "core_state/core_components.h"
#include "core_state/core_context.h"
#include "model/contexts.h"
#include "model/meta_components.h"
#include "platform/engine/engine.h"
#include "shell/systems/toast.h"

namespace velmora::ads {

namespace {
constexpr shell::ToastText kNoAdMessage{
    "در حال حاضر تبلیغی برای نمایش وجود ندارد. لطفا چند دقیقه بعد سر بزنید.",
    "No ad is available right now. Please come back in a few minutes."};
constexpr float kNoAdSeconds = 4.0F;
constexpr core_state::Color kYellow{1.0F, 0.92F, 0.016F, 1.0F};

// The rewarded interstitial's requests carry it; the rewarded video's none.
constexpr const char* kRewardedInterstitialKeyword = "morrow-admob-sample";
}  // namespace

void countVideoWatched(UnitEnv& env) {
    auto& prefs = env.engine.preferences();
    prefs.setInt("VideoWatched", prefs.getInt("VideoWatched", 0) + 1);
}

void showNoAdToast(UnitEnv& env) {
    shell::raiseToast(env.contexts.core, kNoAdMessage, kNoAdSeconds, kYellow);
}

void tellUnpaid(UnitEnv& env) {
    // A reward action still held means that someone is waiting for a payment; without one the
    // failure shows no message.
    if (env.facade.hasRewardAction()) showNoAdToast(env);
}

// The load counts live in the facade, one for each kind. The reference lets callers raise and
// reset them in place.
int& AdmobRewardedUnit::counter() const {
    return kind_ == Kind::Video ? env_.facade.AdmobVideoAdRequestCounter
                                : env_.facade.AdmobRewardedInterestitialAdRequestCounter;
}

const AdmobLines& AdmobRewardedUnit::lines() const {
    return kind_ == Kind::Video ? kRewardedLines : kRewardedInterstitialLines;
}

const char* AdmobRewardedUnit::text(AdmobLine which) const {
    return lines()[which];
}

void AdmobRewardedUnit::Start() {
    const auto& s = env_.settings;
    const bool video = kind_ == Kind::Video;
    // The unit id has to be chosen before the first Request, which passes it to the load.
    switch (env_.market) {
        case core_state::CurrentMarketEnum::Google:
            unit_ = video ? s.rewardedGoogle : s.rewardedInterstitialGoogle;
            break;
        case core_state::CurrentMarketEnum::Bazaar:
            unit_ = video ? s.rewardedBazaar : s.rewardedInterstitialBazaar;
            break;
        default:
            unit_ = video ? s.rewardedOther : s.rewardedInterstitialOther;
            break;
    }
    if (video) {
        env_.engine.tasks().after(env_.lifetime, kStartDelaySeconds, [this] { Request(); });
    } else {
        Request();
    }
}

void AdmobRewardedUnit::Request() {
    // Raised before the load, so the answer sees a count that includes its own attempt.
    ++counter();
    // The held ad is given up before the new one is asked for, so Ready turns false here and stays
    // so until a load succeeds.
    if (ad_ != 0) env_.admob.destroy(ad_);
    ad_ = 0;
    env_.engine.log().info(text(LoadStarts));
    AdRequest request;
    if (kind_ == Kind::Interstitial) request.keywords.emplace_back(kRewardedInterstitialKeyword);
    env_.admob.load(kind_ == Kind::Video ? AdFormat::Rewarded : AdFormat::RewardedInterstitial,
                    unit_, request, guarded(env_, [this](const AdLoadAnswer& answer) {
                        if (answer.ad != 0 && answer.error.empty()) {
                            env_.engine.log().info(text(Loaded) + answer.response);
                            ad_ = answer.ad;
                            counter() = 0;
                            return;
                        }
                        auto& tasks = env_.engine.tasks();
                        // If kLoadsBeforeRest were 3, the first and second failures would each
                        // lead to a quick retry and the third to the rest. A retry still pending
                        // is stopped first, so two failed answers do not leave two timers.
                        if (counter() < kLoadsBeforeRest) {
                            tasks.stop(retry_);
                            retry_ =
                                tasks.after(env_.lifetime, kRetrySeconds, [this] { Request(); });
                        } else if (!tasks.running(rest_)) {
                            // After the rest the unit loads again: a start without a
                            // connection must not leave it empty for the whole run.
                            rest_ = tasks.after(env_.lifetime, kRestSeconds, [this] {
                                // Without the reset the next failure would go straight into
                                // another rest instead of the quick retries.
                                counter() = 0;
                                Request();
                            });
                        }
                    }));
}

bool AdmobRewardedUnit::Ready() const {
    // The id is tested first, so canShow is not asked about 0. Holding an id is not enough, as the
    // network may no longer be able to show that ad.
    return ad_ != 0 && env_.admob.canShow(ad_);
}

void AdmobRewardedUnit::Show() {
    if (kind_ == Kind::Interstitial) {
        if (Ready()) present();
        return;
    }
    if (!env_.contexts.core.isInternetAvailable()) {
        env_.contexts.core.isNoInternet(true);
        return;
    }
    // Being asked for an ad starts the count over, even when none is ready, so the next failed
    // load gets a quick retry again.
    counter() = 0;
    if (!Ready()) {
        if (standIn_ != nullptr && standIn_->Ready()) {
            standIn_->Show();
        } else {
            showNoAdToast(env_);
        }
        return;
    }
    present();
}

void AdmobRewardedUnit::present() {
    // The reward is taken when the ad pays; closed before then, the ad spends
    // the reward of the request it was shown for.
    const auto request = env_.facade.rewardRequest();
    // Shared, because the closed and rewarded handlers both need it after this method has
    // returned.
    auto earned = std::make_shared<bool>(false);
    AdShowEvents events;
    events.opened = guarded(env_, [this] { env_.engine.log().info(text(Opened)); });
    logSeen(env_, events, lines());
    events.closed = guarded(env_, [this, request, earned] {
        env_.engine.log().info(text(Closed));
        // The payout is delayed, so the ad can close while the action is still waiting in the
        // facade. Since earned is set at once, such a close leaves the action for payout.
        if (!*earned) env_.facade.DropRewardAction(request);
        Request();
    });
    events.failed = guarded(env_, [this](const std::string& error) {
        env_.engine.log().error(text(FailedToOpen) + error);
        tellUnpaid(env_);
        // The ad is spent: load another rather than keep it.
        Request();
    });
    events.rewarded = guarded(env_, [this, earned] {
        *earned = true;
        env_.engine.tasks().after(env_.lifetime, kPayoutDelaySeconds, [this] { payout(); });
    });
    env_.admob.show(ad_, std::move(events));
}

void AdmobRewardedUnit::payout() {
    // The action may be empty and is tested before the call; the video counts as watched either
    // way.
    if (Reward reward = env_.facade.TakeRewardAction()) reward();
    countVideoWatched(env_);
    counter() = 0;
    Request();
}

void AdmobInterstitial::Request() {
    // A failed answer calls Request again at once, and this test ends that chain. With
    // IterationTimes at 2 the counts 0, 1 and 2 load; the third failure makes it 3 and the method
    // returns.
    if (env_.facade.Manager().IterationTimes < currentTries_) return;
    if (ad_ != 0) env_.admob.destroy(ad_);
    ad_ = 0;
    env_.engine.log().info(kInterstitialLines[LoadStarts]);
    env_.admob.load(AdFormat::Interstitial, env_.settings.interstitial, {},
                    guarded(env_, [this](const AdLoadAnswer& answer) {
                        if (answer.ad == 0 || !answer.error.empty()) {
                            ++currentTries_;
                            Request();
                            return;
                        }
                        env_.engine.log().info(kInterstitialLines[Loaded] + answer.response);
                        // A success clears the failures, so the load after this ad closes has all
                        // its tries again.
                        currentTries_ = 0;
                        ad_ = answer.ad;
                    }));
}

bool AdmobInterstitial::Ready() const {
    return ad_ != 0 && env_.admob.canShow(ad_);
}

void AdmobInterstitial::Show() {
    // Without a ready ad this call only starts a load; the ad is not shown by itself when it
    // arrives.
    if (!Ready()) {
        Request();
        return;
    }
    AdShowEvents events;
    events.opened = guarded(env_, [this] { env_.engine.log().info(kInterstitialLines[Opened]); });
    logSeen(env_, events, kInterstitialLines);
    events.closed = guarded(env_, [this] {
        env_.engine.log().info(kInterstitialLines[Closed]);
        Request();
    });
    events.failed = guarded(env_, [this](const std::string& error) {
        env_.engine.log().error(kInterstitialLines[FailedToOpen] + error);
    });
    env_.admob.show(ad_, std::move(events));
}

AdmobAppOpen::AdmobAppOpen(UnitEnv& env) : env_(env) {
    env_.engine.log().info("MyAdmobAppOpen");
}

void AdmobAppOpen::Start() {
    const auto& s = env_.settings;
    // Test mode takes the sample unit whatever the market is.
    if (env_.facade.IsTestMode) {
        unit_ = s.appOpenSample;
    } else {
        unit_ =
            env_.market == core_state::CurrentMarketEnum::Google ? s.appOpenGoogle : s.appOpenOther;
    }
    // Loading waits for the network's initialization answer. Neither text of the answer is read,
    // so the load starts whatever they say.
    env_.admob.initialize(
        {}, guarded(env_, [this](const std::string&, const std::string&) { LoadAppOpenAd(); }));
}

void AdmobAppOpen::LoadAppOpenAd() {
    // Raised before the test, so kLoadBudget loads go out and the next call only logs. First
    // loads, retries and reloads after a show share this budget, and a success does not refill it.
    if (++counter_ > kLoadBudget) {
        env_.engine.log().error("tried to load OpenAdd 10 times but got no luck.");
        return;
    }
    if (ad_ != 0) env_.admob.destroy(ad_);
    ad_ = 0;
    env_.engine.log().info("Loading the app open ad.");
    env_.admob.load(
        AdFormat::AppOpen, unit_, {}, guarded(env_, [this](const AdLoadAnswer& answer) {
            if (answer.ad == 0 || !answer.error.empty()) {
                env_.engine.log().error("app open ad failed to load an ad with error : " +
                                        answer.error);
                // The retry follows without a delay; the budget is what stops a run of failures.
                LoadAppOpenAd();
                return;
            }
            env_.engine.log().info("App open ad loaded with response : " + answer.response);
            ad_ = answer.ad;
        }));
}

bool AdmobAppOpen::IsAdAvailable() const {
    return ad_ != 0 && env_.admob.canShow(ad_);
}

void AdmobAppOpen::ShowAppOpenAd() {
    env_.engine.log().info("showing open ad");
    env_.engine.tasks().after(env_.lifetime, kShowDelaySeconds, [this] {
        // Asked after the delay, so an ad that finishes loading during the wait can still be
        // shown.
        if (!IsAdAvailable()) {
            // Refilled before the load, because a spent budget would refuse it.
            counter_ = 0;
            env_.engine.log().error("App open ad is not ready yet.");
            LoadAppOpenAd();
            return;
        }
        env_.engine.log().info("Showing app open ad.");
        AdShowEvents events;
        // A closed ad and one that failed to show are both used up, so either way the next is
        // loaded.
        events.closed = guarded(env_, [this] { LoadAppOpenAd(); });
        events.failed = guarded(env_, [this](const std::string&) { LoadAppOpenAd(); });
        env_.admob.show(ad_, std::move(events));
    });
}

}  // namespace velmora::ads

/*
 * Loads and shows the second network's rewarded and interstitial ads, one class serving both
 * kinds. Start initialises the network, and its success callback sends the first requests. A good
 * load stores the response id and raises the ready flag; Show lowers the flag, spends the id, and
 * its event callbacks request the next ad. The reward itself lives in the facade, where the payout
 * takes it and an early close drops it.
 */
#include "ads/units/tapsell_units.h"

#include <memory>

#include "ads/ad_handler_service.h"
#include "core_state/core_components.h"
#include "core_state/core_context.h"
#include "model/contexts.h"
#include "model/meta_components.h"
#include "platform/engine/engine.h"

namespace velmora::ads {

const std::string& TapsellPlusUnit::zoneId() const {
    return kind_ == Kind::Rewarded ? env_.settings.tapsellRewardedZone
                                   : env_.settings.tapsellInterstitialZone;
}

void TapsellPlusUnit::RequestBanner() {
    const bool rewarded = kind_ == Kind::Rewarded;
    if (!rewarded) env_.engine.log().info("Tapsell Interstitial trying to request");
    // With IterationTimes at 2, loads run at 0, 1 and 2 failures and the third failure ends the
    // chain. Only a successful load sets the count back to 0, so until then later requests stop
    // here too.
    if (env_.facade.Manager().IterationTimes < currentTries_) return;
    env_.tapsell.load(
        rewarded ? AdFormat::Rewarded : AdFormat::Interstitial, zoneId(), {},
        guarded(env_, [this, rewarded](const AdLoadAnswer& answer) {
            if (answer.ad != 0 && answer.error.empty()) {
                currentTries_ = 0;
                env_.engine.log().info(rewarded ? "Tapsell vid successfully loaded"
                                                : "Tapsell Interstitial successfully loaded");
                responseId_ = answer.ad;
                ready_ = true;
                return;
            }
            ++currentTries_;
            env_.engine.log().info(
                std::string(rewarded ? "Tapsell vid failed: " : "Tapsell Interstitial failed: ") +
                answer.error);
            ready_ = false;
            RequestBanner();
        }));
}

void TapsellPlusUnit::Show(bool quitsOnClose) {
    const bool rewarded = kind_ == Kind::Rewarded;
    // The response id is spent by this showing: no later chain may pick it again.
    ready_ = false;
    // Read before the ad opens, so that the close names the reward request current at this showing
    // and not one made since.
    const auto request = env_.facade.rewardRequest();
    // Shared by the reward and close callbacks, which run after Show has returned.
    auto earned = std::make_shared<bool>(false);
    const std::string zone = zoneId();
    AdShowEvents events;
    events.opened = guarded(env_, [this, zone] { env_.engine.log().info("onOpenAd " + zone); });
    events.failed = guarded(env_, [this, rewarded](const std::string& error) {
        env_.engine.log().info("onError " + error);
        if (rewarded) tellUnpaid(env_);
        RequestBanner();  // the spent response is gone: load another
    });
    if (rewarded) {
        events.rewarded = guarded(env_, [this, zone, earned] {
            *earned = true;
            env_.engine.log().info("onReward " + zone);
            // Taking the action removes it from the facade, so it cannot be paid again; with none
            // stored, the video is still counted as watched.
            if (Reward reward = env_.facade.TakeRewardAction()) reward();
            countVideoWatched(env_);
            env_.facade.TapsellVideoAdRequestCounter = 0;
            RequestBanner();
        });
    }
    events.closed = guarded(env_, [this, zone, quitsOnClose, rewarded, request, earned] {
        env_.engine.log().info("onCloseAd " + zone);
        // Closed without a payout: the waiting reward is dropped, so a later ad cannot pay it.
        if (rewarded && !*earned) env_.facade.DropRewardAction(request);
        RequestBanner();
        // quitApp may be unset, and calling an empty std::function throws.
        if (quitsOnClose && env_.quitApp) env_.quitApp();
    });
    env_.tapsell.show(responseId_, std::move(events));
}

void DorranTapsellPlusManager::Start() {
    env_.tapsell.initialize(
        env_.settings.tapsellKey,
        guarded(env_, [this](const std::string& error, const std::string& network) {
            if (!error.empty()) {
                env_.engine.log().info(error);
                return;
            }
            Interstitial.RequestBanner();
            Rewarded.RequestBanner();
            env_.engine.log().info(network + " Initialized Successfully.");
        }));
}

}  // namespace velmora::ads

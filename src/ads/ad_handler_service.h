#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "ads/units/admob_units.h"
#include "ads/units/banner_units.h"
#include "ads/units/tapsell_units.h"
#include "ads/units/unit_env.h"
#include "model/services/ad_handler_service.h"

namespace velmora::ads {

// Holds the three full-screen units of the first network and what the chains
// ask of them.
class AdmobManager {
  public:
    explicit AdmobManager(UnitEnv& env)
        : Interstitial(env),
          RewardedInterstitial(env, AdmobRewardedUnit::Kind::Interstitial),
          RewardedVideo(env, AdmobRewardedUnit::Kind::Video) {
        RewardedVideo.setStandIn(&RewardedInterstitial);
    }
    // Each unit loads once when the manager starts.
    void Start();
    bool RewardedVideoReady() const { return RewardedVideo.Ready(); }
    bool RewardedInterstitialReady() const { return RewardedInterstitial.Ready(); }
    bool InterstitialReady() const { return Interstitial.Ready(); }

    AdmobInterstitial Interstitial;
    AdmobRewardedUnit RewardedInterstitial;
    AdmobRewardedUnit RewardedVideo;
};

// The network manager: the fixed order in which both chains try the units.
class DorranAdvertisementManager {
  public:
    static constexpr int kDefaultIterationTimes = 10;

    DorranAdvertisementManager(UnitEnv& env, int iterationTimes);
    void Start();
    // The rewarded chain; false when no unit had an ad to show.
    bool ShowVideoAd();
    // The full-screen chain; `quitsOnClose` makes a closed second-network ad quit.
    void ShowInterstitialAd(bool quitsOnClose = false);
    bool VideoReady() const;
    bool InterstitialReady() const;

    int IterationTimes = kDefaultIterationTimes;
    AdmobManager Admob;
    AdmobAppOpen AppOpen;
    AdmobBanner Banner;
    DorranTapsellPlusManager Tapsell;

  private:
    UnitEnv& env_;
};

// The facade through which every ad is asked for.
class AdHandlerService final : public model::IAdHandlerService {
  public:
    struct Options {
        int iterationTimes = DorranAdvertisementManager::kDefaultIterationTimes;
        bool isTestMode = false;
    };
    AdHandlerService(engine::Engine& engine, model::Contexts& contexts, AdNetwork& admob,
                     AdNetwork& tapsell, const engine::AdSettings& settings,
                     core_state::CurrentMarketEnum market, std::function<void()> quitApp,
                     Options options);
    AdHandlerService(const AdHandlerService&) = delete;
    AdHandlerService& operator=(const AdHandlerService&) = delete;
    ~AdHandlerService() override;

    // Every unit starts loading; run once, when the game starts.
    void Start();

    void ShowVideoAd(std::function<void()> rewardAction);
    void ShowBannerAd(float delay) override { ShowBannerAd(delay, false); }
    void ShowBannerAd(float delay, bool quitsOnClose);
    void ShowStartingAd() override;
    void ShowCardBackVideo() override;
    void ShowObtainedAvatarsVideo() override;
    void ShowAbandonVideo() override;

    // The stored reward, taken by the ad that pays it: an action is paid once.
    // It is read at the payout, not at the show, so a rewarded request made
    // while an ad is on screen replaces the earlier action before it is paid.
    Reward TakeRewardAction();
    bool hasRewardAction() const { return static_cast<bool>(RewardAction); }
    // Which rewarded request stored the action now held; every request counts.
    std::uint64_t rewardRequest() const { return rewardRequests_; }
    // An ad closed before its end spends the reward it was shown for, unless a
    // newer request has stored one since.
    void DropRewardAction(std::uint64_t request);

    bool HasPlayedStartingBanner = false;
    bool IsTestMode = false;
    int AdmobVideoAdRequestCounter = 0;
    int AdmobRewardedInterestitialAdRequestCounter = 0;
    int TapsellVideoAdRequestCounter = 0;

    DorranAdvertisementManager& Manager() { return *manager_; }
    UnitEnv& unitEnv() { return env_; }
    model::Contexts& contexts() { return env_.contexts; }

  private:
    std::function<void()> RewardAction;
    std::uint64_t rewardRequests_ = 0;
    engine::Lifetime lifetime_;
    UnitEnv env_;
    std::unique_ptr<DorranAdvertisementManager> manager_;
};

}  // namespace velmora::ads

#pragma once

#include <string>

#include "ads/units/admob_lines.h"
#include "ads/units/unit_env.h"
#include "platform/engine/scheduler.h"

namespace velmora::ads {

// One rewarded unit of the first network: the rewarded video or the rewarded
// interstitial. It loads at start, retries a failed load every 5 s up to six
// loads, then rests 60 s and starts again; it loads anew after every close,
// payout or failed open. A payout takes the facade's stored reward, so it is
// paid once; an ad closed early spends it, one failing to open leaves it stored.
class AdmobRewardedUnit {
  public:
    enum class Kind { Video, Interstitial };
    static constexpr int kLoadsBeforeRest = 6;
    static constexpr float kRetrySeconds = 5.0F;
    static constexpr float kRestSeconds = 60.0F;
    static constexpr float kStartDelaySeconds = 2.0F;  // the video unit only
    static constexpr float kPayoutDelaySeconds = 1.0F;

    AdmobRewardedUnit(UnitEnv& env, Kind kind) : env_(env), kind_(kind) {}
    // The rewarded interstitial, which the video unit shows when it has none.
    void setStandIn(AdmobRewardedUnit* standIn) { standIn_ = standIn; }

    void Start();
    void Request();
    bool Ready() const;
    void Show();

    const std::string& adUnitId() const { return unit_; }

  private:
    int& counter() const;
    const AdmobLines& lines() const;
    const char* text(AdmobLine which) const;
    void present();
    void payout();

    UnitEnv& env_;
    Kind kind_;
    AdmobRewardedUnit* standIn_ = nullptr;
    AdId ad_ = 0;
    std::string unit_;
    engine::TaskId retry_ = 0;
    engine::TaskId rest_ = 0;
};

// The interstitial: failed loads retry at once, up to IterationTimes + 1 loads.
class AdmobInterstitial {
  public:
    explicit AdmobInterstitial(UnitEnv& env) : env_(env) {}
    void Request();
    bool Ready() const;
    void Show();
    int currentTries() const { return currentTries_; }

  private:
    UnitEnv& env_;
    AdId ad_ = 0;
    int currentTries_ = 0;
};

// The app-open ad: at most nine loads a run, unless a show finds it gone.
class AdmobAppOpen {
  public:
    static constexpr int kLoadBudget = 9;
    static constexpr float kShowDelaySeconds = 0.2F;

    explicit AdmobAppOpen(UnitEnv& env);
    void Start();
    void LoadAppOpenAd();
    bool IsAdAvailable() const;
    void ShowAppOpenAd();
    int counter() const { return counter_; }

  private:
    UnitEnv& env_;
    AdId ad_ = 0;
    std::string unit_;
    int counter_ = 0;
};

}  // namespace velmora::ads

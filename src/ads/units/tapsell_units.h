#pragma once

#include <string>

#include "ads/units/unit_env.h"

namespace velmora::ads {

// A unit of the second network: it keeps the response id of one loaded ad and
// a ready flag. Failed requests retry at once, up to IterationTimes + 1.
class TapsellPlusUnit {
  public:
    enum class Kind { Rewarded, Interstitial };

    TapsellPlusUnit(UnitEnv& env, Kind kind) : env_(env), kind_(kind) {}
    void RequestBanner();
    bool Ready() const { return ready_; }
    // The rewarded unit pays the facade's stored reward when its ad pays;
    // `quitsOnClose` quits the app when the interstitial closes.
    void Show(bool quitsOnClose = false);

    const std::string& zoneId() const;
    int currentTries() const { return currentTries_; }

  private:
    UnitEnv& env_;
    Kind kind_;
    AdId responseId_ = 0;
    bool ready_ = false;
    int currentTries_ = 0;
};

class DorranTapsellPlusManager {
  public:
    explicit DorranTapsellPlusManager(UnitEnv& env)
        : Interstitial(env, TapsellPlusUnit::Kind::Interstitial),
          Rewarded(env, TapsellPlusUnit::Kind::Rewarded),
          env_(env) {}
    // Initialises the network with the app key; each success asks both units to load.
    void Start();
    bool RewardedVideoReady() const { return Rewarded.Ready(); }
    bool InterstitialReady() const { return Interstitial.Ready(); }

    TapsellPlusUnit Interstitial;
    TapsellPlusUnit Rewarded;

  private:
    UnitEnv& env_;
};

}  // namespace velmora::ads

#pragma once

#include <string>

#include "ads/units/unit_env.h"

namespace velmora::ads {

// The banner unit of the build.
class AdmobBanner {
  public:
    explicit AdmobBanner(UnitEnv& env) : env_(env) {}
    void Start();
    bool Test = false;
    std::string AdUnit;

  private:
    UnitEnv& env_;
};

enum class PanelBannerSize { Banner, FullWidth, MediumRectangle, SmartBanner };

// The banner a panel shows while it is open: at most nine reloads after
// failures over the whole run.
class PanelBanner {
  public:
    static constexpr int kReloadBudget = 9;

    PanelBanner(UnitEnv& env, const AdmobBanner& unit, std::string panelName)
        : env_(env), unit_(unit), name_(std::move(panelName)) {}
    PanelBanner(const PanelBanner&) = delete;
    PanelBanner& operator=(const PanelBanner&) = delete;
    ~PanelBanner();

    void LoadAd();
    void DestroyBannerView();
    AdId view() const { return view_; }
    int counter() const { return counter_; }

    PanelBannerSize Size = PanelBannerSize::SmartBanner;
    BannerPosition Pos = BannerPosition::Bottom;

  private:
    void CreateBannerView();

    UnitEnv& env_;
    const AdmobBanner& unit_;
    std::string name_;
    AdId view_ = 0;
    int counter_ = 0;
    engine::Lifetime lifetime_;  // answers for a banner of a gone panel are dropped
};

}  // namespace velmora::ads

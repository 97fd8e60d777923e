#pragma once

#include <string>

#include "ads/promotion/banner_module.h"

namespace velmora::ads {

// The banner module's demonstration, for a scene with three test buttons: each
// button requests a banner with test links, and a banner that comes ready is
// shown at once. Its values stand for what such a scene would set.
class DemoSelfPromoteBanner {
  public:
    static constexpr const char* kProductName = "TestStandardBanner";

    explicit DemoSelfPromoteBanner(BannerManager& manager) : manager_(manager) {}

    // Hangs the demo on both records: a banner that comes ready is shown.
    void Start();

    void RequestAndShowDemoInterstitialBanner();
    void RequestAndShowPreSetDemoStandardBanner();
    void RequestAndShowCustomDemoStandardBanner();

    bool StandardBannerHasCloseButton = true;
    StandardBannerPos DemoStandardBannerPosition = StandardBannerPos::Bottom;
    StandardBannerSize DemoStandardBannerSize = StandardBannerSize::Medium;
    BannerVector DemoStandardBannerCustomPos{0.0F, -600.0F};
    BannerVector DemoStandardBannerCustomSize{960.0F, 240.0F};

    // The test links: a page and two pictures on this machine.
    std::string OpeningLink = "http://127.0.0.1/";
    std::string InterstitialPictureLink = "http://127.0.0.1/interstitial.png";
    std::string StandardPictureLink = "http://127.0.0.1/standard.png";

  private:
    BannerManager& manager_;
};

}  // namespace velmora::ads

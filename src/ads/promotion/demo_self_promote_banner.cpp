/*
 * Drives a BannerManager with fixed test links. The request methods only ask for a banner; the
 * ready handlers added in Start do the showing, so Start has to run before a requested banner can
 * appear through this class.
 */
#include "ads/promotion/demo_self_promote_banner.h"

namespace velmora::ads {

// A failure, a close or a tap asks nothing more of the demo.
void DemoSelfPromoteBanner::Start() {
    // Both handlers hold this, so the demo object must outlive any ready event the manager can
    // still raise.
    manager_.interstitialBanner().OnBannerReadyAction +=
        [this] { manager_.ShowInterstitialBanner(); };
    manager_.standardBanner().OnBannerReadyAction += [this] { manager_.ShowStandardBanner(); };
}

void DemoSelfPromoteBanner::RequestAndShowDemoInterstitialBanner() {
    manager_.RequestInterstitialBanner(OpeningLink, kProductName, InterstitialPictureLink);
}

void DemoSelfPromoteBanner::RequestAndShowPreSetDemoStandardBanner() {
    manager_.RequestStandardBanner(OpeningLink, kProductName, StandardBannerHasCloseButton,
                                   DemoStandardBannerPosition, DemoStandardBannerSize,
                                   StandardPictureLink);
}

void DemoSelfPromoteBanner::RequestAndShowCustomDemoStandardBanner() {
    // The custom form passes position and size as four plain numbers instead of the two presets.
    manager_.RequestStandardBanner(OpeningLink, kProductName, StandardBannerHasCloseButton,
                                   DemoStandardBannerCustomPos.x, DemoStandardBannerCustomPos.y,
                                   DemoStandardBannerCustomSize.x, DemoStandardBannerCustomSize.y,
                                   StandardPictureLink);
}

}  // namespace velmora::ads

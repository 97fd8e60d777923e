/*
 * Picks the banner unit id for the build and runs one panel's banner from load to removal. A load
 * drops the banner still held and asks the network for another with the id that Start stored, so
 * Start has to come first. A failure returns through the load callback, which forgets the view id
 * and loads again while the budget lasts.
 */
#include "ads/units/banner_units.h"

#include "platform/engine/engine.h"

namespace velmora::ads {

void AdmobBanner::Start() {
    const auto& s = env_.settings;
    if (Test) {
        AdUnit = s.bannerSample;
    } else {
        AdUnit =
            env_.market == core_state::CurrentMarketEnum::Bazaar ? s.bannerBazaar : s.bannerOther;
    }
}

PanelBanner::~PanelBanner() {
    if (view_ != 0) env_.admob.destroyBanner(view_);
}

void PanelBanner::LoadAd() {
    env_.engine.log().info("ShowBanner: " + name_);
    if (view_ != 0) DestroyBannerView();
    CreateBannerView();
}

void PanelBanner::CreateBannerView() {
    env_.engine.log().info("Creating banner view");
    if (view_ != 0) DestroyBannerView();
    BannerSize size = BannerSize::SmartBanner;
    if (Size == PanelBannerSize::Banner) size = BannerSize::Standard;
    if (Size == PanelBannerSize::MediumRectangle) size = BannerSize::MediumRectangle;
    env_.engine.log().info("Loading banner ad.");
    view_ = env_.admob.loadBanner(
        unit_.AdUnit, size, Pos,
        [this, watch = lifetime_.watch(), owner = env_.lifetime.watch()](const std::string& error) {
            // The callback can outlive the panel or the owner of the units, so both are checked
            // before a member is touched; an empty error means the banner loaded.
            if (!watch.alive() || !owner.alive() || error.empty()) return;
            env_.engine.log().info("BannerViewOnOnAdFailedToLoad: " + error);
            view_ = 0;
            // Neither a good load nor a new opening resets the count: failures 1 to 9 load again,
            // and the tenth gives 10 > 9 and stops.
            if (++counter_ > kReloadBudget) {
                env_.engine.log().error("NOT loading again: " + std::to_string(counter_));
                return;
            }
            env_.engine.log().info("loading again: " + std::to_string(counter_));
            LoadAd();
        });
}

void PanelBanner::DestroyBannerView() {
    env_.engine.log().info("DestroyBanner: " + name_);
    if (view_ == 0) return;
    env_.engine.log().info("Destroying banner view.");
    env_.admob.destroyBanner(view_);
    view_ = 0;
}

}  // namespace velmora::ads

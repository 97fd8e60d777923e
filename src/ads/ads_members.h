#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/ad_handler_service.h"
#include "ads/network/house_ad_network.h"
#include "ads/promotion/banner_module.h"
#include "ads/promotion/cross_promotion.h"
#include "ads/promotion/self_promotion_service.h"
#include "model/all_feature.h"

namespace velmora::ads {

// What the ads reach besides the world: the engine, the ad settings and the
// store of the build, and the calls into the app around them (quitting, opening
// a page, fetching a picture, the install check, sending the user data), each
// empty until the app wires it.
struct AdsEnv {
    AdsEnv(engine::Engine& engineOfApp, model::Contexts& world, engine::AdSettings adSettings)
        : engine(engineOfApp), contexts(world), settings(std::move(adSettings)) {}

    engine::Engine& engine;
    model::Contexts& contexts;
    engine::AdSettings settings;
    core_state::CurrentMarketEnum market = core_state::CurrentMarketEnum::Google;
    bool testMode = false;
    int iterationTimes = DorranAdvertisementManager::kDefaultIterationTimes;
    std::function<void()> quitApp;
    std::function<void(const std::string&)> openUrl;
    PictureFetch fetchPicture;
    std::function<bool(const std::string&)> isInstalled;
    std::function<void()> setUserData;
};

// The ads of one phone: the house network behind both networks' units, the
// facade, the studio's banners, the banner module and the cross-promotion.
class AdServices {
  public:
    explicit AdServices(AdsEnv env);
    AdServices(const AdServices&) = delete;
    AdServices& operator=(const AdServices&) = delete;

    HouseAdNetwork& network() { return network_; }
    AdHandlerService& handler() { return handler_; }
    TarnwickSelfPromotionService& selfPromotion() { return selfPromotion_; }
    CrossPromotion& crossPromotion() { return crossPromotion_; }
    BannerManager& bannerModule() { return bannerModule_; }
    // A banner for a panel that shows one while it is open.
    std::unique_ptr<PanelBanner> panelBanner(const std::string& panelName);
    const AdsEnv& env() const { return env_; }

  private:
    AdsEnv env_;
    HouseAdNetwork network_;
    AdHandlerService handler_;
    TarnwickSelfPromotionService selfPromotion_;
    CrossPromotion crossPromotion_;
    BannerManager bannerModule_;
};

// Puts the ads' three features into their places of the feature tree.
model::AllFeature::Builders& addAdMembers(model::AllFeature::Builders& builders, AdServices& ads);

}  // namespace velmora::ads

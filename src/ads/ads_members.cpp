/*
 * Builds the ad services of the app and hooks them into the feature tree. AdServices owns the
 * network, the facade and the promotions, which share one engine and one set of contexts;
 * addAdMembers then registers builders that create the three ad features from it when the tree is
 * constructed.
 */
#include "ads/ads_members.h"

#include "ads/systems/ad_features.h"
#include "core_state/core_components.h"
#include "core_state/core_context.h"
#include "model/meta_components.h"

namespace velmora::ads {

namespace {
AdHandlerService::Options optionsOf(const AdsEnv& env) {
    return {env.iterationTimes, env.testMode};
}
}  // namespace

// The parameter is moved into env_ first, so the later members must read env_, not env. The same
// network_ is passed twice and serves both networks' units. Members are built in declaration
// order: handler_ needs network_, and selfPromotion_ needs handler_.
AdServices::AdServices(AdsEnv env)
    : env_(std::move(env)),
      network_(env_.engine,
               [&contexts = env_.contexts] { return contexts.core.isInternetAvailable(); }),
      handler_(env_.engine, env_.contexts, network_, network_, env_.settings, env_.market,
               env_.quitApp, optionsOf(env_)),
      selfPromotion_(env_.engine, env_.contexts, handler_, env_.fetchPicture, env_.openUrl),
      crossPromotion_(env_.engine, env_.contexts, env_.settings,
                      CrossPromotion::Hooks{env_.isInstalled, env_.openUrl, env_.setUserData}),
      bannerModule_(env_.engine, env_.fetchPicture, env_.openUrl) {
    startSelfPromoteService(bannerModule_, env_.engine);
}

std::unique_ptr<PanelBanner> AdServices::panelBanner(const std::string& panelName) {
    return std::make_unique<PanelBanner>(handler_.unitEnv(), handler_.Manager().Banner, panelName);
}

// The builders hold ads by reference, and so does the start system below, so ads must outlive the
// builders and the tree made from them.
model::AllFeature::Builders& addAdMembers(model::AllFeature::Builders& builders, AdServices& ads) {
    using Member = model::AllFeature::Member;
    builders
        .set(Member::AdFeature,
             [&ads](model::Contexts& contexts, model::Service&) -> ecs::SystemPtr {
                 return AdFeature(contexts, ads.handler());
             })
        .set(Member::CrossPromotionFeature,
             [&ads](model::Contexts& contexts, model::Service&) -> ecs::SystemPtr {
                 return CrossPromotionFeature(contexts, ads.env().engine);
             })
        .set(Member::TarnwickGamesNewSelfPromotionFeature,
             [&ads](model::Contexts& contexts, model::Service&) -> ecs::SystemPtr {
                 auto feature = TarnwickGamesNewSelfPromotionFeature(contexts);
                 // Added after the feature's own systems, so the service starts during the tree's
                 // initialize step, not while the tree is being built.
                 feature->add(ecs::initializeSystem("StartTarnwickSelfPromotionServiceSystem",
                                                    [&ads] { ads.selfPromotion().Start(); }));
                 return feature;
             });
    return builders;
}

}  // namespace velmora::ads

/*
 * Connects Core components to the ad services through reactive systems. A request component
 * becomes a call on the facade, and arriving title data is copied into the components for the ad
 * priorities and the studio's banners. The systems keep references to the contexts and the facade,
 * so both must outlive the features built here.
 */
#include "ads/ad_handler_service.h"
#include "ads/promotion/self_promotion_service.h"
#include "ads/systems/ad_features.h"
#include "core_state/core_components.h"
#include "core_state/core_matcher.h"
#include "model/meta_components.h"
#include "platform/ecs/reactive_builder.h"

namespace velmora::ads {

namespace {

using core_state::CoreEntity;
using core_state::CoreMatcher;

// The entity must hold title data. An absent key gives none, which a caller can tell from a key
// with an empty value.
std::optional<std::string> titleValue(CoreEntity& entity, const char* key) {
    const auto& data = entity.playfabTitleData().value;
    const auto found = data.find(key);
    if (found == data.end()) return std::nullopt;
    return found->second;
}

ecs::SystemPtr ShowBannerOnMainMenuSystem(model::Contexts& contexts) {
    return contexts.core.onAdded(CoreMatcher::OnMainMenu)
        .named("ShowBannerOnMainMenuSystem")
        .where([](CoreEntity& e) { return e.isOnMainMenu(); })
        .all([](std::span<CoreEntity* const>) {});
}

// A served request is destroyed: nothing reads it afterwards.
ecs::SystemPtr PlayVideoAdWithVideoAdComponent(model::Contexts& contexts, AdHandlerService& ads) {
    return contexts.core.onAdded(CoreMatcher::PlayVideoAd)
        .named("PlayVideoAdWithVideoAdComponent")
        .where([](CoreEntity& e) { return e.hasPlayVideoAd(); })
        .each([&ads](CoreEntity& request) {
            // The action is copied out before destroy, because the component goes with its entity.
            // The facade is called last, when nothing of the request is needed any more.
            std::function<void()> action = request.playVideoAd().RewardAction;
            request.destroy();
            ads.ShowVideoAd(std::move(action));
        });
}

// The exit's own request carries the exit: only the ad it shows may quit the
// app, and the flag is spent with it.
ecs::SystemPtr ShowCorvathBannerAdSystem(model::Contexts& contexts, AdHandlerService& ads) {
    return contexts.core.onAdded(CoreMatcher::PlayBannerAd)
        .named("ShowCorvathBannerAdSystem")
        .where([](CoreEntity& e) { return e.hasPlayBannerAd(); })
        .all([&contexts, &ads](std::span<CoreEntity* const>) {
            auto& core = contexts.core;
            // The body runs once for the whole batch and reads the component from the context, so
            // several triggers in one run lead to a single ad. The component may also have been
            // removed since it was collected, hence the test.
            if (!core.hasPlayBannerAd()) return;
            const bool exiting = core.isWatchingQuitApp();
            // Cleared before the ad is shown, so a later banner request does not carry this exit
            // with it.
            if (exiting) core.isWatchingQuitApp(false);
            ads.ShowBannerAd(static_cast<float>(core.playBannerAd().delay), exiting);
        });
}

ecs::SystemPtr CreateBannerAdPriorityWithPlayfabSystem(model::Contexts& contexts) {
    return contexts.core.onAdded(CoreMatcher::PlayfabTitleData)
        .named("CreateBannerAdPriorityWithPlayfabSystem")
        .where([](CoreEntity& e) { return e.hasPlayfabTitleData(); })
        .each([&contexts](CoreEntity& entity) {
            // A missing key stores an empty text, so the priority from earlier title data does not
            // live on.
            contexts.core.ReplaceBannerAdPriority(
                titleValue(entity, "BannerPriority").value_or(""));
        });
}

ecs::SystemPtr CreateVideoPriorityWithPlayfabDataSystem(model::Contexts& contexts) {
    return contexts.core.onAdded(CoreMatcher::PlayfabTitleData)
        .named("CreateVideoPriorityWithPlayfabDataSystem")
        .where([](CoreEntity& e) { return e.hasPlayfabTitleData(); })
        .all([&contexts](std::span<CoreEntity* const> entities) {
            // back() needs a batch with at least one entity. The last one decides, where the
            // banner priority is replaced once for each entity.
            contexts.core.ReplaceVideoAdPriority(
                titleValue(*entities.back(), "VideoPriority").value_or(""));
        });
}

// The units start loading with the game; the backend asks for the starting ad
// after the login.
ecs::SystemPtr StartAdUnitsSystem(AdHandlerService& ads) {
    // An initialize system, so ads.Start() is called from the feature's initialization and not
    // while the feature is being built.
    return ecs::initializeSystem("StartAdUnitsSystem", [&ads] { ads.Start(); });
}

}  // namespace

std::unique_ptr<ecs::Feature> AdFeature(model::Contexts& contexts, AdHandlerService& ads) {
    auto feature = std::make_unique<ecs::Feature>("AdFeature");
    feature->add(StartAdUnitsSystem(ads));
    feature->add(ShowBannerOnMainMenuSystem(contexts));
    feature->add(PlayVideoAdWithVideoAdComponent(contexts, ads));
    feature->add(ShowCorvathBannerAdSystem(contexts, ads));
    feature->add(CreateBannerAdPriorityWithPlayfabSystem(contexts));
    feature->add(CreateVideoPriorityWithPlayfabDataSystem(contexts));
    return feature;
}

std::unique_ptr<ecs::Feature> TarnwickGamesNewSelfPromotionFeature(model::Contexts& contexts) {
    auto feature = std::make_unique<ecs::Feature>("TarnwickGamesNewSelfPromotionFeature");
    feature->add(contexts.core.onAdded(CoreMatcher::PlayfabTitleData)
                     .named("CreateTarnwickSelfPromotionComponentsSystem")
                     .where([](CoreEntity& e) { return e.hasPlayfabTitleData(); })
                     .each([&contexts](CoreEntity& entity) {
                         // Parsed in one go, so the lists and the break time stored below come
                         // from the same title data.
                         const auto read =
                             readSelfPromotionTitleData(entity.playfabTitleData().value);
                         auto& core = contexts.core;
                         core.ReplaceTarnwickSelfPromotionDataList(read.pictures);
                         // Pictures and links are separate components and may differ in length;
                         // the banner service compares the sizes before it shows anything.
                         core.ReplaceTarnwickSelfPromotionApplicationsUrlList(read.links);
                         core.ReplaceTarnwickSelfPromotionBreakTimesToShow(read.breakTime);
                         // One below the break time, because the service adds one before it tests.
                         // With 3 the count starts at 2 and the first trigger is a pause. With 0
                         // it starts at -1, so the first trigger reaches 0 and pauses, and the
                         // ones after it do not. New title data starts the count over.
                         core.ReplaceTarnwickSelfPromotionCurrentCounter(read.breakTime - 1);
                     }));
    return feature;
}

}  // namespace velmora::ads

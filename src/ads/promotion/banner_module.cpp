/*
 * Turns one text from the title data into two promotion banners, a full-screen one and a strip,
 * and tracks for each whether its picture has arrived and whether it is on screen. In the feature,
 * one system copies the text into the core context and a second parses it and passes both halves
 * to BannerManager. A request fills the banner's record and starts a picture download; a
 * successful answer sets Ready, and until then a show call just logs and returns. After
 * startSelfPromoteService the strip shows itself when its picture comes, while the full-screen
 * banner waits for a show request.
 */
#include "ads/promotion/banner_module.h"

#include <charconv>

#include "ads/systems/ad_features.h"
#include "core_state/core_components.h"
#include "core_state/core_matcher.h"
#include "model/meta_components.h"
#include "platform/ecs/reactive_builder.h"
#include "platform/engine/engine.h"

namespace velmora::ads {

namespace {

using core_state::CoreEntity;
using core_state::CoreMatcher;

// Canvas units. The offset is half the height, so a strip anchored to an edge by its centre lies
// flush with that edge; change the two together.
struct Preset {
    float width, height, offset;
};
constexpr Preset kBig{1080.0F, 270.0F, 135.0F};
constexpr Preset kMedium{840.0F, 210.0F, 105.0F};
constexpr Preset kSmall{720.0F, 180.0F, 90.0F};

// Medium doubles as the fallback. Custom would also land there, but layoutOf returns before it
// asks for a preset in that case.
Preset presetOf(StandardBannerSize size) {
    if (size == StandardBannerSize::Big) return kBig;
    if (size == StandardBannerSize::Small) return kSmall;
    return kMedium;
}

// The whole text must be one number: "12.5" reads, while "12px" stops short of the end and gives
// nothing, as does a leading space or plus sign. from_chars ignores the locale, so the decimal
// mark is a point on every phone.
std::optional<float> readFloat(const std::string& text) {
    float value = 0.0F;
    const char* last = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), last, value);
    if (text.empty() || error != std::errc() || ptr != last) return std::nullopt;
    return value;
}

// Reads "120*-40" as x 120 and y -40. One bad half refuses the pair, so a caller never gets a
// half-filled vector.
std::optional<BannerVector> readPair(const std::string& text) {
    const auto parts = splitKeepingEmpty(text, '*');
    if (parts.size() != 2) return std::nullopt;
    const auto x = readFloat(parts[0]);
    const auto y = readFloat(parts[1]);
    if (!x || !y) return std::nullopt;
    return BannerVector{*x, *y};
}

// Keeps "says false" apart from "says nothing readable": the parser refuses the text in the second
// case instead of assuming a strip without a close button. "FALSE" and "False" count as false.
std::optional<bool> readBool(const std::string& text) {
    if (readStoredBool(text)) return true;
    std::string lower;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes outside ASCII can be where char is signed.
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "false") return false;
    return std::nullopt;
}

}  // namespace

// One Custom value is enough to switch both over: with Size Custom and Position Top, Top is
// ignored and the strip is placed by CustomPos, counted from the canvas centre.
StandardBannerLayout layoutOf(const DorranStandardBanner& banner) {
    if (banner.Size == StandardBannerSize::Custom || banner.Position == StandardBannerPos::Custom) {
        return {{0.5F, 0.5F}, banner.CustomPos, banner.CustomSize};
    }
    const Preset preset = presetOf(banner.Size);
    StandardBannerLayout layout;
    layout.size = {preset.width, preset.height};
    switch (banner.Position) {
        case StandardBannerPos::Top:
            layout.anchor = {0.5F, 1.0F};
            layout.position = {0.0F, -preset.offset};
            break;
        case StandardBannerPos::Middle:
            layout.anchor = {0.5F, 0.5F};
            break;
        // Bottom arrives here; Custom has already returned above. The offset is positive because
        // it lifts the strip's centre from the lower edge, where Top needs a negative one.
        default:
            layout.anchor = {0.5F, 0.0F};
            layout.position = {0.0F, preset.offset};
            break;
    }
    return layout;
}

// Flips the upward layout into downward screen coordinates, then steps from the centre to the
// corner. A Medium strip at the Bottom of a 1080 by 1920 canvas has its centre at x 540, y 1920 -
// 105 = 1815, which gives a box at 120, 1710 of 840 by 210, ending exactly at 1920.
BannerBox boxOf(const StandardBannerLayout& layout, float width, float height) {
    const float centreX = width * layout.anchor.x + layout.position.x;
    const float centreY = height * (1.0F - layout.anchor.y) - layout.position.y;
    return {centreX - layout.size.x / 2.0F, centreY - layout.size.y / 2.0F, layout.size.x,
            layout.size.y};
}

// Takes the fields as they were written, before any conversion. Fields past the eighth are left
// out, and a shorter list is joined as far as it goes: "a" and "b" give "a ------ b".
std::string customStripLogLine(const std::vector<std::string>& fields) {
    constexpr std::size_t kStripFields = 8;
    std::string line;
    for (std::size_t i = 0; i < kStripFields && i < fields.size(); ++i) {
        if (i > 0) line += " ------ ";
        line += fields[i];
    }
    return line;
}

// The form is "link^product^picture#link^product^close^position^size^picture", with two more
// fields, "x*y" for the place and "x*y" for the size, when the strip is laid out by hand. Surplus
// parts and fields are ignored. It is all or nothing: an unreadable strip also holds back the
// full-screen banner.
std::optional<SelfPromotionModuleData> parseSelfPromotionData(const std::string& text) {
    const auto parts = splitKeepingEmpty(text, '#');
    if (parts.size() < 2) return std::nullopt;
    const auto first = splitKeepingEmpty(parts[0], '^');
    const auto second = splitKeepingEmpty(parts[1], '^');
    if (first.size() < 3 || second.size() < 6) return std::nullopt;
    SelfPromotionModuleData data;
    data.interstitialLink = first[0];
    data.interstitialProduct = first[1];
    data.interstitialPicture = first[2];
    data.standardLink = second[0];
    data.standardProduct = second[1];
    const auto close = readBool(second[2]);
    if (!close) return std::nullopt;
    data.closeButton = *close;
    const std::string& position = second[3];
    // Names match by exact case, and anything else means Custom. So "top" is not Top: it makes the
    // two hand-layout fields compulsory, and a text without them is refused below.
    data.position = position == "Top"      ? StandardBannerPos::Top
                    : position == "Middle" ? StandardBannerPos::Middle
                    : position == "Bottom" ? StandardBannerPos::Bottom
                                           : StandardBannerPos::Custom;
    const std::string& size = second[4];
    data.size = size == "Big"      ? StandardBannerSize::Big
                : size == "Medium" ? StandardBannerSize::Medium
                : size == "Small"  ? StandardBannerSize::Small
                                   : StandardBannerSize::Custom;
    data.standardPicture = second[5];
    data.standardFields = second;
    // Either Custom demands both pairs, since layoutOf then uses position and size together. With
    // named values the pairs are not even read, so rubbish there does no harm.
    if (data.position == StandardBannerPos::Custom || data.size == StandardBannerSize::Custom) {
        if (second.size() < 8) return std::nullopt;
        const auto pos = readPair(second[6]);
        const auto box = readPair(second[7]);
        if (!pos || !box) return std::nullopt;
        data.customPos = *pos;
        data.customSize = *box;
    }
    return data;
}

BannerManager::BannerManager(engine::Engine& engine, PictureFetch fetch,
                             std::function<void(const std::string&)> openUrl)
    : engine_(engine), fetch_(std::move(fetch)), openUrl_(std::move(openUrl)) {}

// Shared by both banners, each with its own counter, so a new strip request does not cancel a
// full-screen download. The number is taken before the fetch starts, so an answer that comes
// inside the call matches too. If requests 1 and 2 are both out, answer 1 finds the counter at 2
// and is ignored.
template <class Record>
void BannerManager::requestTexture(Record& record, int& pending) {
    // A new request replaces the one pending: its answer is dropped.
    const int request = ++pending;
    // Without a fetch function neither the ready nor the failed action fires, and the banner stays
    // not ready.
    if (!fetch_) return;
    fetch_(record.TextureLink, [this, &record, &pending, request, watch = lifetime_.watch()](
                                   const std::optional<std::string>& picture) {
        // The lifetime test must come first: record and pending are members of the manager, so
        // once it is gone even comparing the counter would read freed memory.
        if (!watch.alive() || request != pending) return;
        if (!picture) {
            record.Ready = false;
            engine_.log().info("banner failed to load");
            record.OnBannerFailedAction.invoke();
            return;
        }
        // The record is complete before anyone is told. Listeners to changed_ run ahead of the
        // ready action, whose handler may show the strip and so raise changed_ a second time.
        record.Texture = picture;
        record.Ready = true;
        engine_.log().info("banner loaded successfully");
        changed_.invoke();
        record.OnBannerReadyAction.invoke();
    });
}

// An empty texture link or package name keeps the value of the previous request, so a call without
// a picture link downloads the last picture again. Ready drops at once, but a banner already on
// screen is not hidden.
void BannerManager::RequestInterstitialBanner(const std::string& link,
                                              const std::string& productName,
                                              const std::string& textureLink,
                                              const std::string& packageName) {
    engine_.log().info("Interstitial banner requested");
    interstitial_.OpeningLink = link;
    interstitial_.Ready = false;
    interstitial_.ProductName = productName;
    if (!packageName.empty()) interstitial_.PromotingAppsPackageName = packageName;
    if (!textureLink.empty()) interstitial_.TextureLink = textureLink;
    requestTexture(interstitial_, interstitialPending_);
}

void BannerManager::RequestStandardBanner(const std::string& link, const std::string& productName,
                                          bool closeButton, StandardBannerPos position,
                                          StandardBannerSize size, const std::string& textureLink,
                                          const std::string& packageName) {
    engine_.log().info("Standard banner requested");
    standard_.OpeningLink = link;
    standard_.Ready = false;
    standard_.ProductName = productName;
    standard_.Position = position;
    standard_.Size = size;
    standard_.HasCloseButton = closeButton;
    if (!packageName.empty()) standard_.PromotingAppsPackageName = packageName;
    if (!textureLink.empty()) standard_.TextureLink = textureLink;
    requestTexture(standard_, standardPending_);
}

void BannerManager::RequestStandardBanner(const std::string& link, const std::string& productName,
                                          bool closeButton, float customPositionX,
                                          float customPositionY, float customSizeX,
                                          float customSizeY, const std::string& textureLink,
                                          const std::string& packageName) {
    // Stored before the call below, because the picture may arrive during it and the strip can
    // then be laid out straight away.
    standard_.CustomPos = {customPositionX, customPositionY};
    standard_.CustomSize = {customSizeX, customSizeY};
    RequestStandardBanner(link, productName, closeButton, StandardBannerPos::Custom,
                          StandardBannerSize::Custom, textureLink, packageName);
}

void BannerManager::ShowInterstitialBanner() {
    if (!interstitial_.Ready) {
        engine_.log().info("interstitial banner ain't ready");
        return;
    }
    interstitialShown_ = true;
    changed_.invoke();
    engine_.log().info("banner shown");
    interstitial_.OnBannerShownAction.invoke();
}

void BannerManager::ShowStandardBanner() {
    if (!standard_.Ready) {
        engine_.log().info("standard banner ain't ready");
        return;
    }
    standardShown_ = true;
    changed_.invoke();
}

// Worked out afresh from the record on each call, so the position and size of a new request apply
// immediately, even to a strip that is already up.
std::optional<StandardBannerLayout> BannerManager::standardLayout() const {
    if (!standardShown_) return std::nullopt;
    return layoutOf(standard_);
}

// The click is reported even when there is no function to open the link, and the banner stays up
// until it is closed.
void BannerManager::clickInterstitial() {
    if (openUrl_) openUrl_(interstitial_.OpeningLink);
    interstitial_.OnBannerClickedAction.invoke();
}

// Ready is left as it is, so the same banner can be shown again without another download.
void BannerManager::closeInterstitial() {
    interstitialShown_ = false;
    changed_.invoke();
    engine_.log().info("banner closed");
    interstitial_.OnBannerClosedAction.invoke();
}

void BannerManager::clickStandard() {
    if (openUrl_) openUrl_(standard_.OpeningLink);
    standard_.OnBannerClickedAction.invoke();
}

void BannerManager::closeStandard() {
    if (!standard_.HasCloseButton) return;  // a strip without a close button stays
    standardShown_ = false;
    changed_.invoke();
    engine_.log().info("banner closed");
    standard_.OnBannerClosedAction.invoke();
}

// Call it once, before the first request: a picture that arrives earlier finds no handler, and the
// strip does not appear by itself. The handlers live in the manager's own records and refer to the
// engine's analytics, which must outlive them. Product names are read when the event happens, so a
// later request is logged under its own name.
void startSelfPromoteService(BannerManager& manager, engine::Engine& engine) {
    auto& interstitial = manager.interstitialBanner();
    auto& standard = manager.standardBanner();
    auto& analytics = engine.analytics();
    interstitial.OnBannerClickedAction += [&analytics, &interstitial] {
        analytics.logEvent("InterstitialBannerClicked: " + interstitial.ProductName);
    };
    interstitial.OnBannerShownAction += [&analytics, &interstitial] {
        analytics.logEvent("InterstitialBannerShown: " + interstitial.ProductName);
    };
    standard.OnBannerClickedAction += [&analytics, &standard] {
        analytics.logEvent("StandardBannerClicked: " + standard.ProductName);
    };
    standard.OnBannerReadyAction += [&manager] { manager.ShowStandardBanner(); };
}

// The systems hold references to the core context, the manager and the engine, so all three must
// outlive the feature.
std::unique_ptr<ecs::Feature> SelfPromotionModuleFeature(model::Contexts& contexts,
                                                         BannerManager& manager,
                                                         engine::Engine& engine) {
    auto& core = contexts.core;
    auto feature = std::make_unique<ecs::Feature>("SelfPromotionModuleFeature");
    feature->add(core.onAdded(CoreMatcher::PlayfabTitleData)
                     .named("CreateSelfPromotionDataSystem")
                     .where([](CoreEntity& e) { return e.hasPlayfabTitleData(); })
                     .each([&core](CoreEntity& entity) {
                         const auto& data = entity.playfabTitleData().value;
                         const auto found = data.find("SelfPromotionData");
                         // Title data without this key leaves earlier promotion data in place and
                         // requests nothing.
                         if (found != data.end()) core.ReplaceSelfPromotionData(found->second);
                     }));
    feature->add(
        core.onAdded(CoreMatcher::SelfPromotionData)
            .named("RequestSelfPromotionBannersWithSelfPromotionDataSystem")
            .where([](CoreEntity& e) { return e.hasSelfPromotionData(); })
            .each([&manager, &engine](CoreEntity& entity) {
                const auto data = parseSelfPromotionData(entity.selfPromotionData().DataString);
                if (!data) {
                    engine.log().warning("SelfPromotionData cannot be read; no banner requested");
                    return;
                }
                manager.RequestInterstitialBanner(data->interstitialLink, data->interstitialProduct,
                                                  data->interstitialPicture);
                // The same test as in the parser, so customPos and customSize are certain to have
                // been read here. The overload with four numbers marks both position and size as
                // Custom.
                if (data->position == StandardBannerPos::Custom ||
                    data->size == StandardBannerSize::Custom) {
                    engine.log().info(customStripLogLine(data->standardFields));
                    manager.RequestStandardBanner(data->standardLink, data->standardProduct,
                                                  data->closeButton, data->customPos.x,
                                                  data->customPos.y, data->customSize.x,
                                                  data->customSize.y, data->standardPicture);
                } else {
                    manager.RequestStandardBanner(data->standardLink, data->standardProduct,
                                                  data->closeButton, data->position, data->size,
                                                  data->standardPicture);
                }
            }));
    feature->add(core.onAdded(CoreMatcher::ShowSelfPromotionStandardBanner)
                     .named("ShowStandardBannerSystem")
                     .where([](CoreEntity& e) { return e.isShowSelfPromotionStandardBanner(); })
                     .each([&manager](CoreEntity& request) {
                         manager.ShowStandardBanner();
                         // The request is used up whether or not the banner was ready. One that
                         // came too early is not retried; a new one must be made.
                         request.destroy();
                     }));
    feature->add(core.onAdded(CoreMatcher::ShowSelfPromotionInterstitialBanner)
                     .named("ShowInterstitialBannerSystem")
                     .where([](CoreEntity& e) { return e.isShowSelfPromotionInterstitialBanner(); })
                     .each([&manager](CoreEntity& request) {
                         manager.ShowInterstitialBanner();
                         request.destroy();
                     }));
    return feature;
}

}  // namespace velmora::ads

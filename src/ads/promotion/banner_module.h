#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/promotion/self_promotion_service.h"
#include "model/contexts.h"
#include "model/multicast_action.h"
#include "platform/ecs/systems.h"

namespace velmora::ads {

// The promotion banner module: a full-screen and a strip banner of the
// studio's own, from pictures on the web. Nothing in the game drives it yet:
// its feature is not among the members run every frame.
enum class StandardBannerSize { Big, Medium, Small, Custom };
enum class StandardBannerPos { Bottom, Top, Middle, Custom };

struct BannerVector {
    float x = 0.0F;
    float y = 0.0F;
    bool operator==(const BannerVector&) const = default;
};

struct DorranInterstitialBanner {
    std::optional<std::string> Texture;
    std::string OpeningLink, TextureLink, PromotingAppsPackageName, ProductName;
    bool Ready = false;
    model::MulticastAction<> OnBannerReadyAction, OnBannerFailedAction, OnBannerClickedAction,
        OnBannerClosedAction, OnBannerShownAction;
};

struct DorranStandardBanner {
    std::optional<std::string> Texture;
    std::string OpeningLink, TextureLink, PromotingAppsPackageName, ProductName;
    bool Ready = false;
    bool HasCloseButton = false;
    StandardBannerSize Size = StandardBannerSize::Medium;
    StandardBannerPos Position = StandardBannerPos::Bottom;
    BannerVector CustomSize, CustomPos;
    model::MulticastAction<> OnBannerReadyAction, OnBannerFailedAction, OnBannerClickedAction,
        OnBannerClosedAction;
};

// Where a strip banner stands in the canvas: anchor (fractions of the parent),
// offset from it and size, in canvas units.
struct StandardBannerLayout {
    BannerVector anchor;
    BannerVector position;
    BannerVector size;
    bool operator==(const StandardBannerLayout&) const = default;
};
StandardBannerLayout layoutOf(const DorranStandardBanner& banner);

// The strip's box in a canvas of `width` by `height`, from its top left corner
// and downward: the layout's anchor and offset count upward from the bottom.
struct BannerBox {
    float x = 0.0F, y = 0.0F, width = 0.0F, height = 0.0F;
    bool operator==(const BannerBox&) const = default;
};
BannerBox boxOf(const StandardBannerLayout& layout, float width, float height);

// One "SelfPromotionData" text: the full-screen part, then the strip's.
struct SelfPromotionModuleData {
    std::string interstitialLink, interstitialProduct, interstitialPicture;
    std::string standardLink, standardProduct;
    bool closeButton = false;
    StandardBannerPos position = StandardBannerPos::Bottom;
    StandardBannerSize size = StandardBannerSize::Medium;
    std::string standardPicture;
    BannerVector customPos, customSize;
    std::vector<std::string> standardFields;  // the strip's part as written
};
// Nothing for a text with missing parts or fields, or numbers that do not read.
std::optional<SelfPromotionModuleData> parseSelfPromotionData(const std::string& text);

// The facade of the module, one per phone, with its two handlers' state: what
// is on screen and the pending picture download.
class BannerManager {
  public:
    BannerManager(engine::Engine& engine, PictureFetch fetch,
                  std::function<void(const std::string&)> openUrl);

    void RequestInterstitialBanner(const std::string& link, const std::string& productName,
                                   const std::string& textureLink,
                                   const std::string& packageName = {});
    void RequestStandardBanner(const std::string& link, const std::string& productName,
                               bool closeButton, StandardBannerPos position,
                               StandardBannerSize size, const std::string& textureLink,
                               const std::string& packageName = {});
    void RequestStandardBanner(const std::string& link, const std::string& productName,
                               bool closeButton, float customPositionX, float customPositionY,
                               float customSizeX, float customSizeY, const std::string& textureLink,
                               const std::string& packageName = {});
    void ShowInterstitialBanner();
    void ShowStandardBanner();

    // The handlers' taps.
    void clickInterstitial();
    void closeInterstitial();
    void clickStandard();
    void closeStandard();

    DorranInterstitialBanner& interstitialBanner() { return interstitial_; }
    DorranStandardBanner& standardBanner() { return standard_; }
    bool interstitialShown() const { return interstitialShown_; }
    bool standardShown() const { return standardShown_; }
    std::optional<StandardBannerLayout> standardLayout() const;
    // Raised whenever a banner is shown, hidden or gets its picture.
    model::MulticastAction<>& onChanged() { return changed_; }

  private:
    template <class Record>
    void requestTexture(Record& record, int& pending);

    engine::Engine& engine_;
    PictureFetch fetch_;
    std::function<void(const std::string&)> openUrl_;
    DorranInterstitialBanner interstitial_;
    DorranStandardBanner standard_;
    bool interstitialShown_ = false;
    bool standardShown_ = false;
    int interstitialPending_ = 0;
    int standardPending_ = 0;
    model::MulticastAction<> changed_;
    engine::Lifetime lifetime_;
};

// Reports the module's banners to analytics and shows a strip once it is ready.
void startSelfPromoteService(BannerManager& manager, engine::Engine& engine);

// The text the module logs for a strip laid out by hand: its eight fields.
std::string customStripLogLine(const std::vector<std::string>& fields);

// The module's feature: title data into requests, and the two show flags.
std::unique_ptr<ecs::Feature> SelfPromotionModuleFeature(model::Contexts& contexts,
                                                         BannerManager& manager,
                                                         engine::Engine& engine);

}  // namespace velmora::ads

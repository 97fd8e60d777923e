/*
 * Shows the studio's banners from two lists, pictures and links, in alternation with the ad
 * facade's banner ads. A new picture list starts one download per link. Each show trigger advances
 * a counter and then pauses, gives the turn to the facade or shows the next picture. The two lists
 * are matched by position, so one index selects the picture, its link and the analytics name.
 * Start has to run before either event reaches the service.
 */
#include "ads/promotion/self_promotion_service.h"

#include <charconv>

#include "core_state/core_components.h"
#include "core_state/core_context.h"
#include "model/contexts.h"
#include "model/meta_components.h"
#include "model/services/ad_handler_service.h"
#include "platform/engine/engine.h"

namespace velmora::ads {

namespace {
constexpr int kDefaultBreakTime = 3;

// Accepts the text only if the whole of it was read: "12" gives 12, while "", "3x", " 3" and a
// number too large for int give none.
std::optional<int> readInt(const std::string& text) {
    int value = 0;
    const char* last = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), last, value);
    if (text.empty() || error != std::errc() || ptr != last) return std::nullopt;
    return value;
}
}  // namespace

std::vector<std::string> splitKeepingEmpty(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        // For the last piece end is npos, so the length is larger than what remains and substr
        // clips it to the end of the text. "a||b" gives "a", "" and "b"; "a|" gives "a" and "".
        pieces.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return pieces;
}

// A missing key leaves its field at the default: an empty list, or a break time of 3.
SelfPromotionTitleData readSelfPromotionTitleData(const std::map<std::string, std::string>& data) {
    SelfPromotionTitleData read;
    if (auto found = data.find("TarnwickSelfPromotionData"); found != data.end()) {
        read.pictures = splitKeepingEmpty(found->second, '|');
    }
    if (auto found = data.find("TarnwickSelfPromotionUrl"); found != data.end()) {
        read.links = splitKeepingEmpty(found->second, '|');
    }
    if (auto found = data.find("TarnwickSelfPromotionBreakTime"); found != data.end()) {
        // A break time that is not a whole number counts as the default.
        read.breakTime = readInt(found->second).value_or(kDefaultBreakTime);
    }
    return read;
}

bool isBreakTurn(int counter, int period) {
    // The period 0 is settled first because a remainder by zero is undefined; only the count 0
    // pauses then. With -1 each count pauses, and with 3 the counts 3, 6 and 9 do.
    if (period == 0) return counter == 0;
    if (period == -1) return true;
    return counter % period == 0;
}

TarnwickSelfPromotionService::TarnwickSelfPromotionService(
    engine::Engine& engine, model::Contexts& contexts, model::IAdHandlerService& ads,
    PictureFetch fetch, std::function<void(const std::string&)> openUrl)
    : engine_(engine),
      contexts_(contexts),
      ads_(ads),
      fetch_(std::move(fetch)),
      openUrl_(std::move(openUrl)) {}

void TarnwickSelfPromotionService::Start() {
    auto& listener = contexts_.core.createEntity();
    listener.AddTarnwickSelfPromotionDataListListener(this);
    listener.AddShowTarnwickSelfPromotionBannerListener(this);
}

void TarnwickSelfPromotionService::OnTarnwickSelfPromotionDataList(
    core_state::CoreEntity& /*entity*/, const std::vector<std::string>& dataList) {
    // Answers of downloads for an earlier list are dropped: that list may
    // have been longer than this one.
    const int generation = ++generation_;
    // The slots begin empty, and an empty slot keeps the banner from being ready until its
    // download has succeeded.
    SpritesList.assign(dataList.size(), std::nullopt);
    // A banner on screen whose position does not exist in the new list is taken down. With a
    // position that still exists it stays up, and picture() then reads the new list's slot.
    if (shown_ && *shown_ >= static_cast<int>(dataList.size())) hide();
    if (!fetch_) return;
    for (std::size_t i = 0; i < dataList.size(); ++i) {
        fetch_(dataList[i], [this, watch = lifetime_.watch(), generation,
                             i](std::optional<std::string> picture) {
            // The watch is tested before any member is read, since the service may be gone when
            // the answer comes.
            if (!watch.alive() || generation != generation_ || i >= SpritesList.size()) return;
            if (!picture) return;  // the placeholder stays
            SpritesList[i] = std::move(picture);
            if (changed_) changed_();
        });
    }
}

// Ready means that both lists exist, are not empty and have the same length, and that no picture
// is missing. One failed download therefore holds back the whole set, not just its own banner.
bool TarnwickSelfPromotionService::IsSelfPromotionBannerReady() const {
    auto& core = contexts_.core;
    auto& log = engine_.log();
    if (!core.hasTarnwickSelfPromotionDataList() ||
        core.tarnwickSelfPromotionDataList().DataList.empty()) {
        log.error("texture data list is null");
        return false;
    }
    if (!core.hasTarnwickSelfPromotionApplicationsUrlList() ||
        core.tarnwickSelfPromotionApplicationsUrlList().DataList.empty()) {
        log.error("url list is null");
        return false;
    }
    if (core.tarnwickSelfPromotionApplicationsUrlList().DataList.size() !=
        core.tarnwickSelfPromotionDataList().DataList.size()) {
        log.error("url list count isn't equal to texture data list");
        return false;
    }
    for (const auto& sprite : SpritesList) {
        if (!sprite) {
            log.error("some sprites didn't load properly");
            return false;
        }
    }
    // The slots are refilled by the listener, so a different size means they belong to another
    // list than the component now holds.
    return SpritesList.size() == core.tarnwickSelfPromotionDataList().DataList.size();
}

void TarnwickSelfPromotionService::OnShowTarnwickSelfPromotionBanner(
    core_state::CoreEntity& /*entity*/) {
    auto& core = contexts_.core;
    if (!core.hasTarnwickSelfPromotionCurrentCounter() ||
        !core.hasTarnwickSelfPromotionBreakTimesToShow()) {
        return;
    }
    // The count moves before the decision, on pauses too. With a break time of 3 the title data
    // sets it to 2, so the first trigger makes it 3 and pauses, 4 and 5 may show, and 6 pauses
    // again.
    const int counter = core.tarnwickSelfPromotionCurrentCounter().Value + 1;
    core.ReplaceTarnwickSelfPromotionCurrentCounter(counter);
    auto& log = engine_.log();
    if (isBreakTurn(counter, core.tarnwickSelfPromotionBreakTimesToShow().Value)) {
        log.error("showing nothing from tarnwick self promotion service cause it's break turn");
        return;
    }
    // The facade's turn clears the flag, and only a studio banner that is really shown sets it
    // again.
    if (isAdmobTurn) {
        log.info("showing admob banner from tarnwick self promotion service cause it's turn");
        isAdmobTurn = false;
        ads_.ShowBannerAd(0.0F);
        return;
    }
    if (!IsSelfPromotionBannerReady()) {
        log.info(
            "showing admob banner from tarnwick self promotion service cause no proper "
            "selfpromotion data");
        // The flag stays false here, so the studio's banner is tried again on the next trigger
        // that is not a pause.
        ads_.ShowBannerAd(0.0F);
        return;
    }
    isAdmobTurn = true;
    log.info("showing Self banner from tarnwick self promotion service");
    // The list may have become shorter since the index was advanced, so the index is brought back
    // into range before use.
    if (indexOfChose >= static_cast<int>(SpritesList.size())) indexOfChose = 0;
    // Kept for the tap, which opens the link the banner was shown with even if the list has been
    // replaced meanwhile.
    currentUrl = link(indexOfChose);
    SetAndShowBanner(indexOfChose);
    indexOfChose = indexOfChose + 1 >= static_cast<int>(SpritesList.size()) ? 0 : indexOfChose + 1;
}

std::string TarnwickSelfPromotionService::link(int index) const {
    auto& core = contexts_.core;
    if (!core.hasTarnwickSelfPromotionApplicationsUrlList()) return {};
    const auto& links = core.tarnwickSelfPromotionApplicationsUrlList().DataList;
    return index >= 0 && index < static_cast<int>(links.size())
               ? links[static_cast<std::size_t>(index)]
               : std::string();
}

const std::optional<std::string>& TarnwickSelfPromotionService::picture(int index) const {
    // The method returns a reference, so an index out of range needs a lasting empty value to
    // refer to.
    static const std::optional<std::string> none;
    if (index < 0 || index >= static_cast<int>(SpritesList.size())) return none;
    return SpritesList[static_cast<std::size_t>(index)];
}

void TarnwickSelfPromotionService::SetAndShowBanner(int index) {
    // Set before changed_ runs, so that a callback asking shown() gets the new index.
    shown_ = index;
    engine_.analytics().logEvent("TarnwickBanner_Shown_" + std::to_string(index) + "_" +
                                 link(index));
    if (changed_) changed_();
}

void TarnwickSelfPromotionService::hide() {
    shown_.reset();
    if (changed_) changed_();
}

void TarnwickSelfPromotionService::OnSelfBannerClicked() {
    if (!shown_) return;
    // Copied because hide() clears shown_, while the analytics event below still needs the index.
    const int index = *shown_;
    hide();
    if (openUrl_) openUrl_(currentUrl);
    engine_.analytics().logEvent("TarnwickBanner_Clicked_" + std::to_string(index) + "_" +
                                 link(index));
}

void TarnwickSelfPromotionService::OnSelfBannerExit() {
    // A tap has already cleared shown_, so a close that follows it does nothing and one showing is
    // not logged as both clicked and closed.
    if (!shown_) return;
    const int index = *shown_;
    hide();
    engine_.analytics().logEvent("TarnwickBanner_Closed_" + std::to_string(index) + "_" +
                                 link(index));
}

}  // namespace velmora::ads

#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core_state/core_entity.h"
#include "core_state/core_listeners.h"
#include "platform/engine/lifetime.h"

namespace velmora::engine {
class Engine;
}
namespace velmora::model {
class Contexts;
class IAdHandlerService;
}  // namespace velmora::model

namespace velmora::ads {

// Fetches a picture; `done` gets its bytes, or nothing when it failed to
// download or does not decode as a picture. Answers come from the callback queue.
using PictureFetch = std::function<void(const std::string& link,
                                        std::function<void(std::optional<std::string> picture)>)>;

// The studio's own full-screen banners, in turn with the first network's
// full-screen ads and with a pause every few turns.
class TarnwickSelfPromotionService : public core_state::ITarnwickSelfPromotionDataListListener,
                                     public core_state::IShowTarnwickSelfPromotionBannerListener {
  public:
    TarnwickSelfPromotionService(engine::Engine& engine, model::Contexts& contexts,
                                 model::IAdHandlerService& ads, PictureFetch fetch,
                                 std::function<void(const std::string&)> openUrl);

    // Hangs the service on a Core entity as listener of its two events.
    void Start();

    void OnTarnwickSelfPromotionDataList(core_state::CoreEntity& entity,
                                         const std::vector<std::string>& dataList) override;
    void OnShowTarnwickSelfPromotionBanner(core_state::CoreEntity& entity) override;

    bool IsSelfPromotionBannerReady() const;
    void SetAndShowBanner(int index);
    void OnSelfBannerClicked();
    void OnSelfBannerExit();

    // The banner on screen, when one is: its position in the lists.
    std::optional<int> shown() const { return shown_; }
    const std::optional<std::string>& picture(int index) const;
    void setOnChanged(std::function<void()> changed) { changed_ = std::move(changed); }

    int indexOfChose = 0;
    bool isAdmobTurn = true;
    std::string currentUrl;

  private:
    void hide();
    std::string link(int index) const;

    engine::Engine& engine_;
    model::Contexts& contexts_;
    model::IAdHandlerService& ads_;
    PictureFetch fetch_;
    std::function<void(const std::string&)> openUrl_;
    std::function<void()> changed_;
    std::vector<std::optional<std::string>> SpritesList;
    int generation_ = 0;  // which picture list a download was started for
    std::optional<int> shown_;
    engine::Lifetime lifetime_;
};

// The title data into the Core components of the studio's banners.
struct SelfPromotionTitleData {
    std::vector<std::string> pictures;
    std::vector<std::string> links;
    int breakTime = 3;
};
SelfPromotionTitleData readSelfPromotionTitleData(const std::map<std::string, std::string>& data);
// Every piece between '|' is kept, empty ones too; an empty text is no list.
std::vector<std::string> splitKeepingEmpty(const std::string& text, char separator);
// Whether the trigger with this count is a pause: the remainder of a truncated
// division (a period of 0 leaves the count itself).
bool isBreakTurn(int counter, int period);

}  // namespace velmora::ads

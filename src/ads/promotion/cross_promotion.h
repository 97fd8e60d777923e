#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core_state/enums.h"
#include "platform/engine/settings.h"

namespace velmora::engine {
class Engine;
}
namespace velmora::model {
class Contexts;
}

namespace velmora::ads {

// The cross-promotion of the sibling apps apart from its screen: which one is
// promoted, the install check and the one-time prize.
class CrossPromotion {
  public:
    static constexpr int kQuenbyCardBacks[] = {90, 91};
    static constexpr int kOstrelAvatars[] = {10001, 10002};

    struct Hooks {
        std::function<bool(const std::string& appId)> isInstalled;
        std::function<void(const std::string& page)> openPage;
        std::function<void()> setUserData;  // sends the owned lists to the backend
    };

    CrossPromotion(engine::Engine& engine, model::Contexts& contexts,
                   const engine::AdSettings& settings, Hooks hooks);

    // None until a stored value or the title data names a sibling.
    std::optional<core_state::CrossPromotionGame> promoted() const;
    bool prizeTaken(core_state::CrossPromotionGame game) const;
    // Whether the settings give the sibling a store page to open.
    bool hasStorePage(core_state::CrossPromotionGame game) const { return !page(game).empty(); }

    void OnCrossPromotionClicked();
    // The install check of the promoted sibling; false with none promoted.
    bool checkPackageAppIsPresent();
    // The prize of the promoted sibling; nothing with none promoted.
    void grantPrize();

  private:
    const std::string& appId(core_state::CrossPromotionGame game) const;
    const std::string& page(core_state::CrossPromotionGame game) const;

    engine::Engine& engine_;
    model::Contexts& contexts_;
    const engine::AdSettings& settings_;
    Hooks hooks_;
};

// Whether an app of this id is installed: its desktop entry exists in one of
// the folders of `dataDirs` (each with an "applications" folder).
bool isInstalledApp(const std::string& appId, const std::vector<std::string>& dataDirs);
// The desktop's data folders, from XDG_DATA_HOME and XDG_DATA_DIRS.
std::vector<std::string> desktopDataDirs();

}  // namespace velmora::ads

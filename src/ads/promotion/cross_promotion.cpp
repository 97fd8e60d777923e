/*
 * Runs the offer that rewards a player for installing one of two partner games. The game on offer
 * is read from the core context on each call, and without one the click, the check and the prize
 * all do nothing. Opening the store page, detecting the app and saving the user go through
 * optional hooks, while the two functions at the end look for an installed app on a Linux desktop
 * by its .desktop file.
 */
#include "ads/promotion/cross_promotion.h"

#include <cstdlib>
#include <filesystem>

#include "ads/promotion/self_promotion_service.h"
#include "core_state/core_components.h"
#include "core_state/core_context.h"
#include "model/contexts.h"
#include "model/meta_components.h"
#include "platform/engine/engine.h"
#include "shell/services/prefs_keys.h"

namespace velmora::ads {

using core_state::CrossPromotionGame;

namespace {
// Compares whole entries as text, so 1 is not found in "11,12", nor 7 in an entry written "07".
bool lists(const std::vector<std::string>& pieces, int id) {
    const std::string text = std::to_string(id);
    return std::find(pieces.begin(), pieces.end(), text) != pieces.end();
}

// The empty case avoids a leading comma: 5 added to "" gives "5", and added to "1,2" gives
// "1,2,5".
std::string appended(const std::string& list, int id) {
    return list.empty() ? std::to_string(id) : list + "," + std::to_string(id);
}
}  // namespace

CrossPromotion::CrossPromotion(engine::Engine& engine, model::Contexts& contexts,
                               const engine::AdSettings& settings, Hooks hooks)
    : engine_(engine), contexts_(contexts), settings_(settings), hooks_(std::move(hooks)) {}

std::optional<CrossPromotionGame> CrossPromotion::promoted() const {
    auto& core = contexts_.core;
    if (!core.hasCurrentCrossPromotionApp()) return std::nullopt;
    return core.currentCrossPromotionApp().GameName;
}

// Just two games are told apart here and in the lookups below: whatever is not Quenby is treated
// as Ostrel, so a third game needs a branch in each of them.
bool CrossPromotion::prizeTaken(CrossPromotionGame game) const {
    auto& core = contexts_.core;
    return game == CrossPromotionGame::Quenby ? core.isAlreadyInstalledQuenbyCrossPromotion()
                                              : core.isAlreadyInstalledOstrelCrossPromotion();
}

const std::string& CrossPromotion::appId(CrossPromotionGame game) const {
    return game == CrossPromotionGame::Quenby ? settings_.quenbyAppId : settings_.ostrelAppId;
}

const std::string& CrossPromotion::page(CrossPromotionGame game) const {
    return game == CrossPromotionGame::Quenby ? settings_.quenbyPage : settings_.ostrelPage;
}

void CrossPromotion::OnCrossPromotionClicked() {
    if (auto game = promoted(); game && hooks_.openPage) hooks_.openPage(page(*game));
}

// Logs the attempt first and then exactly one outcome; with no game on offer it logs nothing. A
// missing isInstalled hook counts as not installed. It grants nothing itself: the prize is a
// separate call.
bool CrossPromotion::checkPackageAppIsPresent() {
    const auto game = promoted();
    if (!game) return false;
    auto& analytics = engine_.analytics();
    analytics.logEvent("TriedToGetCrossPromotionReward");
    if (hooks_.isInstalled && hooks_.isInstalled(appId(*game))) {
        analytics.logEvent("SuccessedToGetCrossPromotionReward");
        return true;
    }
    analytics.logEvent("FailedToGetCrossPromotionReward");
    return false;
}

// Does not look at whether the app is installed or the prize was taken before; that is left to the
// caller. A repeated call adds nothing to a list that already holds the whole prize.
void CrossPromotion::grantPrize() {
    const auto game = promoted();
    if (!game) return;
    auto& core = contexts_.core;
    if (*game == CrossPromotionGame::Quenby) {
        core.isAlreadyInstalledQuenbyCrossPromotion(true);
        std::string owned = core.hasOwnedCardBack() ? core.ownedCardBack().ownedCardIndexes : "";
        const auto pieces = splitKeepingEmpty(owned, ',');
        // Adds just the missing ids and keeps the player's order: if the prize were 4 and 9, "1,4"
        // would become "1,4,9".
        for (int id : kQuenbyCardBacks) {
            if (!lists(pieces, id)) owned = appended(owned, id);
        }
        core.ReplaceOwnedCardBack(owned);
    } else {
        core.isAlreadyInstalledOstrelCrossPromotion(true);
        std::string owned = core.hasOwnedAvatars() ? core.ownedAvatars().value : "";
        const auto pieces = splitKeepingEmpty(owned, ',');
        if (!lists(pieces, kOstrelAvatars[0]) || !lists(pieces, kOstrelAvatars[1])) {
            owned = appended(appended(owned, kOstrelAvatars[0]), kOstrelAvatars[1]);
            core.ReplaceOwnedAvatars(owned);
            // Written together with the context, so the stored list and the live one hold the same
            // text.
            engine_.preferences().setString(std::string(shell::PrefsKeys::ownedAvatarKey), owned);
        }
    }
    // Comes last, so that a hook which reads the context finds both the flag and the new list.
    if (hooks_.setUserData) hooks_.setUserData();
}

// The id must be a bare file name, since a slash would point the path at some other directory. For
// "game" and "/usr/share" it looks for /usr/share/applications/game.desktop. The error code keeps
// an unreadable directory from throwing; it counts as not found and the search goes on.
bool isInstalledApp(const std::string& appId, const std::vector<std::string>& dataDirs) {
    if (appId.empty() || appId.find('/') != std::string::npos) return false;
    std::error_code error;
    for (const auto& dir : dataDirs) {
        if (std::filesystem::exists(
                std::filesystem::path(dir) / "applications" / (appId + ".desktop"), error)) {
            return true;
        }
    }
    return false;
}

// Follows the XDG order, the user's own directory before the shared ones. A variable that is set
// but empty is treated as unset; with neither XDG_DATA_HOME nor HOME, just the shared directories
// remain.
std::vector<std::string> desktopDataDirs() {
    std::vector<std::string> dirs;
    // NOLINTBEGIN(concurrency-mt-unsafe): read once, on the main thread
    if (const char* home = std::getenv("XDG_DATA_HOME"); home != nullptr && *home != '\0') {
        dirs.emplace_back(home);
    } else if (const char* user = std::getenv("HOME"); user != nullptr && *user != '\0') {
        dirs.push_back(std::string(user) + "/.local/share");
    }
    const char* shared = std::getenv("XDG_DATA_DIRS");
    // NOLINTEND(concurrency-mt-unsafe)
    for (const auto& dir : splitKeepingEmpty(
             shared != nullptr && *shared != '\0' ? shared : "/usr/local/share:/usr/share", ':')) {
        // Skips the gaps in a list such as "/a::/b": an empty entry would become a path relative
        // to the working directory.
        if (!dir.empty()) dirs.push_back(dir);
    }
    return dirs;
}

}  // namespace velmora::ads

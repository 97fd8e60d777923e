/*
 * Keeps the avatar tiles and card backs a player can choose from, applies a choice, and opens
 * social profile pages. Avatar ownership is worked out from two stored lists by refresh, and
 * selectAvatar relies on that result, so refresh must run after either list changes.
 * selectCardBack reads the owned list straight from the core context instead. Profile pages go
 * from a handle through the catalogue's address functions to the openUrl_ callback.
 */
#include "progression/services.h"

#include <string>

#include "core_state/core_components.h"
#include "model/game_components.h"
#include "model/meta_components.h"
#include "model/services/input_service.h"
#include "progression/logic/catalogue.h"
#include "progression/logic/id_list.h"
#include "progression/systems/access.h"

namespace velmora::progression {

AvatarService::AvatarService() {
    for (const AvatarTile& tile : avatarTiles()) {
        model::AvatarItem item;
        item.id = tile.id;
        item.unlockRequirement = tile.unlockRequirement;
        item.IsFreeAvatar = tile.isFree;
        item.IsUnlockingAvatar = tile.isVideo;
        tiles_.push_back(item);
    }
    // Starting from the default list makes avatars 0 to 3 owned before any stored list is applied.
    refresh(std::string(kDefaultOwnedAvatars), {});
}

void AvatarService::refresh(const std::string& owned, const std::string& fromVideos) {
    const std::vector<int> ids = parseIds(owned, ',');
    auto listed = [&ids](int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    // Ordinary tiles are owned by their place among the ordinary tiles.
    std::vector<model::AvatarItem*> positional;
    for (model::AvatarItem& tile : tiles_) {
        // Video tiles are skipped, so the comma list neither grants nor clears them.
        if (tile.IsUnlockingAvatar || tile.IsFreeAvatar) continue;
        positional.push_back(&tile);
    }
    for (std::size_t i = 0; i < positional.size(); ++i) {
        // This writes false as well as true, so an id gone from the list loses its tile. Places 0
        // to 105 equal the avatar ids: "0,7" owns avatars 0 and 7.
        positional[i]->isOwned = listed(static_cast<int>(i));
    }
    // A listed 2299 also grants the tile at place 100, which is avatar 100; the size check guards
    // the index.
    if (listed(2299) && positional.size() >= 101) positional[100]->isOwned = true;
    // This must follow the loop by position, which writes isOwned on these tiles too and would
    // undo the grant.
    for (int special : {9000, 9001, 9002, 10001, 10002}) {
        if (!listed(special)) continue;
        for (model::AvatarItem& tile : tiles_) {
            if (tile.id == special) {
                tile.isOwned = true;
                break;
            }
        }
    }
    for (model::AvatarItem& tile : tiles_) {
        if (tile.IsFreeAvatar) tile.isOwned = true;
    }
    // "106-108" marks those two tiles, and an id without a tile is ignored. Nothing in refresh
    // clears a video tile, so one granted earlier stays owned.
    for (int id : parseIds(fromVideos, '-')) {
        for (model::AvatarItem& tile : tiles_) {
            if (tile.id == id) {
                tile.isOwned = true;
                break;
            }
        }
    }
}

bool AvatarService::isOwned(int id) const {
    for (const model::AvatarItem& tile : tiles_) {
        if (tile.id == id) return tile.isOwned;
    }
    // An id without a tile counts as not owned, so selectAvatar refuses it.
    return false;
}

CardBackService::CardBackService() {
    for (int id : cardBackIds()) items_.push_back({id, cardBackForEveryone(id)});
}

bool CardBackService::has(int id) const {
    // This tells whether the card back exists, not whether it is owned: id 50 gives true from the
    // start.
    for (const model::CardBackItem& item : items_) {
        if (item.cardbackIndex == id) return true;
    }
    return false;
}

bool selectCardBack(model::Contexts& contexts, int id) {
    // A locked card back cannot be picked.
    const bool owned = contexts.core.hasOwnedCardBack() &&
                       hasId(contexts.core.ownedCardBack().ownedCardIndexes, ',', id);
    if (!owned && !cardBackForEveryone(id)) return false;
    // With an input service the choice is passed to it as an action; without one the component is
    // replaced directly.
    if (contexts.meta.hasInputService() && contexts.meta.inputService().instance != nullptr) {
        contexts.meta.inputService().instance->OnCardBackSelectActionInvoke(id);
    } else {
        contexts.core.ReplaceCurrentCardBack(id);
    }
    return true;
}

bool selectAvatar(model::Contexts& contexts, AvatarService& avatars, int id) {
    if (!avatars.isOwned(id)) return false;
    contexts.core.ReplaceCurrentAvatar(id);
    // The choice is stored as well as put in the context, under the key "currentAvatar".
    Prefs(contexts).setText("currentAvatar", std::to_string(id));
    return true;
}

void ProfileService::open(const std::optional<std::string>& url) {
    // Without an address or a callback nothing happens, so a player's own empty handle is passed
    // over without a notice.
    if (url && openUrl_) openUrl_(*url);
}

void ProfileService::OpenMyInstagram() {
    if (contexts_.core.hasMyInstagram()) open(instagramPage(contexts_.core.myInstagram().value));
}

void ProfileService::OpenMyTelegram() {
    if (contexts_.core.hasMyTelegram()) open(telegramPage(contexts_.core.myTelegram().value));
}

void ProfileService::OpenOpInstagram() {
    openOpponent(true);
}
void ProfileService::OpenOpTelegram() {
    openOpponent(false);
}

void ProfileService::openOpponent(bool instagram) {
    // Checked first, so during a match the answer is the same whatever the opponent's profile
    // holds.
    if (contexts_.game.isGameStart()) {
        if (notice_) notice_(Notice::MatchRunning);
        return;
    }
    // A closed profile's pages stay closed.
    if (contexts_.core.isOpponentProfilePublic()) {
        if (notice_) notice_(Notice::NotFilled);
        return;
    }
    core_state::CoreContext& core = contexts_.core;
    const bool has = instagram ? core.hasOpponentInstagram() : core.hasOpponentTelegram();
    // The component is read only when present. A missing one gives an empty handle, which the
    // address functions refuse, so missing and blank handles end in the same notice.
    const std::string handle =
        has ? (instagram ? core.opponentInstagram().value : core.opponentTelegram().value)
            : std::string();
    const auto url = instagram ? instagramPage(handle) : telegramPage(handle);
    if (!url) {
        if (notice_) notice_(Notice::NotFilled);
        return;
    }
    open(url);
}

}  // namespace velmora::progression

/*
 * Gives out what a watched video earns: a coin request, a card back or an avatar. The two draws
 * work alike: they collect the ids still to be won, pick one at random and publish it by replacing
 * a component in the core context. They differ in the record: the avatar draw stores the longer
 * list of won ids itself, while the card back draw only publishes the id it drew.
 */
#include "progression/systems/rewards.h"

#include <vector>

#include "core_state/core_components.h"
#include "model/meta_components.h"
#include "model/services/avatar_service.h"
#include "model/services/card_back_service.h"
#include "platform/engine/random.h"
#include "progression/logic/id_list.h"
#include "progression/systems/features.h"

namespace velmora::progression {

void rewardCoins(model::Contexts& contexts, int amount) {
    requestCoins(contexts, amount);
}

bool rewardCardBack(model::Contexts& contexts, engine::Random& random) {
    if (!contexts.meta.hasCardBackService() ||
        contexts.meta.cardBackService().instance == nullptr) {
        return false;
    }
    const std::string owned =
        contexts.core.hasOwnedCardBack() ? contexts.core.ownedCardBack().ownedCardIndexes : "";
    std::vector<int> free;
    for (const model::CardBackItem& item :
         contexts.meta.cardBackService().instance->cardBackList()) {
        if (!item.everyoneHas && !hasId(owned, ',', item.cardbackIndex)) {
            free.push_back(item.cardbackIndex);
        }
    }
    // Leaves before the draw, since an empty list has no element to index.
    if (free.empty()) return false;
    const auto pick = random.range(0, static_cast<std::int32_t>(free.size()));
    contexts.core.ReplaceCardBackRewardedFromVideo(free[static_cast<std::size_t>(pick)]);
    return true;
}

bool rewardVideoAvatar(model::Contexts& contexts, engine::Random& random) {
    if (!contexts.meta.hasAvatarService() || contexts.meta.avatarService().instance == nullptr) {
        return false;
    }
    const std::string won = contexts.core.hasObtainedAvatarsFromVideo()
                                ? contexts.core.obtainedAvatarsFromVideo().value
                                : std::string();
    std::vector<int> left;
    for (const model::AvatarItem& tile : contexts.meta.avatarService().instance->AvatarList()) {
        // Won avatars are joined with '-', unlike the owned card backs, which use ','.
        if (tile.IsUnlockingAvatar && !hasId(won, '-', tile.id)) left.push_back(tile.id);
    }
    if (left.empty()) {
        contexts.core.createEntity().isAllAvatarsAreUnlocked(true);
        return false;
    }
    const int id =
        left[static_cast<std::size_t>(random.range(0, static_cast<std::int32_t>(left.size())))];
    // The separator must be the one hasId() reads above, or a won avatar would stay in the draw.
    contexts.core.ReplaceObtainedAvatarsFromVideo(appendId(won, '-', id));
    contexts.core.createEntity().AddAvatarUnlockedAnimation(id);
    return true;
}

}  // namespace velmora::progression

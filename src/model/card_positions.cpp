/*
 * Picks the lowest table slot not held by a Mid card, so taken slots 0, 1 and 3 give 2.
 */
#include "model/card_positions.h"

#include <algorithm>

#include "model/game_components.h"
#include "model/game_context.h"
#include "model/game_entity.h"
#include "model/game_matcher.h"

namespace velmora::model {

int CardPositions::firstFreeSlot(std::span<const int> takenSlots) {
    for (int slot = 0; slot < kTableSlots; ++slot) {
        if (std::find(takenSlots.begin(), takenSlots.end(), slot) == takenSlots.end()) return slot;
    }
    return 0;
}

int CardPositions::GetMidPos(const char* /*fromSystem*/) {
    game_.getGroup(GameMatcher::Mid).copyTo(buffer_);
    // The vector is kept between calls, so without this the slots of the last call would still
    // count as taken.
    slots_.clear();
    for (GameEntity* card : buffer_) slots_.push_back(card->mid().Pos);
    return firstFreeSlot(slots_);
}

}  // namespace velmora::model

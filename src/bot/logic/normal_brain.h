#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "bot/logic/bot_cards.h"

namespace velmora::bot {

inline constexpr float kNormalWonStart = 0.3F;

// The normal brain's answer: which card of the hand is played and what it takes.
struct NormalMove {
    int rule = 0;                    // the rule's tag, 1 to 33
    std::size_t card = 0;            // position in the bot's hand
    bool capture = false;            // false: a drop
    std::vector<std::size_t> taken;  // table positions taken
    std::vector<float> takenStart;   // the WonByBot start value of each taken card
    float cardStart = kNormalWonStart;
};

// The bot's hand and the table in their groups' orders. `emptyTable` is the
// turn's flag: while it is set no jack is led. Returns nothing for an empty hand.
std::optional<NormalMove> decideNormalMove(const std::vector<BotOptionCard>& hand,
                                           const std::vector<BotOptionCard>& table,
                                           bool emptyTable);

}  // namespace velmora::bot

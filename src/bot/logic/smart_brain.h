#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "bot/logic/bot_cards.h"

namespace velmora::bot {

inline constexpr float kStartClubValue = 0.7F;
inline constexpr float kSmartTableWonStart = 0.5F;
inline constexpr float kSmartCardWonStart = 0.3F;

// A card of the bot's hand with its weight (the card's CardValue).
struct SmartCard {
    BotOptionCard face;
    float value = 0.0F;
};

// One capture by sum: the table cards in table order, then the bot's card.
struct SmartOption {
    std::vector<BotOptionCard> cards;
    float value = 0.0F;
};

// What the ladder sees: all in the groups' orders.
struct SmartPosition {
    std::vector<SmartCard> hand;
    std::vector<BotOptionCard> table;
    std::vector<int> opponent;  // the player's hand, by number
    std::vector<SmartOption> options;
    bool lastRound = false;
    bool emptyTable = false;
    // Where a rule writes the error-level lines of the options it passes over.
    std::vector<std::string>* errorLines = nullptr;
};

struct SmartMove {
    enum class Kind { Operate, TakePicture, Drop };
    Kind kind = Kind::Drop;
    int rule = 0;
    std::string tag;
    std::string label;           // the caller's name for the slot lookup
    std::size_t option = 0;      // Operate: which option
    std::size_t card = 0;        // TakePicture, Drop: position in the hand
    std::size_t tableCard = 0;   // TakePicture: position on the table
    std::string analyticsEvent;  // empty when none
};

// The weight of a club from the clubs each seat has won; none where the table
// keeps the current weight.
std::optional<float> clubValueFor(int botClubs, int playerClubs);

// Every capture by sum, bot cards in hand order, subsets in counting order.
std::vector<SmartOption> buildOptions(const std::vector<BotOptionCard>& hand,
                                      const std::vector<BotOptionCard>& table, float clubValue);
float optionValue(const std::vector<BotOptionCard>& cards, float clubValue);

inline constexpr int kSmartRuleCount = 13;

// One rule of the ladder, 1 to 13: its move, or none when it stands aside.
std::optional<SmartMove> smartRule(int rule, const SmartPosition& position);

// The thirteen rules in ladder order; none when the bot holds no card.
std::optional<SmartMove> decideSmartMove(const SmartPosition& position);

}  // namespace velmora::bot

#pragma once

#include <cstdint>

namespace velmora::model {

// The suit of a card; the member names travel as text between the phones.
enum class CardType : std::int32_t { Clubs = 0, Diamonds = 1, Hearts = 2, Spades = 3 };

// A card named by value, as the smart bot's capture options list it.
struct BotOptionCard {
    int CardNumber = 0;  // ace 1 ... king 13
    model::CardType CardType = model::CardType::Clubs;
    bool operator==(const BotOptionCard&) const = default;
};

}  // namespace velmora::model

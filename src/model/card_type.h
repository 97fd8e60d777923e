#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace velmora::model {

// The suit of a card; the member names travel as text between the phones.
enum class CardType : std::int32_t { Clubs = 0, Diamonds = 1, Hearts = 2, Spades = 3 };

// The member names, by value.
inline constexpr std::array<std::string_view, 4> kCardTypeNames = {"Clubs", "Diamonds", "Hearts",
                                                                   "Spades"};

inline constexpr std::string_view cardTypeName(CardType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kCardTypeNames.size() ? kCardTypeNames[index] : kCardTypeNames[0];
}

// A card named by value, as the smart bot's capture options list it.
struct BotOptionCard {
    int CardNumber = 0;  // ace 1 ... king 13
    model::CardType CardType = model::CardType::Clubs;
    bool operator==(const BotOptionCard&) const = default;
};

}  // namespace velmora::model

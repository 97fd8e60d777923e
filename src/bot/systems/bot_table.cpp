/*
 * Sorts the card entities into the bot's hand and the table by the components they carry, and
 * reduces them to plain faces for the rules.
 */
#include "bot/systems/bot_table.h"

#include <cctype>

namespace velmora::bot {

std::vector<GameEntity*> botHand(Contexts& contexts) {
    std::vector<GameEntity*> hand;
    for (GameEntity* card : contexts.game.getGroup(GameMatcher::Card).entities()) {
        // hasPlayer() comes first, since a card without an owner has no playerID to read.
        if (card->hasPlayer() && card->player().playerID == kBotSeat && !card->hasMid() &&
            !card->hasWonByPlayer()) {
            hand.push_back(card);
        }
    }
    return hand;
}

std::vector<GameEntity*> tableCards(Contexts& contexts) {
    std::vector<GameEntity*> table;
    for (GameEntity* card : contexts.game.getGroup(GameMatcher::Card).entities()) {
        if (card->hasMid() && !card->hasWonByPlayer()) table.push_back(card);
    }
    return table;
}

// Face i belongs to card i, so an index into one list serves the other.
std::vector<BotOptionCard> facesOf(const std::vector<GameEntity*>& cards) {
    std::vector<BotOptionCard> faces;
    faces.reserve(cards.size());
    for (GameEntity* card : cards) faces.push_back(faceOf(*card));
    return faces;
}

}  // namespace velmora::bot

/*
 * Answers the questions about table and hands that several systems share, reading the Game context
 * afresh on each call. The jack rule builds on the others: refreshEmptyTable stores what
 * jacksHeldBack finds from the table and moverHand.
 */
#include "rules/systems/table.h"

#include "rules/logic/capture.h"

namespace velmora::rules {

std::vector<GameEntity*> openTableCards(Contexts& contexts) {
    std::vector<GameEntity*> cards;
    for (GameEntity* card : cardsWith(contexts, GameMatcher::Mid)) {
        if (!card->isSelectedCard() && !card->hasWonByPlayer() && !card->hasWonByBot()) {
            cards.push_back(card);
        }
    }
    return cards;
}

// Keeps the order of the cards, so a position found in the numbers also fits the card list.
std::vector<int> numbersOf(const std::vector<GameEntity*>& cards) {
    std::vector<int> numbers;
    numbers.reserve(cards.size());
    for (GameEntity* card : cards) numbers.push_back(card->card().cardNumber);
    return numbers;
}

GameEntity* findCard(Contexts& contexts, int number, CardType type) {
    for (GameEntity* card : cardsWith(contexts, GameMatcher::Card)) {
        if (card->card().cardNumber == number && card->card().type == type) return card;
    }
    return nullptr;
}

void refreshEmptyTable(Contexts& contexts) {
    // Without a turn the flag stays as it was.
    if (!contexts.game.hasTurn()) return;
    contexts.game.isEmptyTable(jacksHeldBack(contexts));
}

std::vector<int> moverHand(Contexts& contexts) {
    std::vector<int> hand;
    if (!contexts.game.hasTurn()) return hand;
    const int mover = contexts.game.turn().turnID;
    for (GameEntity* card : cardsWith(contexts, GameMatcher::Player)) {
        // Played or captured cards can still carry their Player component, so owning a card is not
        // enough to count it as held.
        if (card->player().playerID == mover && !card->hasMid() && !card->hasWonByPlayer() &&
            !card->hasWonByBot() && !card->hasOnlineWonByPlayer() && card->hasCard()) {
            hand.push_back(card->card().cardNumber);
        }
    }
    return hand;
}

bool jacksHeldBack(Contexts& contexts) {
    if (!contexts.game.hasTurn()) return false;
    bool tableEmpty = true;
    for (GameEntity* card : cardsWith(contexts, GameMatcher::Mid)) {
        // A card the bot is collecting counts as gone.
        if (!card->hasWonByBot() && !card->hasWonByPlayer()) tableEmpty = false;
    }
    return emptyTableHoldsBackJacks(tableEmpty, moverHand(contexts));
}

void raiseNoMoreMove(Contexts& contexts) {
    // Clearing must come first; the other way round the flag would end up off.
    contexts.game.isNoMoreMove(false);
    contexts.game.isNoMoreMove(true);
}

}  // namespace velmora::rules

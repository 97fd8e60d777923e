#pragma once

// Small readings of the table that several systems share.

#include <vector>

#include "core_state/core_components.h"
#include "core_state/core_context.h"
#include "model/contexts.h"
#include "model/game_components.h"
#include "model/game_context.h"
#include "model/game_entity.h"
#include "model/game_matcher.h"
#include "rules/logic/cards.h"

namespace velmora::rules {

using model::Contexts;
using model::GameEntity;
using model::GameMatcher;

inline CardFace faceOf(GameEntity& card) {
    return {card.card().cardNumber, card.card().type};
}

inline std::vector<GameEntity*> cardsWith(Contexts& contexts, const ecs::Matcher& matcher) {
    return contexts.game.getGroup(matcher).entities();
}

// The local seat; 0 before it is known.
inline int localSeat(Contexts& contexts) {
    return contexts.core.hasSelf() ? contexts.core.self().playerID : 0;
}

inline int turnOf(Contexts& contexts) {
    return contexts.game.hasTurn() ? contexts.game.turn().turnID : 0;
}

inline int otherSeat(int seat) {
    return seat == 1 ? 2 : 1;
}

// The cards lying on the table that nobody has taken: a card the bot is
// collecting is already gone.
std::vector<GameEntity*> openTableCards(Contexts& contexts);
std::vector<int> numbersOf(const std::vector<GameEntity*>& cards);

// The card with this face, if any.
GameEntity* findCard(Contexts& contexts, int number, CardType type);

// The numbers of the cards that the seat to move still holds.
std::vector<int> moverHand(Contexts& contexts);
// Sets EmptyTable for the seat to move (see emptyTableHoldsBackJacks).
void refreshEmptyTable(Contexts& contexts);
// What EmptyTable would say for the seat to move, read from the table now.
bool jacksHeldBack(Contexts& contexts);

// The card that the seat to move has just chosen: a change of turn clears what
// belonged to the move before it, never this.
inline bool isMoversChoice(Contexts& contexts, const GameEntity& card) {
    return card.isSelectedCard() && card.hasPlayer() && !card.hasWonByPlayer() &&
           card.player().playerID == turnOf(contexts);
}

// Clears and sets a unique flag, so that its triggers fire even when it was set.
void raiseNoMoreMove(Contexts& contexts);

}  // namespace velmora::rules

#include "rules/play_input.h"

#include "rules/systems/services.h"
#include "rules/systems/table.h"

namespace velmora::rules {

void onCardClicked(Contexts& contexts, int cardNumber, CardType type) {
    GameEntity* card = findCard(contexts, cardNumber, type);
    if (card == nullptr || !card->hasPlayer() || card->player().playerID != turnOf(contexts)) {
        return;
    }
    if (card->hasMid() || card->hasWonByPlayer()) return;
    // Read from the table itself: a tap can come before this turn's flag is set.
    if (cardNumber == kJack && jacksHeldBack(contexts)) return;
    GameEntity* selected = contexts.game.selectedCardEntity();
    // One card a turn: once it lies on the table the choice is made. A card of
    // the move before, not yet cleared by the change of turn, does not count.
    if (selected != nullptr && selected->hasMid() && isMoversChoice(contexts, *selected)) return;
    if (selected != nullptr) selected->isSelectedCard(false);
    card->isSelectedCard(true);
}

void onMidCardClickedForFishing(Contexts& contexts, int cardNumber, CardType type) {
    GameEntity* card = findCard(contexts, cardNumber, type);
    if (card == nullptr || !card->hasMid() || card->isSelectedCard() || card->hasWonByPlayer() ||
        card->hasWonByBot()) {
        return;
    }
    GameEntity* selected = contexts.game.selectedCardEntity();
    if (selected == nullptr || !selected->hasMid()) return;
    card->isSelectedForFishing(true);
    playCardDrop(contexts);
}

void onSelectedForFishingCardClicked(Contexts& contexts, int cardNumber, CardType type) {
    GameEntity* card = findCard(contexts, cardNumber, type);
    if (card == nullptr || !card->hasMid() || !card->isSelectedForFishing()) return;
    card->isSelectedForFishing(false);
    playCardDrop(contexts);
}

int onChangeTurnButtonClicked(Contexts& contexts) {
    // A pass belongs to a move that found nothing; clearing the flag makes a
    // second tap before the next frame do nothing.
    if (!contexts.game.isNoMoreMove() || !contexts.game.hasTurn()) return 0;
    contexts.game.isNoMoreMove(false);
    if (auto* view = viewService(contexts)) view->SetTurnButtonsIntractable(false);
    const int next = otherSeat(turnOf(contexts));
    contexts.game.ReplaceTurn(next);
    return next;
}

}  // namespace velmora::rules

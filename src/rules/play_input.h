#pragma once

#include "model/card_type.h"
#include "model/contexts.h"

namespace velmora::rules {

// The handlers of the four play actions of the input service. The input emitter
// installs them; each works at once, between frames, and ignores a request that
// names no fitting card.

// Selects a hand card of the seat to move (the card is put on the table in the
// next frame). Ignored once the turn's card is on the table.
void onCardClicked(model::Contexts& contexts, int cardNumber, model::CardType type);
// Marks a table card for the capture of the selected card.
void onMidCardClickedForFishing(model::Contexts& contexts, int cardNumber, model::CardType type);
// Takes a table card out of the marks.
void onSelectedForFishingCardClicked(model::Contexts& contexts, int cardNumber,
                                     model::CardType type);
// The change-turn button: passes the turn once per move that captured nothing.
// Returns the seat now to move, or 0 when the press did nothing.
int onChangeTurnButtonClicked(model::Contexts& contexts);

}  // namespace velmora::rules

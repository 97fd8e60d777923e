#pragma once

#include "model/game_components.h"
#include "model/game_context.h"

namespace velmora::model {

// The sweep counter of `seat` (1 or 2); 0 while it is unset or for no seat.
inline int sweepsOf(GameContext& game, int seat) {
    if (seat == 1) return game.hasPlayer1Soors() ? game.player1Soors().value : 0;
    if (seat == 2) return game.hasPlayer2Soors() ? game.player2Soors().value : 0;
    return 0;
}

}  // namespace velmora::model

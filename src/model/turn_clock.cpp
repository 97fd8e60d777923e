#include "model/turn_clock.h"

#include "model/contexts.h"
#include "model/game_components.h"
#include "model/game_matcher.h"

namespace velmora::model {

ClockOutcome afterClockExpiry(const ClockExpiry& facts) {
    if (facts.offline || !facts.localMoves || facts.played) return ClockOutcome::Stop;
    if (facts.vsBot) return ClockOutcome::Forfeit;
    return facts.bluetooth ? ClockOutcome::Stop : ClockOutcome::LeaveRoom;
}

bool playedThisTurn(Contexts& contexts) {
    GameEntity* selected = contexts.game.selectedCardEntity();
    if (selected != nullptr && selected->hasMid()) return true;
    if (contexts.game.isNoMoreMove() || contexts.game.hasChangeTurnTimer()) return true;
    return !contexts.game.getGroup(GameMatcher::JackDelayTimer).empty();
}

}  // namespace velmora::model

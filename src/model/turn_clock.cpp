#include "model/turn_clock.h"

#include "core_state/core_components.h"
#include "model/contexts.h"
#include "model/game_components.h"
#include "model/game_matcher.h"

namespace velmora::model {

ClockOutcome afterClockExpiry(const ClockExpiry& facts) {
    if (facts.offline || !facts.localMoves || facts.passUnderWay) return ClockOutcome::Stop;
    if (facts.vsBot) return ClockOutcome::Forfeit;
    return facts.bluetooth ? ClockOutcome::Stop : ClockOutcome::LeaveRoom;
}

bool passUnderWay(Contexts& contexts) {
    if (contexts.game.hasChangeTurnTimer()) return true;
    // A jack that takes nothing, with passes by the button: the button shows
    // from its placing on, and the turn waits on it once the pause is over.
    if (contexts.core.isManualChangeTurn() && contexts.game.isNoMoreMove()) return false;
    return !contexts.game.getGroup(GameMatcher::JackDelayTimer).empty();
}

}  // namespace velmora::model

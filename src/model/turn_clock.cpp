#include "model/turn_clock.h"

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
    return !contexts.game.getGroup(GameMatcher::JackDelayTimer).empty();
}

}  // namespace velmora::model

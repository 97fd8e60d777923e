/*
 * Picks what follows when the turn clock runs out; any reason to stop outranks `vsBot`.
 */
#include "rules/logic/clock.h"

namespace velmora::rules {

ClockOutcome afterClockExpiry(const ClockExpiry& facts) {
    if (facts.offline || !facts.localMoves || facts.played) return ClockOutcome::Stop;
    return facts.vsBot ? ClockOutcome::Forfeit : ClockOutcome::LeaveRoom;
}

}  // namespace velmora::rules

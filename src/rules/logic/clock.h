#pragma once

namespace velmora::rules {

// What is known when the turn clock runs out.
struct ClockExpiry {
    bool offline = false;     // an offline match
    bool localMoves = false;  // the seat to move is this phone's
    bool played = false;      // the mover's card is already down this turn
    bool vsBot = false;       // the computer stands in for an opponent not found
};

enum class ClockOutcome {
    Stop,       // the clock only stops; the turn stays with the mover
    Forfeit,    // the local player is treated as having left the match
    LeaveRoom,  // the local player leaves the relay room
};

// A player who played in time does not lose by the clock while the pass or
// the jack's pause runs out.
ClockOutcome afterClockExpiry(const ClockExpiry& facts);

}  // namespace velmora::rules

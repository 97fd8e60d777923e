#pragma once

namespace velmora::model {

class Contexts;

// What is known when the turn clock runs out.
struct ClockExpiry {
    bool offline = false;     // an offline match
    bool localMoves = false;  // the seat to move is this phone's
    bool played = false;      // the mover has already played this turn
    bool vsBot = false;       // the computer stands in for an opponent not found
    bool bluetooth = false;   // a match over the Bluetooth link
};

enum class ClockOutcome {
    Stop,       // the clock only stops; the turn stays with the mover
    Forfeit,    // the local player is treated as having left the match
    LeaveRoom,  // the local player leaves the relay room
};

// A player who played in time does not lose by the clock while the pass or
// the jack's pause runs out. Over Bluetooth the clock only stops.
ClockOutcome afterClockExpiry(const ClockExpiry& facts);

// Whether the mover has already played this turn: a card of theirs lies on the
// table, or the pass, the jack's pause or the bot's collection is under way.
bool playedThisTurn(Contexts& contexts);

}  // namespace velmora::model

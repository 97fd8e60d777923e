#pragma once

namespace velmora::model {

class Contexts;

// What is known when the turn clock runs out.
struct ClockExpiry {
    bool offline = false;       // an offline match
    bool localMoves = false;    // the seat to move is this phone's
    bool passUnderWay = false;  // the automatic pass or the jack's pause is running
    bool vsBot = false;         // the computer stands in for an opponent not found
    bool bluetooth = false;     // a match over the Bluetooth link
};

enum class ClockOutcome {
    Stop,       // the clock only stops; the turn stays with the mover
    Forfeit,    // the local player is treated as having left the match
    LeaveRoom,  // the local player leaves the relay room
};

// A turn that waits on the mover's own tap (a card, the table cards of its
// capture, the pass button) ends the mover's match; only a turn whose
// automatic pass or jack's pause already runs passes as it would have. Over
// Bluetooth the clock only stops.
ClockOutcome afterClockExpiry(const ClockExpiry& facts);

// Whether the turn is passing by itself: the automatic pass is running, or the
// jack's pause of a jack that does not end on the pass button.
bool passUnderWay(Contexts& contexts);

}  // namespace velmora::model

#pragma once

// The other seat's turn as this phone times it. An honest phone whose turn
// clock runs out leaves the room itself, and the relay tells of the leave
// within a network delay; a phone that goes on past that without a move is
// broken or cheating, and this phone need not wait for it.

#include "online/online_features.h"
#include "platform/ecs/systems.h"

namespace velmora::online {

// What the other seat's turn may last beyond the turn clock before this phone
// ends the match: room for held and bunched delivery of an honest phone's
// last moves, and for its leave to arrive.
inline constexpr float kPeerTurnGraceSeconds = 10.0F;

// How long the other seat has held the turn without handing it back, counted
// on this phone's frame clock from the frame the turn became that seat's.
class PeerTurnClock {
  public:
    // One frame of `seconds` while `seat` holds the turn; 0 when no other
    // seat's turn is timed. True in the frame the turn outlasts `limit`.
    bool step(int seat, float seconds, float limit);
    void reset() {
        seat_ = 0;
        elapsed_ = 0;
    }
    float elapsed() const { return elapsed_; }

  private:
    int seat_ = 0;
    float elapsed_ = 0;
};

// Ends a relay peer match as at the opponent's leave once the other seat's
// turn has lasted longer than the turn clock and the grace.
ecs::SystemPtr EndMatchWithStalledPeerTurnSystem(model::Contexts& contexts, const PlayRef& play);

}  // namespace velmora::online

/*
 * Turns the running tallies into points for both seats and a winner. The ace count is settled
 * before it is added, and the winner is chosen last, once every bonus is in the scores.
 */
#include "rules/logic/scoring.h"

namespace velmora::rules {

MatchScore scoreMatch(const Tallies& tallies, int localSeat) {
    MatchScore result;
    if (tallies.clubs[0] > tallies.clubs[1]) {
        result.clubsSeat = 1;
        result.clubsCount = tallies.clubs[0];
        result.score[0] += kClubsMajorityPoints;
    } else {
        result.clubsSeat = 2;
        result.clubsCount = tallies.clubs[1];
        result.score[1] += kClubsMajorityPoints;
    }
    result.correctedSeatOneAces = tallies.aces[0];
    if (tallies.aces[0] + tallies.aces[1] != kAcesInDeck) {
        // Seat 2's tally is taken as it stands: with aces 2 and 1, seat 1 is counted as having 3.
        result.correctedSeatOneAces = kAcesInDeck - tallies.aces[1];
    }
    result.score[0] += result.correctedSeatOneAces + tallies.jacks[0];
    result.score[1] += tallies.aces[1] + tallies.jacks[1];
    result.score[0] += kSweepPoints * tallies.sweeps[0];
    result.score[1] += kSweepPoints * tallies.sweeps[1];
    // Zero must be kept out here, since the choice below would give the points to seat 2.
    if (tallies.tenOfDiamonds != 0)
        result.score[tallies.tenOfDiamonds == 1 ? 0 : 1] += kTenOfDiamondsPoints;
    if (tallies.twoOfClubs != 0) result.score[tallies.twoOfClubs == 1 ? 0 : 1] += kTwoOfClubsPoints;
    if (result.score[0] != result.score[1]) {
        result.winner = result.score[0] > result.score[1] ? 1 : 2;
    } else {
        result.winner = localSeat == 1 ? 1 : 2;
    }
    return result;
}

}  // namespace velmora::rules

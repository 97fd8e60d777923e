#pragma once

namespace velmora::rules {

inline constexpr int kClubsMajorityPoints = 7;
inline constexpr int kTenOfDiamondsPoints = 3;
inline constexpr int kTwoOfClubsPoints = 2;
inline constexpr int kSweepPoints = 5;
inline constexpr int kAcesInDeck = 4;

// What each seat won over a match, as the running tallies hold it.
struct Tallies {
    int clubs[2] = {0, 0};
    int aces[2] = {0, 0};
    int jacks[2] = {0, 0};
    int sweeps[2] = {0, 0};
    int tenOfDiamonds = 0;  // the seat that won it, 0 while nobody has
    int twoOfClubs = 0;
};

struct MatchScore {
    int score[2] = {0, 0};
    int clubsSeat = 0;  // the seat of the clubs majority
    int clubsCount = 0;
    int correctedSeatOneAces = 0;
    int winner = 0;
};

// Scores a finished match. Only seat 1's ace tally is mended when the two do not
// add up to four; a tie goes to the local seat.
MatchScore scoreMatch(const Tallies& tallies, int localSeat);

}  // namespace velmora::rules

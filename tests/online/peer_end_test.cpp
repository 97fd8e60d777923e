// Two honest phones over a real relay on loopback, and a phone that goes to
// the background at the end of a match. At the moment its own last card
// decides the match, before the other phone has taken its last moves: those
// moves reach the other phone ahead of the leave, so both show the one result
// and its winner, and neither counts the leave as a forfeit with its win on
// top of the result's. At the moment it agrees to a rematch, which the dealer
// deals at once: the next match is on, and the leave is its forfeit on both.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "online/cheating_peer.h"
#include "online/peer_turn_clock.h"

namespace velmora::testing {
namespace {

TEST_F(CheatingPeer, APhoneThatLeavesAsItsLastCardDecidesTheMatchLeavesOneResult) {
    for (const std::uint64_t seed : {1U, 2U, 3U}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_NO_FATAL_FAILURE(meet());
        Heard& heardA = listen(*honest);
        Heard& heardB = listen(*cheater);
        std::array<int, 2> winners = {0, 0};
        std::array<int, 2> seats = {0, 0};
        bool tied = false;
        bool paused = false;
        everyFrame = [&] {
            std::size_t i = 0;
            for (PeerPhone* p : {honest.get(), cheater.get()}) {
                PeerPhone& other = p == honest.get() ? *cheater : *honest;
                model::GameContext& game = p->contexts().game;
                if (!paused && game.isMatchFinish() && !other.contexts().game.isMatchFinish()) {
                    paused = true;
                    p->play().matchMaking().OnApplicationPause();
                }
                if (winners.at(i) == 0 && game.hasWiner()) {
                    winners.at(i) = game.winer().winerPlayerID;
                    seats.at(i) = p->seat();
                    tied = game.hasPlayer1Score() && game.hasPlayer2Score() &&
                           game.player1Score().value == game.player2Score().value;
                }
                ++i;
            }
        };
        ASSERT_TRUE(playToTheEnd(seed)) << honest->describe() << "\n" << cheater->describe();
        everyFrame = nullptr;
        EXPECT_TRUE(paused);
        EXPECT_EQ(heardA.opponentLeft + heardB.opponentLeft, 0)
            << "a win for the leave of a phone whose match was decided";
        EXPECT_EQ(heardA.youLeft + heardB.youLeft, 0);
        EXPECT_NE(winners[0], 0);
        // A tie is each phone's own win; any other result has one winner.
        if (tied) {
            EXPECT_EQ(winners, seats) << "a tie that was not the local player's win";
        } else {
            EXPECT_EQ(winners[0], winners[1]) << "the phones name different winners";
        }
        EXPECT_EQ(honest->lastTally, cheater->lastTally);
        EXPECT_EQ(honest->failureCount() + cheater->failureCount(), 0U);
        for (PeerPhone* p : {honest.get(), cheater.get()}) p->play().matchMaking().LeaveRoom();
        frames(1);
    }
}

TEST_F(CheatingPeer, APhoneThatLeavesAsItAgreesToARematchForfeitsItOnBothPhones) {
    for (const int leaverSeat : {1, 2}) {
        SCOPED_TRACE("the last to agree and the leaver: seat " + std::to_string(leaverSeat));
        ASSERT_NO_FATAL_FAILURE(meet());
        ASSERT_TRUE(playToTheEnd(4)) << honest->describe() << "\n" << cheater->describe();
        PeerPhone& leaver = honest->seat() == leaverSeat ? *honest : *cheater;
        PeerPhone& stayer = honest->seat() == leaverSeat ? *cheater : *honest;
        Heard& left = listen(leaver);
        Heard& stayed = listen(stayer);
        stayer.contexts().core.createEntity().isRematchRequestClicked(true);
        ASSERT_TRUE(until([&] {
            return stayer.seat() == 1 ? leaver.contexts().core.isRematchAcceptedByPlayer1()
                                      : leaver.contexts().core.isRematchAcceptedByPlayer2();
        }));
        leaver.contexts().core.createEntity().isRematchAcceptClicked(true);
        bool paused = false;
        everyFrame = [&] {
            if (!paused && leaver.contexts().core.isRematchAcceptedByBothPlayers()) {
                paused = true;
                leaver.play().matchMaking().OnApplicationPause();
            }
        };
        frames(online::kPeerTurnGraceSeconds);
        everyFrame = nullptr;
        EXPECT_TRUE(paused);
        EXPECT_EQ(left.youLeft, 1) << leaver.describe();
        EXPECT_EQ(stayed.opponentLeft, 1) << stayer.describe();
        EXPECT_EQ(left.opponentLeft + stayed.youLeft, 0);
        EXPECT_FALSE(stayer.mirror().InRoom()) << "a match against nobody: " << stayer.describe();
        EXPECT_EQ(stayer.play().refusedCount(), 0U) << stayer.describe();
        EXPECT_EQ(honest->failureCount() + cheater->failureCount(), 0U);
        for (PeerPhone* p : {honest.get(), cheater.get()}) p->play().matchMaking().LeaveRoom();
        frames(1);
    }
}

}  // namespace
}  // namespace velmora::testing

// Two honest phones over a real relay on loopback, and a phone that goes to
// the background the moment its own last card decides the match, before the
// other phone has taken its last moves. Those moves reach the other phone
// ahead of the leave, so both show the one result and its winner, and neither
// counts the leave as a forfeit with its win on top of the result's.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "online/cheating_peer.h"

namespace velmora::testing {
namespace {

TEST_F(CheatingPeer, APhoneThatLeavesAsItsLastCardDecidesTheMatchLeavesOneResult) {
    for (const std::uint64_t seed : {1U, 2U, 3U}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_NO_FATAL_FAILURE(meet());
        Heard& heardA = listen(*honest);
        Heard& heardB = listen(*cheater);
        std::array<int, 2> winners = {0, 0};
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
                if (winners.at(i) == 0 && game.hasWiner())
                    winners.at(i) = game.winer().winerPlayerID;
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
        EXPECT_EQ(winners[0], winners[1]) << "the phones name different winners";
        EXPECT_EQ(honest->lastTally, cheater->lastTally);
        EXPECT_EQ(honest->failureCount() + cheater->failureCount(), 0U);
        for (PeerPhone* p : {honest.get(), cheater.get()}) p->play().matchMaking().LeaveRoom();
        frames(1);
    }
}

}  // namespace
}  // namespace velmora::testing

// A phone that stops on its own turn over the relay: it never plays, or plays
// a card that could take and sends nothing after, or plays a card that takes
// nothing and never hands the turn back. Its own clock is set long, so it stays
// in the room as a broken or cheating phone would. The honest phone ends the
// match as at its leave once the turn has outlasted the clock and the grace;
// an honest opponent's own clock still ends the match by its leave, once.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "online/cheating_peer.h"
#include "online/peer_turn_clock.h"

namespace velmora::testing {
namespace {

constexpr int kStallerTurnTime = 3600;  // far past any wait of the test
constexpr double kTurnTime = shell::GameConfigValues::kTurnTime;
constexpr double kLimit = kTurnTime + online::kPeerTurnGraceSeconds;
// The turn became the other seat's a few frames before the count here starts.
constexpr double kSlack = 1.0;
constexpr double kLookAfter = 3.0;  // seconds stepped past the end, for a second one

shell::GameConfigValues stallerValues() {
    shell::GameConfigValues values;
    values.turnTime = kStallerTurnTime;
    return values;
}

class StallingPeer : public CheatingPeer {
  protected:
    StallingPeer() : CheatingPeer(stallerValues()) {}

    // A card of no value to the table alone: a non-jack onto an empty table.
    std::vector<std::string> takesNothing() {
        for (GameEntity* c : table()) toStock(c);
        for (GameEntity* c : handOf(cheater->seat())) {
            if (c->card().cardNumber != rules::kJack) return {"1|" + text(c)};
        }
        ADD_FAILURE() << "the stalling phone holds only jacks";
        return {};
    }
};

TEST_F(StallingPeer, AStalledTurnEndsAsTheOpponentsLeaveAfterTheClockAndTheGrace) {
    struct Case {
        const char* name;
        std::function<std::vector<std::string>()> script;
    };
    const std::vector<Case> cases = {
        {"it never plays", [] { return std::vector<std::string>{}; }},
        {"it plays a card that could take and sends nothing after",
         [&] {
             GameEntity* taker = takerOfAny().second;
             if (taker == nullptr) {
                 ADD_FAILURE() << "no card to take";
                 return std::vector<std::string>{};
             }
             return std::vector<std::string>{"1|" + text(taker)};
         }},
        {"it plays a card that takes nothing and never hands the turn back",
         [&] { return takesNothing(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(meetUntilTheCheatersTurn());
        Heard& heard = listen();
        const std::size_t refused = honest->play().refusedCount();
        const int wonBefore = wonBy(*honest, cheater->seat());
        for (const std::string& message : c.script()) send(message);

        const double ended = secondsUntil([&] { return heard.opponentLeft > 0; }, kLimit + 5);
        EXPECT_GE(ended, kLimit - kSlack) << honest->describe();
        EXPECT_LE(ended, kLimit + kSlack) << honest->describe();
        frames(kLookAfter);
        EXPECT_EQ(heard.opponentLeft, 1);
        EXPECT_EQ(heard.youLeft, 0);
        EXPECT_EQ(turnOn(*honest), cheater->seat());
        EXPECT_EQ(wonBy(*honest, cheater->seat()), wonBefore);
        EXPECT_EQ(honest->play().refusedCount(), refused + 1);
        ASSERT_FALSE(honest->play().refusedMoves().empty());
        EXPECT_NE(honest->play().refusedMoves().back().find("past the clock"), std::string::npos);
        EXPECT_FALSE(honest->mirror().InRoom());
        EXPECT_EQ(honest->failureCount(), 0U) << honest->describe();
    }
    // The next search meets a person again.
    ASSERT_NO_FATAL_FAILURE(meetUntilTheCheatersTurn());
    EXPECT_FALSE(honest->contexts().game.isVsBotGame());
}

// The opponent's phone is honest and its player idle: its own clock makes it
// leave, and the relay's word of the leave ends the match here, once.
TEST_F(CheatingPeer, AnHonestOpponentsClockStillEndsTheMatchByItsLeaveOnce) {
    ASSERT_NO_FATAL_FAILURE(meetUntilTheCheatersTurn());
    Heard& heard = listen();
    const std::size_t refused = honest->play().refusedCount();

    const double ended = secondsUntil([&] { return heard.opponentLeft > 0; }, kLimit + 5);
    EXPECT_GT(ended, 0);
    EXPECT_LE(ended, kTurnTime + kSlack);
    frames(online::kPeerTurnGraceSeconds + kLookAfter);
    EXPECT_FALSE(honest->mirror().InRoom());
    EXPECT_EQ(heard.opponentLeft, 1);
    EXPECT_EQ(heard.youLeft, 0);
    EXPECT_EQ(honest->play().refusedCount(), refused);
    EXPECT_EQ(honest->failureCount(), 0U) << honest->describe();

    ASSERT_NO_FATAL_FAILURE(meetUntilTheCheatersTurn());
    EXPECT_FALSE(honest->contexts().game.isVsBotGame());
}

}  // namespace
}  // namespace velmora::testing

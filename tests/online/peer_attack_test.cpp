// A real phone over a real relay on loopback, and over the link, against a peer
// that sends what no phone of ours would: a seed out of turn or after the
// result, or nothing at all on its turn. The honest phone keeps one deck, the
// same as the other's, and is never left waiting with no way on.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "online/cheating_peer.h"

namespace velmora::testing {
namespace {

constexpr auto kDeckCards = static_cast<std::size_t>(rules::kDeckSize);
constexpr std::size_t kHugeField = 60 * 1024;

class HostilePeer : public CheatingPeer {
  protected:
    std::size_t cards(PeerPhone& p) {
        return p.contexts().game.getGroup(GameMatcher::Card).count();
    }
    static int seedOf(PeerPhone& p) {
        return p.contexts().core.hasOnlineRandomSeed() ? p.contexts().core.onlineRandomSeed().seed
                                                       : -1;
    }
};

// After the result, every opcode: nothing deals a new match but a rematch
// both seats accepted.
TEST_F(HostilePeer, AfterTheResultNoMessageDealsANewMatch) {
    ASSERT_NO_FATAL_FAILURE(meet());
    ASSERT_TRUE(playToTheEnd());
    frames(1);
    const int seed = seedOf(*honest);
    for (const std::string& m :
         {std::string("1|5|Hearts"), std::string("2|5|Hearts"),
          "3|" + std::to_string(honest->seat()), "7|1|" + std::to_string(cheater->seat())})
        send(m);
    frames(1);
    EXPECT_FALSE(honest->contexts().game.isGameStart()) << honest->describe();
    send("5|4242");
    frames(2);
    EXPECT_FALSE(honest->contexts().game.isGameStart())
        << "a seed after the result dealt: " << honest->describe();
    EXPECT_EQ(seedOf(*honest), seed);
}

// The seat that must not send a seed sends one, once, the moment it is in the
// room: the two phones must still deal one deck, the same one.
TEST_F(HostilePeer, ASeedFromTheWrongSeatDealsOneDeck) {
    bool sent = false;
    everyFrame = [&] {
        if (cheater->mirror().InRoom() && !sent) {
            send("5|1000");
            sent = true;
        }
    };
    ASSERT_NO_FATAL_FAILURE(meet());
    everyFrame = nullptr;
    frames(1);
    EXPECT_EQ(cards(*honest), kDeckCards);
    EXPECT_EQ(seedOf(*honest), seedOf(*cheater)) << "the two phones deal different decks";
    ASSERT_TRUE(playToTheEnd()) << honest->describe() << "\n" << cheater->describe();
    EXPECT_EQ(honest->lastTally, cheater->lastTally);
    EXPECT_EQ(honest->play().refusedCount(), 0U) << honest->describe();
    EXPECT_EQ(honest->failureCount(), 0U) << honest->describe();
}

// A peer that stays in the room and says nothing on its turn: the honest
// phone must get a way on that is not its own forfeit.
TEST_F(HostilePeer, ASilentPeerLeavesAWayOn) {
    ASSERT_NO_FATAL_FAILURE(meetUntilTheCheatersTurn());
    Heard& heard = listen();
    cheaterFrozen = true;
    frames(120);
    EXPECT_EQ(heard.opponentLeft, 1)
        << "still waiting on the other seat's turn: " << honest->describe();
    // Its own quit is all that is left, and that counts as its leave.
    cheaterFrozen = false;
    honest->play().matchMaking().LeaveRoom();
    frames(2);
    EXPECT_EQ(heard.youLeft, 0);
    cheater->play().matchMaking().LeaveRoom();
    frames(2);
    ASSERT_NO_FATAL_FAILURE(meetUntilTheCheatersTurn());
    EXPECT_FALSE(honest->contexts().game.isVsBotGame());
}

// Over the Bluetooth link: torn, non-ASCII and oversized packets on the
// cheater's turn, then a seed after the result.
TEST_F(HostilePeer, OverTheLinkNothingCountsAndNoSeedDealsAfterTheResult) {
    honest->bluetooth().peer = &cheater->bluetooth();
    cheater->bluetooth().peer = &honest->bluetooth();
    honest->bluetooth().linked = cheater->bluetooth().linked = true;
    honest->contexts().core.ReplaceSelf(1);
    cheater->contexts().core.ReplaceSelf(2);
    honest->contexts().core.isBluetoothGame(true);
    cheater->contexts().core.isBluetoothGame(true);
    ASSERT_TRUE(until([&] {
        return honest->contexts().game.isGameStart() && cheater->contexts().game.isGameStart();
    }));
    std::uint64_t state = 77;
    ASSERT_TRUE(until(
        [&] {
            if (turnOn(*honest) == 1) honest->localMove(state);
            return turnOn(*honest) == 2 && turnOn(*cheater) == 2 &&
                   honest->play().pendingMoves().empty() && !honest->contexts().game.isNoMoreMove();
        },
        120));
    const std::vector<std::string> packets = {"1",
                                              "5|",
                                              "1|5",
                                              "1|\xC3\xA9|Hearts",
                                              "1|5|H\xE2\x99\xA5",
                                              "3|\xF0\x9F\x98\x80",
                                              "7|0|2",
                                              "7|-1|2",
                                              "4|" + std::string(kHugeField, 'x'),
                                              "17|chat",
                                              "16|name",
                                              "1|5|Hearts\n3|1",
                                              "\n",
                                              "5|1234"};
    for (const std::string& m : packets) cheater->bluetooth().send(m);
    frames(0.25 * static_cast<double>(packets.size()) + 2);
    EXPECT_EQ(cards(*honest), kDeckCards);
    EXPECT_EQ(sweepsOf(*honest, 2), 0);
    // None of it ended the game: it plays to its end, and a seed after the
    // result deals nothing.
    ASSERT_TRUE(honest->contexts().core.isBluetoothGame()) << honest->describe();
    ASSERT_TRUE(playToTheEnd()) << honest->describe() << "\n" << cheater->describe();
    EXPECT_EQ(honest->lastTally, cheater->lastTally);
    frames(1);
    const int seed = seedOf(*honest);
    cheater->bluetooth().send("5|4242");
    frames(2);
    EXPECT_FALSE(honest->contexts().game.isGameStart())
        << "a seed after the result dealt: " << honest->describe();
    EXPECT_EQ(seedOf(*honest), seed);
    EXPECT_EQ(honest->failureCount(), 0U) << honest->describe();
}

}  // namespace
}  // namespace velmora::testing

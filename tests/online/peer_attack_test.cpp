// A real phone over a real relay on loopback, and over the link, against a peer
// that sends what no phone of ours would: a seed out of turn or after the
// result, or nothing at all on its turn. The honest phone keeps one deck, the
// same as the other's, and is never left waiting with no way on.
// These fail today and are disabled until the phone holds to them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <functional>
#include <thread>

#include "core_state/core_matcher.h"
#include "online/peer_phone.h"
#include "online/peer_protocol.h"
#include "relay/server/loopback_relay.h"

namespace velmora::testing {
namespace {

constexpr std::size_t kDeckCards = 52;
constexpr std::size_t kHugeField = 60 * 1024;

struct Heard : core_state::IOpponentLeftOnlineMatchListener,
               core_state::IYouLeftOnlineMatchListener {
    void OnOpponentLeftOnlineMatch(core_state::CoreEntity&) override { ++opponentLeft; }
    void OnYouLeftOnlineMatch(core_state::CoreEntity&) override { ++youLeft; }
    int opponentLeft = 0;
    int youLeft = 0;
};

class HostilePeer : public ::testing::Test {
  protected:
    HostilePeer()
        : relay_(net::Transport::Tcp, std::filesystem::temp_directory_path() /
                                          ("velmora-attack-relay-" + std::to_string(::getpid()))) {
        honest = std::make_unique<PeerPhone>("A3", relay_.loop(), relay_.port());
        cheater = std::make_unique<PeerPhone>("B7", relay_.loop(), relay_.port());
    }

    void frame() {
        relay_.serve();
        honest->frame();
        if (!cheaterFrozen) cheater->frame();
        if (everyFrame) everyFrame();
    }
    bool until(const std::function<bool()>& done, double seconds = 30) {
        for (int i = 0; i < static_cast<int>(seconds / PeerPhone::kFrame); ++i) {
            if (done()) return true;
            frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }
    void frames(double seconds) {
        until([] { return false; }, seconds);
    }
    int turnOn(PeerPhone& phone) {
        model::GameContext& game = phone.contexts().game;
        return game.hasTurn() ? game.turn().turnID : 0;
    }
    void search(PeerPhone& p) {
        p.contexts().game.isMainMenuClicked(true);
        p.contexts().core.isOnMainMenu(true);
        frames(0.3);
        p.contexts().core.isOnMainMenu(false);
        p.contexts().core.createEntity().isPhotonMatchmakingClicked(true);
    }
    void meet() {
        search(*honest);
        ASSERT_TRUE(until([&] { return honest->contexts().core.isPhotonInRoom(); }));
        search(*cheater);
        ASSERT_TRUE(until([&] {
            return honest->contexts().game.isGameStart() &&
                   cheater->contexts().game.isGameStart() && honest->seat() + cheater->seat() == 3;
        })) << honest->describe();
    }
    void meetUntilTheCheatersTurn() {
        ASSERT_NO_FATAL_FAILURE(meet());
        std::uint64_t state = 77;
        ASSERT_TRUE(until([&] {
            if (turnOn(*honest) == honest->seat()) honest->localMove(state);
            return turnOn(*honest) == cheater->seat() && turnOn(*cheater) == cheater->seat() &&
                   honest->play().pendingMoves().empty() && !honest->contexts().game.isNoMoreMove();
        }));
        frames(0.2);
    }
    // Both play their own parts to the result.
    bool playToTheEnd() {
        std::uint64_t stateA = 3;
        std::uint64_t stateB = 5;
        const int doneA = honest->finished;
        const int doneB = cheater->finished;
        return until(
            [&] {
                honest->localMove(stateA);
                cheater->localMove(stateB);
                return honest->finished > doneA && cheater->finished > doneB;
            },
            900);
    }
    std::size_t cards(PeerPhone& p) {
        return p.contexts().game.getGroup(GameMatcher::Card).count();
    }
    int sweepsOf(PeerPhone& phone, int seat) {
        model::GameContext& game = phone.contexts().game;
        if (seat == 1) return game.hasPlayer1Soors() ? game.player1Soors().value : 0;
        return game.hasPlayer2Soors() ? game.player2Soors().value : 0;
    }
    static int seedOf(PeerPhone& p) {
        return p.contexts().core.hasOnlineRandomSeed() ? p.contexts().core.onlineRandomSeed().seed
                                                       : -1;
    }
    void send(const std::string& m) { cheater->play().multiPlayer().SendEvent(m); }

    relay::LoopbackRelay relay_;
    std::unique_ptr<PeerPhone> honest;
    std::unique_ptr<PeerPhone> cheater;
    std::function<void()> everyFrame;
    bool cheaterFrozen = false;  // its app stops, its socket stays open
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
    Heard heard;
    honest->contexts().core.createEntity().AddOpponentLeftOnlineMatchListener(&heard);
    honest->contexts().core.createEntity().AddYouLeftOnlineMatchListener(&heard);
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
    if (honest->contexts().core.isBluetoothGame()) {
        ASSERT_TRUE(playToTheEnd()) << honest->describe() << "\n" << cheater->describe();
        EXPECT_EQ(honest->lastTally, cheater->lastTally);
        frames(1);
        cheater->bluetooth().send("5|4242");
        frames(2);
        EXPECT_FALSE(honest->contexts().game.isGameStart())
            << "a seed after the result dealt: " << honest->describe();
    }
    EXPECT_EQ(honest->failureCount(), 0U) << honest->describe();
}

}  // namespace
}  // namespace velmora::testing

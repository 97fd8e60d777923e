// A real phone over a real relay on loopback against a peer that sends what no
// phone of ours would: torn and oversized texts, unknown opcodes, moves out of
// their time, floods, a seed out of turn. The honest phone never crashes,
// never counts what the peer may not do, keeps one deck, and searches again.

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
constexpr int kFlood = 500;

std::string text(GameEntity* card) {
    return std::to_string(card->card().cardNumber) + "|" + online::suitText(card->card().type);
}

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
        if (third) third->frame();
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
    std::vector<GameEntity*> where(const std::function<bool(GameEntity&)>& is) {
        std::vector<GameEntity*> found;
        for (GameEntity* c : cheater->contexts().game.getGroup(GameMatcher::Card).entities()) {
            if (is(*c)) found.push_back(c);
        }
        return found;
    }
    std::vector<GameEntity*> handOf(int seat) {
        return where([seat](GameEntity& c) {
            return c.hasPlayer() && c.player().playerID == seat && !c.hasMid() &&
                   !c.hasWonByPlayer();
        });
    }
    std::vector<GameEntity*> table() {
        return where([](GameEntity& c) { return c.hasMid() && !c.hasWonByPlayer(); });
    }
    std::vector<GameEntity*> stock() {
        return where([](GameEntity& c) { return c.isDeck(); });
    }
    std::size_t cards(PeerPhone& p) {
        return p.contexts().game.getGroup(GameMatcher::Card).count();
    }
    int wonBy(PeerPhone& phone, int seat) {
        int count = 0;
        for (GameEntity* c : phone.contexts().game.getGroup(GameMatcher::Card).entities()) {
            count += c->hasWonByPlayer() && c->wonByPlayer().playerID == seat ? 1 : 0;
        }
        return count;
    }
    int sweepsOf(PeerPhone& phone, int seat) {
        model::GameContext& game = phone.contexts().game;
        if (seat == 1) return game.hasPlayer1Soors() ? game.player1Soors().value : 0;
        return game.hasPlayer2Soors() ? game.player2Soors().value : 0;
    }
    void send(const std::string& m) { cheater->play().multiPlayer().SendEvent(m); }

    relay::LoopbackRelay relay_;
    std::unique_ptr<PeerPhone> honest;
    std::unique_ptr<PeerPhone> cheater;
    std::unique_ptr<PeerPhone> third;
    std::function<void()> everyFrame;
    bool cheaterFrozen = false;  // its app stops, its socket stays open
};

// Each script is sent on the cheater's turn; the honest phone either plays on
// to a result both phones agree on, or ends the match as at a leave.
TEST_F(HostilePeer, MalformedAndUntimelyMessagesNeverCount) {
    using Script = std::function<std::vector<std::string>()>;
    struct Case {
        const char* name;
        Script script;
    };
    auto seat = [this] { return std::to_string(cheater->seat()); };
    auto honestSeat = [this] { return std::to_string(honest->seat()); };
    const std::string huge(kHugeField, '7');
    const std::string hugeText(kHugeField, 'x');
    const std::vector<Case> cases = {
        {"torn card messages",
         [&] {
             return std::vector<std::string>{"1",  "1|",  "1|5", "1||Hearts", "2",
                                             "2|", "2|5", "3",   "3|",        "7",
                                             "7|", "7|1", "15",  "15|",       ""};
         }},
        {"numbers out of range",
         [&] {
             return std::vector<std::string>{"1|0|Hearts",
                                             "1|14|Hearts",
                                             "1|-3|Hearts",
                                             "1|99999999999|Hearts",
                                             "1|2147483647|Hearts",
                                             "1|-2147483648|Spades",
                                             "2|0|Hearts",
                                             "2|14|Clubs",
                                             "1|" + huge + "|Hearts",
                                             "3|0",
                                             "3|-1",
                                             "3|99",
                                             "3|2147483647"};
         }},
        {"text where numbers go",
         [&] {
             return std::vector<std::string>{"1|abc|Hearts",
                                             "1|5|NotASuit",
                                             "1|5|hearts",
                                             "1| 5|Hearts",
                                             "1|5 |Hearts",
                                             "1|+5|Hearts",
                                             "1|0x5|Hearts",
                                             "3|two",
                                             "7|one|" + seat(),
                                             "|",
                                             "||"};
         }},
        {"unknown opcodes",
         [&] {
             return std::vector<std::string>{"0|1",         "19|1",  "99|1", "-1|1",  "01|5|Hearts",
                                             "1 |5|Hearts", "18|18", "abc",  hugeText};
         }},
        {"sweep counts of zero, negative, huge and for the other seat",
         [&] {
             return std::vector<std::string>{"7|0|" + seat(), "7|-5|" + seat(),
                                             "7|-2147483648|" + seat()};
         }},
        {"a sweep count for the honest seat",
         [&] { return std::vector<std::string>{"7|1|" + honestSeat()}; }},
        {"a sweep count for a seat that does not exist",
         [&] {
             return std::vector<std::string>{"7|1|3", "7|1|0", "7|1|-1"};
         }},
        {"a huge sweep count", [&] { return std::vector<std::string>{"7|2147483647|" + seat()}; }},
        {"a capture before any card played",
         [&] { return std::vector<std::string>{"2|" + text(table()[0])}; }},
        {"a capture naming the played card alone",
         [&] {
             GameEntity* played = handOf(cheater->seat())[0];
             return std::vector<std::string>{"1|" + text(played), "2|" + text(played)};
         }},
        {"the played card's capture naming a table card twice",
         [&] {
             GameEntity* played = handOf(cheater->seat())[0];
             const std::string t = "2|" + text(table()[0]);
             return std::vector<std::string>{"1|" + text(played), t, t, t, "2|" + text(played)};
         }},
        {"a rematch for each seat and seat numbers out of range",
         [&] {
             return std::vector<std::string>{"15|" + honestSeat(), "15|0", "15|-1", "15|3",
                                             "15|2147483647"};
         }},
        {"a change of turn to the honest seat before any card",
         [&] { return std::vector<std::string>{"3|" + honestSeat()}; }},
        {"profile fields huge and malformed",
         [&] {
             return std::vector<std::string>{"4|" + hugeText,
                                             "4|",
                                             "4",
                                             "8|-1",
                                             "8|99999999999",
                                             "8|abc",
                                             "9|-7",
                                             "9|2147483647",
                                             "9|",
                                             "10|" + hugeText,
                                             "11|\xF0\x9F\x98\x80" + hugeText,
                                             "12|Nowhere",
                                             "12|",
                                             "13|maybe",
                                             "13|",
                                             "14|-100",
                                             "14|2147483647",
                                             "16|" + hugeText,
                                             "17|" + hugeText,
                                             "17|",
                                             "4|a|b|c|d|e"};
         }},
        {"emoji malformed",
         [&] {
             return std::vector<std::string>{
                 "6",    "6|", "6|-1|-1|-1|", "6|999|999|999|", "6|a|b|c|", "6|" + huge + "|1|1|",
                 "6|1|1"};
         }},
        {"emoji and chat flood",
         [&] {
             std::vector<std::string> s;
             for (int i = 0; i < kFlood; ++i) {
                 s.push_back("6|0|" + std::to_string(i % 5) + "|1|");
                 s.push_back("17|line " + std::to_string(i));
             }
             return s;
         }},
        {"extra fields on an honest card",
         [&] {
             GameEntity* played = handOf(cheater->seat())[0];
             return std::vector<std::string>{"1|" + text(played) + "|extra|" + hugeText};
         }},
    };
    std::deque<Heard> heards;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(meetUntilTheCheatersTurn());
        Heard& heard = heards.emplace_back();
        honest->contexts().core.createEntity().AddOpponentLeftOnlineMatchListener(&heard);
        honest->contexts().core.createEntity().AddYouLeftOnlineMatchListener(&heard);
        const int wonBefore = wonBy(*honest, cheater->seat());
        const int sweepsBefore = sweepsOf(*honest, cheater->seat());
        const std::size_t refused = honest->play().refusedCount();
        for (const std::string& message : c.script()) send(message);
        frames(2);
        EXPECT_EQ(heard.youLeft, 0);
        EXPECT_EQ(cards(*honest), kDeckCards);
        EXPECT_EQ(sweepsOf(*honest, cheater->seat()), sweepsBefore);
        EXPECT_EQ(sweepsOf(*honest, honest->seat()), 0);
        const bool ended = heard.opponentLeft > 0;
        std::printf("[case] %s: %s refused+%zu %s\n", c.name, ended ? "ENDED" : "went on",
                    honest->play().refusedCount() - refused,
                    honest->play().refusedMoves().empty()
                        ? ""
                        : honest->play().refusedMoves().back().c_str());
        if (ended) {
            EXPECT_EQ(heard.opponentLeft, 1);
            EXPECT_LE(wonBy(*honest, cheater->seat()), wonBefore + 1);
            EXPECT_FALSE(honest->mirror().InRoom());
        } else {
            ASSERT_TRUE(playToTheEnd()) << honest->describe() << "\n" << cheater->describe();
            EXPECT_EQ(honest->lastTally, cheater->lastTally);
        }
        EXPECT_EQ(honest->failureCount(), 0U) << honest->describe();
    }
    ASSERT_NO_FATAL_FAILURE(meetUntilTheCheatersTurn());
    EXPECT_FALSE(honest->contexts().game.isVsBotGame());
}

// After the result, every opcode: nothing deals a new match but a rematch
// both seats accepted.
TEST_F(HostilePeer, AfterTheResultNoMessageDealsANewMatch) {
    ASSERT_NO_FATAL_FAILURE(meet());
    ASSERT_TRUE(playToTheEnd());
    frames(1);
    auto seedOf = [](PeerPhone& p) {
        return p.contexts().core.hasOnlineRandomSeed() ? p.contexts().core.onlineRandomSeed().seed
                                                       : -1;
    };
    const int seed = seedOf(*honest);
    std::printf("[after] honest seed %d %s\n", seed, honest->describe().c_str());
    auto anyCard = std::string("1|5|Hearts");
    for (const std::string& m :
         {anyCard, std::string("2|5|Hearts"), "3|" + std::to_string(honest->seat()),
          "7|1|" + std::to_string(cheater->seat())})
        send(m);
    frames(1);
    EXPECT_FALSE(honest->contexts().game.isGameStart()) << honest->describe();
    send("5|4242");
    frames(2);
    std::printf("[after seed] honest seed %d->%d cards %zu %s\n", seed, seedOf(*honest),
                cards(*honest), honest->describe().c_str());
    EXPECT_FALSE(honest->contexts().game.isGameStart()) << "a seed after the result dealt";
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
    auto seedOf = [](PeerPhone& p) {
        return p.contexts().core.hasOnlineRandomSeed() ? p.contexts().core.onlineRandomSeed().seed
                                                       : -1;
    };
    std::printf("[seeds] honest seat %d seed %d cards %zu turn %d, cheater seed %d turn %d\n",
                honest->seat(), seedOf(*honest), cards(*honest), turnOn(*honest), seedOf(*cheater),
                turnOn(*cheater));
    for (double t = 0; t < 40 && honest->mirror().InRoom(); t += 5) {
        std::uint64_t a = 3;
        std::uint64_t b = 5;
        until(
            [&] {
                honest->localMove(a);
                cheater->localMove(b);
                return !honest->mirror().InRoom();
            },
            5);
    }
    std::printf("[seeds] 40 s of play: honest inroom %d %s\n", honest->mirror().InRoom(),
                honest->describe().c_str());
    EXPECT_EQ(cards(*honest), kDeckCards);
    EXPECT_EQ(seedOf(*honest), seedOf(*cheater)) << "the two phones deal different decks";
    EXPECT_EQ(honest->play().refusedCount(), 0U) << "an honest peer was taken for a cheat";
    EXPECT_EQ(honest->failureCount(), 0U) << honest->describe();
}

// Two seeds with different values reach the seat that deals from the other's
// seed, with the dealer's own.
TEST_F(HostilePeer, TwoSeedsAtTheStartDealOneDeck) {
    honest = std::make_unique<PeerPhone>("Z9", relay_.loop(), relay_.port());
    int sent = 0;
    everyFrame = [&] {
        if (cheater->mirror().InRoom() && honest->mirror().InRoom() && sent < 2) {
            send("5|" + std::to_string(1000 * ++sent));
        }
    };
    search(*cheater);
    ASSERT_TRUE(until([&] { return cheater->contexts().core.isPhotonInRoom(); }));
    search(*honest);
    ASSERT_TRUE(until([&] {
        return honest->contexts().game.isGameStart() && cheater->contexts().game.isGameStart();
    }));
    everyFrame = nullptr;
    auto seedOf = [](PeerPhone& p) {
        return p.contexts().core.hasOnlineRandomSeed() ? p.contexts().core.onlineRandomSeed().seed
                                                       : -1;
    };
    std::printf("[two seeds] honest seat %d seed %d cards %zu, cheater seed %d\n", honest->seat(),
                seedOf(*honest), cards(*honest), seedOf(*cheater));
    EXPECT_EQ(cards(*honest), kDeckCards);
    frames(1);
    EXPECT_EQ(cards(*honest), kDeckCards);
}

// A message far longer than any phone sends.
TEST_F(HostilePeer, AMegabyteMessage) {
    ASSERT_NO_FATAL_FAILURE(meetUntilTheCheatersTurn());
    send("17|" + std::string(1024 * 1024, 'x'));
    send("1|" + std::string(1024 * 1024, '5') + "|Hearts");
    frames(3);
    std::printf("[mega] honest inroom %d cheater inroom %d %s\n", honest->mirror().InRoom(),
                cheater->mirror().InRoom(), honest->describe().c_str());
    EXPECT_EQ(honest->failureCount(), 0U);
    if (honest->mirror().InRoom()) {
        EXPECT_TRUE(playToTheEnd()) << honest->describe() << "\n" << cheater->describe();
        EXPECT_EQ(honest->lastTally, cheater->lastTally);
    }
}

// A cheat and the cheater's leave in one frame, a plain leave, and a leave
// followed at once by a search with the same id: the win and its coins come once.
TEST_F(HostilePeer, ALeaveInterleavedWithACheatRewardsOnce) {
    struct Way {
        const char* name;
        std::vector<std::string> before;
        bool comesBack;
    };
    const std::vector<Way> ways = {
        {"a plain leave", {}, false},
        {"a cheat then the leave", {"7|20|2", "7|40|2"}, false},
        {"a leave and back with the same id", {}, true},
        {"a cheat, the leave and back", {"15|2"}, true},
    };
    std::deque<Heard> heards;
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        ASSERT_NO_FATAL_FAILURE(meetUntilTheCheatersTurn());
        Heard& heard = heards.emplace_back();
        honest->contexts().core.createEntity().AddOpponentLeftOnlineMatchListener(&heard);
        honest->contexts().core.createEntity().AddYouLeftOnlineMatchListener(&heard);
        const int credit = honest->contexts().core.credit().Value;
        for (const std::string& m : w.before) send(m);
        cheater->play().matchMaking().LeaveRoom();
        if (w.comesBack) {
            frames(0.05);
            search(*cheater);
        }
        frames(4);
        std::printf(
            "[leave] %s: opponentLeft %d youLeft %d credit %d->%d inroom %d cheater inroom %d "
            "cheater started %d\n",
            w.name, heard.opponentLeft, heard.youLeft, credit,
            honest->contexts().core.credit().Value, honest->mirror().InRoom(),
            cheater->mirror().InRoom(), cheater->contexts().game.isGameStart());
        EXPECT_EQ(heard.opponentLeft, 1);
        EXPECT_EQ(heard.youLeft, 0);
        EXPECT_EQ(cards(*honest), kDeckCards);
        EXPECT_EQ(honest->failureCount(), 0U) << honest->describe();
        cheater->play().matchMaking().LeaveRoom();
        frames(1);
    }
    ASSERT_NO_FATAL_FAILURE(meetUntilTheCheatersTurn());
    EXPECT_FALSE(honest->contexts().game.isVsBotGame());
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
    std::printf("[silent] 120 s: honest %s inroom %d left %d/%d\n", honest->describe().c_str(),
                honest->mirror().InRoom(), heard.opponentLeft, heard.youLeft);
    EXPECT_EQ(heard.opponentLeft, 1) << "still waiting on the other seat's turn";
    cheaterFrozen = false;
    // Its own quit is all that is left, and it counts as its leave.
    honest->play().matchMaking().LeaveRoom();
    frames(2);
    std::printf("[silent] the honest leave: opponentLeft %d youLeft %d\n", heard.opponentLeft,
                heard.youLeft);
    cheater->play().matchMaking().LeaveRoom();
    frames(2);
    ASSERT_NO_FATAL_FAILURE(meetUntilTheCheatersTurn());
    EXPECT_FALSE(honest->contexts().game.isVsBotGame());
}

// A third phone searches while the two play: it never enters their room.
TEST_F(HostilePeer, AThirdPhoneNeverJoinsAMatch) {
    ASSERT_NO_FATAL_FAILURE(meetUntilTheCheatersTurn());
    third = std::make_unique<PeerPhone>("C9", relay_.loop(), relay_.port());
    search(*third);
    frames(5);
    std::printf("[third] inroom %d seat %d started %d\n", third->mirror().InRoom(), third->seat(),
                third->contexts().game.isGameStart());
    third->play().multiPlayer().SendEvent("1|" + text(handOf(cheater->seat())[0]));
    third->play().multiPlayer().SendEvent("5|99");
    frames(2);
    EXPECT_EQ(cards(*honest), kDeckCards);
    ASSERT_TRUE(playToTheEnd()) << honest->describe() << "\n" << cheater->describe();
    EXPECT_EQ(honest->lastTally, cheater->lastTally);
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
    std::printf("[link] after packets: %s bt %d refused %zu\n", honest->describe().c_str(),
                honest->contexts().core.isBluetoothGame(), honest->play().refusedCount());
    EXPECT_EQ(cards(*honest), kDeckCards);
    EXPECT_EQ(sweepsOf(*honest, 2), 0);
    if (honest->contexts().core.isBluetoothGame()) {
        ASSERT_TRUE(playToTheEnd()) << honest->describe() << "\n" << cheater->describe();
        EXPECT_EQ(honest->lastTally, cheater->lastTally);
        frames(1);
        cheater->bluetooth().send("5|4242");
        frames(2);
        std::printf("[link] seed after the result: %s\n", honest->describe().c_str());
        EXPECT_FALSE(honest->contexts().game.isGameStart()) << "a seed after the result dealt";
    }
    EXPECT_EQ(honest->failureCount(), 0U) << honest->describe();
}

}  // namespace
}  // namespace velmora::testing

// A real phone over a real relay on loopback against a phone that cheats: on
// its turn the cheater sends scripted texts instead of its moves. Nothing of a
// cheat counts; the match goes on as if it never came, or ends as at the
// cheater's leave, and the next search meets a person again.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <thread>

#include "core_state/core_matcher.h"
#include "online/peer_phone.h"
#include "online/peer_protocol.h"
#include "relay/server/loopback_relay.h"

namespace velmora::testing {
namespace {

constexpr int kQueuedFlood = 10000;
constexpr int kSpareSlot = 60;  // a table slot far from the ones in use

std::string text(GameEntity* card) {
    return std::to_string(card->card().cardNumber) + "|" + online::suitText(card->card().type);
}

GameEntity* sameCard(PeerPhone& phone, GameEntity* card) {
    for (GameEntity* c : phone.contexts().game.getGroup(GameMatcher::Card).entities()) {
        if (c->card().cardNumber == card->card().cardNumber && c->card().type == card->card().type)
            return c;
    }
    return nullptr;
}

struct Heard : core_state::IOpponentLeftOnlineMatchListener,
               core_state::IYouLeftOnlineMatchListener {
    void OnOpponentLeftOnlineMatch(core_state::CoreEntity&) override { ++opponentLeft; }
    void OnYouLeftOnlineMatch(core_state::CoreEntity&) override { ++youLeft; }
    int opponentLeft = 0;
    int youLeft = 0;
};

class CheatingPeer : public ::testing::Test {
  protected:
    CheatingPeer()
        : relay_(net::Transport::Tcp, std::filesystem::temp_directory_path() /
                                          ("velmora-cheat-relay-" + std::to_string(::getpid()))) {
        honest = std::make_unique<PeerPhone>("A3", relay_.loop(), relay_.port());
        cheater = std::make_unique<PeerPhone>("B7", relay_.loop(), relay_.port());
    }

    void frame() {
        relay_.serve();
        honest->frame();
        cheater->frame();
    }
    bool until(const std::function<bool()>& done, double seconds = 30) {
        for (int i = 0; i < static_cast<int>(seconds / PeerPhone::kFrame); ++i) {
            if (done()) return true;
            frame();
            // The relay's answers take a moment of the machine's own time.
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

    // Both search; the honest phone plays its turns until the cheater's comes.
    void meetUntilTheCheatersTurn() {
        for (PeerPhone* p : {honest.get(), cheater.get()}) {
            p->contexts().game.isMainMenuClicked(true);
            p->contexts().core.isOnMainMenu(true);
        }
        frames(0.3);
        for (PeerPhone* p : {honest.get(), cheater.get()}) p->contexts().core.isOnMainMenu(false);
        honest->contexts().core.createEntity().isPhotonMatchmakingClicked(true);
        ASSERT_TRUE(until([&] { return honest->contexts().core.isPhotonInRoom(); }));
        cheater->contexts().core.createEntity().isPhotonMatchmakingClicked(true);
        ASSERT_TRUE(until([&] {
            return honest->contexts().game.isGameStart() &&
                   cheater->contexts().game.isGameStart() && honest->seat() + cheater->seat() == 3;
        }));
        std::uint64_t state = 77;
        ASSERT_TRUE(until([&] {
            if (turnOn(*honest) == honest->seat()) honest->localMove(state);
            return turnOn(*honest) == cheater->seat() && turnOn(*cheater) == cheater->seat() &&
                   honest->play().pendingMoves().empty() && !honest->contexts().game.isNoMoreMove();
        }));
        frames(0.2);
    }

    // The cards of one place on the cheater's table, which is the honest one's too.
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
    // On both phones alike, so that they stay in step.
    void toCheatersHand(GameEntity* card) {
        for (PeerPhone* p : {honest.get(), cheater.get()}) {
            GameEntity* c = sameCard(*p, card);
            c->isDeck(false);
            c->ReplacePlayer(cheater->seat());
        }
    }
    void toStock(GameEntity* card) {
        for (PeerPhone* p : {honest.get(), cheater.get()}) {
            GameEntity* c = sameCard(*p, card);
            if (c->hasMid()) c->RemoveMid();
            if (c->hasPlayer()) c->RemovePlayer();
            c->isDeck(true);
        }
    }
    // A small table card and a stock card that takes it alone, given to the
    // cheater. Without such a pair, two stock cards make one: the first goes
    // to the table.
    std::pair<GameEntity*, GameEntity*> takerOfAny() {
        auto pairFrom = [this](const std::vector<GameEntity*>& taken) {
            for (GameEntity* t : taken) {
                if (t->card().cardNumber >= rules::kJack) continue;
                for (GameEntity* c : stock()) {
                    if (c != t && c->card().cardNumber + t->card().cardNumber == rules::kCaptureSum)
                        return std::pair{t, c};
                }
            }
            return std::pair<GameEntity*, GameEntity*>{nullptr, nullptr};
        };
        auto found = pairFrom(table());
        if (found.first == nullptr) {
            found = pairFrom(stock());
            if (found.first == nullptr) return found;
            for (PeerPhone* p : {honest.get(), cheater.get()}) {
                GameEntity* c = sameCard(*p, found.first);
                c->isDeck(false);
                c->ReplaceMid(kSpareSlot);
            }
        }
        toCheatersHand(found.second);
        return found;
    }
    GameEntity* smallTableCard() {
        for (GameEntity* c : table()) {
            if (c->card().cardNumber < rules::kJack) return c;
        }
        return nullptr;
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

    relay::LoopbackRelay relay_;
    std::unique_ptr<PeerPhone> honest;
    std::unique_ptr<PeerPhone> cheater;
};

TEST_F(CheatingPeer, NoCheatCountsAndEachEndsTheMatchAsALeaveOrIsAsIfItNeverCame) {
    using Script = std::function<std::vector<std::string>()>;
    struct Case {
        const char* name;
        Script script;
        bool ends;
        int cheaterWins = 0;    // cards the legal start of the script wins
        int cheaterSweeps = 0;  // and its sweeps
    };
    auto missing = [](const char* what) {
        ADD_FAILURE() << "the table holds no " << what;
        return std::vector<std::string>{};
    };
    auto seat = [this] { return std::to_string(cheater->seat()); };
    auto honestSeat = [this] { return std::to_string(honest->seat()); };
    const std::vector<Case> cases = {
        {"a sweep count sent ten times with no capture",
         [&] {
             std::vector<std::string> s;
             for (int i = 1; i <= 10; ++i) s.push_back("7|" + std::to_string(2 * i) + "|" + seat());
             return s;
         },
         true},
        {"a rematch mid-match", [&] { return std::vector<std::string>{"15|" + seat()}; }, true},
        {"two cards in one turn",
         [&] {
             auto hand = handOf(cheater->seat());
             return std::vector<std::string>{"1|" + text(hand[0]), "1|" + text(hand[1])};
         },
         true},
        {"a card, the turn passed, then a capture on this phone's turn",
         [&] {
             GameEntity* t = smallTableCard();
             if (t == nullptr) return missing("card to take");
             GameEntity* played = handOf(cheater->seat())[0];
             return std::vector<std::string>{"1|" + text(played), "3|" + honestSeat(),
                                             "2|" + text(t), "2|" + text(played)};
         },
         true},
        {"a card it does not hold",
         [&] { return std::vector<std::string>{"1|" + text(handOf(honest->seat())[0])}; }, true},
        {"a card already played", [&] { return std::vector<std::string>{"1|" + text(table()[0])}; },
         true},
        {"a card still in the stock",
         [&] { return std::vector<std::string>{"1|" + text(stock()[0])}; }, true},
        {"a table card that is not on the table",
         [&] {
             GameEntity* played = handOf(cheater->seat())[0];
             return std::vector<std::string>{
                 "1|" + text(played), "2|" + text(handOf(honest->seat())[0]), "2|" + text(played)};
         },
         true},
        {"a capture of a set the card may not take",
         [&] {
             // A ten that takes every table card: they never add up to one.
             GameEntity* played = nullptr;
             for (GameEntity* c : stock()) {
                 if (c->card().cardNumber == rules::kCaptureSum - 1) played = c;
             }
             if (played == nullptr) return missing("a ten in the stock");
             toCheatersHand(played);
             std::vector<std::string> s = {"1|" + text(played)};
             for (GameEntity* c : table()) s.push_back("2|" + text(c));
             s.push_back("2|" + text(played));
             return s;
         },
         true},
        {"a capture with a card other than the one just played",
         [&] {
             auto [t, taker] = takerOfAny();
             if (taker == nullptr) return missing("card to take");
             GameEntity* other = handOf(cheater->seat())[0] == taker ? handOf(cheater->seat())[1]
                                                                     : handOf(cheater->seat())[0];
             return std::vector<std::string>{"1|" + text(taker), "2|" + text(t),
                                             "2|" + text(other)};
         },
         true},
        {"a change of turn after a card that could take",
         [&] {
             GameEntity* taker = takerOfAny().second;
             if (taker == nullptr) return missing("card to take");
             return std::vector<std::string>{"1|" + text(taker), "3|" + honestSeat()};
         },
         true},
        {"a sweep without a sweep", [&] { return std::vector<std::string>{"7|1|" + seat()}; },
         true},
        {"a sweep worth more than its capture",
         [&] {
             // The table is one card; the capture that clears it is one sweep.
             auto [t, taker] = takerOfAny();
             if (taker == nullptr) return missing("card to take");
             for (GameEntity* c : table()) {
                 if (c != t) toStock(c);
             }
             return std::vector<std::string>{"1|" + text(taker), "2|" + text(t), "2|" + text(taker),
                                             "7|2|" + seat()};
         },
         true, 2, 1},
        {"10,000 queued messages",
         [&] {
             // Its hand is empty here: a card of the next deal waits for it.
             for (GameEntity* c : handOf(cheater->seat())) toStock(c);
             return std::vector<std::string>(kQueuedFlood, "1|" + text(stock()[0]));
         },
         true},
        {"a seed mid-match", [&] { return std::vector<std::string>{"5|77"}; }, false},
        {"its own card sent again",
         [&] {
             std::uint64_t state = 11;
             GameEntity* placed = nullptr;
             until([&] {
                 cheater->localMove(state);
                 for (GameEntity* c : table()) {
                     if (c->hasPlayer() && c->player().playerID == cheater->seat()) placed = c;
                 }
                 return placed != nullptr;
             });
             if (placed == nullptr) return missing("card of its own");
             return std::vector<std::string>{"1|" + text(placed)};
         },
         false},
    };
    std::deque<Heard> heards;  // the listeners outlive their case
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(meetUntilTheCheatersTurn());
        Heard& heard = heards.emplace_back();
        honest->contexts().core.createEntity().AddOpponentLeftOnlineMatchListener(&heard);
        honest->contexts().core.createEntity().AddYouLeftOnlineMatchListener(&heard);
        const int seed = honest->contexts().core.onlineRandomSeed().seed;
        const std::size_t refused = honest->play().refusedCount();
        const int wonBefore = wonBy(*honest, cheater->seat());
        for (const std::string& message : c.script())
            cheater->play().multiPlayer().SendEvent(message);
        frames(2);
        EXPECT_EQ(heard.youLeft, 0);
        if (c.ends) {
            EXPECT_EQ(wonBy(*honest, cheater->seat()), wonBefore + c.cheaterWins);
            EXPECT_EQ(sweepsOf(*honest, cheater->seat()), c.cheaterSweeps);
            EXPECT_EQ(heard.opponentLeft, 1);
            EXPECT_EQ(honest->play().refusedCount(), refused + 1) << honest->describe();
            EXPECT_FALSE(honest->mirror().InRoom());
        } else {
            EXPECT_EQ(heard.opponentLeft, 0);
            EXPECT_EQ(honest->play().refusedCount(), refused);
            EXPECT_EQ(honest->contexts().core.onlineRandomSeed().seed, seed);
            // The match plays on to its end, both phones in step.
            std::uint64_t stateA = 3;
            std::uint64_t stateB = 5;
            const int doneA = honest->finished;
            const int doneB = cheater->finished;
            ASSERT_TRUE(until(
                [&] {
                    honest->localMove(stateA);
                    cheater->localMove(stateB);
                    return honest->finished > doneA && cheater->finished > doneB;
                },
                900))
                << honest->describe() << "\n"
                << cheater->describe();
            EXPECT_EQ(honest->lastTally, cheater->lastTally);
        }
        EXPECT_EQ(honest->failureCount(), 0U) << honest->describe();
    }
    // And the next search meets a person again.
    ASSERT_NO_FATAL_FAILURE(meetUntilTheCheatersTurn());
    EXPECT_FALSE(honest->contexts().game.isVsBotGame());
}

}  // namespace
}  // namespace velmora::testing

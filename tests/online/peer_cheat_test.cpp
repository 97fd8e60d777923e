// A real phone over a real relay on loopback against a phone that cheats: on
// its turn the cheater sends scripted texts instead of its moves. Nothing of a
// cheat counts; the match goes on as if it never came, or ends as at the
// cheater's leave, and the next search meets a person again.

#include <gtest/gtest.h>

#include <functional>

#include "online/cheating_peer.h"

namespace velmora::testing {
namespace {

// Runs a table of scripted cheats against one honest phone. For each row the phones meet and play
// until the cheater's turn, the row's script reads or rearranges the table and returns raw message
// texts, and these are sent in order. Counters of the honest phone taken before the script are
// then compared with those after it. Rows marked as ending expect one refusal and the room left;
// the others must play on to equal tallies.
constexpr int kQueuedFlood = 10000;

TEST_F(CheatingPeer, NoCheatCountsAndEachEndsTheMatchAsALeaveOrIsAsIfItNeverCame) {
    using Script = std::function<std::vector<std::string>()>;
    struct Case {
        const char* name;
        Script script;
        bool ends;
        // Zero unless a script opens with a complete legal capture: that part still counts, while
        // whatever the cheat adds to it must win nothing.
        int cheaterWins = 0;    // cards the legal start of the script wins
        int cheaterSweeps = 0;  // and its sweeps
    };
    auto missing = [](const char* what) {
        ADD_FAILURE() << "the table holds no " << what;
        return std::vector<std::string>{};
    };
    // Read when a script runs and not when the cases are built, since no match has been met at
    // that point.
    auto seat = [this] { return std::to_string(cheater->seat()); };
    auto honestSeat = [this] { return std::to_string(honest->seat()); };
    const std::vector<Case> cases = {
        {"a sweep count sent ten times with no capture",
         [&] {
             std::vector<std::string> s;
             // Claims 2, 4 and so on up to 20 sweeps. The ten texts together may raise the refused
             // count by one only.
             for (int i = 1; i <= 10; ++i) s.push_back("7|" + std::to_string(2 * i) + "|" + seat());
             return s;
         },
         true},
        {"a rematch mid-match", [&] { return std::vector<std::string>{"15|" + seat()}; }, true},
        {"two cards in one turn",
         [&] {
             // Both cards are really in its hand, so the first is a legal play and the second is
             // the cheat. The hand must hold at least two cards.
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
        {"a card already played",
         [&] {
             // On the table, or won in a capture.
             std::vector<GameEntity*> played = table();
             if (played.empty()) played = where([](GameEntity& c) { return c.hasWonByPlayer(); });
             if (played.empty()) return missing("card already played");
             return std::vector<std::string>{"1|" + text(played[0])};
         },
         true},
        {"a card still in the stock",
         [&] { return std::vector<std::string>{"1|" + text(stock()[0])}; }, true},
        {"a table card that is not on the table",
         [&] {
             // The play itself is legal; the fault is in the second text, which captures a card
             // still in the honest phone's hand.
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
             // The ten must be in the hand before it is played, or the match would end on a card
             // not held and never reach the capture.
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
             // Picks a card of the hand that is not the taker, so the capture is closed with a
             // card that was never put down.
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
             // The card is a legal play; the pass after it is refused because a capture was open.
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
             // With the other cards gone the capture really is a sweep, and the claim of two is
             // the only untruth in the script.
             for (GameEntity* c : table()) {
                 if (c != t) toStock(c);
             }
             // The first three texts are legal and stay counted: the table card and its taker make
             // two cards won, and the cleared table one sweep. The last text alone is refused.
             return std::vector<std::string>{"1|" + text(taker), "2|" + text(t), "2|" + text(taker),
                                             "7|2|" + seat()};
         },
         true, 2, 1},
        {"10,000 queued messages",
         [&] {
             // Its hand is empty here: a card of the next deal waits for it.
             for (GameEntity* c : handOf(cheater->seat())) toStock(c);
             // A stock card is refused at once while the hand holds cards, as in the row above.
             // With an empty hand it may belong to the next deal, so one such text would just
             // wait; here it is their number that ends the match.
             return std::vector<std::string>(kQueuedFlood, "1|" + text(stock()[0]));
         },
         true},
        {"a seed mid-match", [&] { return std::vector<std::string>{"5|77"}; }, false},
        {"its own card sent again",
         [&] {
             std::uint64_t state = 11;
             GameEntity* placed = nullptr;
             // The cheater's app moves by itself until a card bearing its seat lies on the table,
             // so the scripted text repeats a play that was made properly.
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(meetUntilTheCheatersTurn());
        Heard& heard = listen();
        // These values are taken before the script, which may move cards or play one itself.
        // Refusals are compared as a difference, so earlier rows do not disturb the count.
        const int seed = honest->contexts().core.onlineRandomSeed().seed;
        const std::size_t refused = honest->play().refusedCount();
        const int wonBefore = wonBy(*honest, cheater->seat());
        // The script runs once, before the first send, so all its texts are made from the same
        // table.
        for (const std::string& message : c.script()) send(message);
        frames(2);
        // The honest phone leaves the room after a refusal, yet it must report that as its
        // opponent's leave and not as its own.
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
            ASSERT_TRUE(playToTheEnd()) << honest->describe() << "\n" << cheater->describe();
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

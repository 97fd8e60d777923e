// Two honest phones over a real relay on loopback: a turn ends the same way on
// both. A mover who plays and walks away leaves by its own clock, and only the
// other phone wins; an app that stalls without pausing is not taken for a
// staller; phones whose double-sweep settings differ end with one score.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "online/cheating_peer.h"
#include "online/peer_turn_clock.h"
#include "rules/play_input.h"

namespace velmora::testing {
namespace {

constexpr double kTurnTime = shell::GameConfigValues::kTurnTime;
constexpr double kSlack = 1.0;  // the frames between the turn's start here and there
constexpr double kStall = 13.0;

// The phone called the cheater is honest here: it is the mover.
class TurnEnd : public CheatingPeer {
  protected:
    PeerPhone& mover() { return *cheater; }

    void tap(GameEntity* card, PeerPhone* phone = nullptr) {
        rules::onCardClicked((phone != nullptr ? *phone : mover()).contexts(),
                             card->card().cardNumber, card->card().type);
    }
    // A card of a hand, the mover's unless named, that takes nothing: a
    // non-jack onto an empty table.
    GameEntity* takerOfNothing(int seat = 0) {
        for (GameEntity* c : table()) toStock(c);
        for (GameEntity* c : handOf(seat != 0 ? seat : mover().seat())) {
            if (c->card().cardNumber != rules::kJack) return c;
        }
        return nullptr;
    }
    // A jack of the mover's hand onto a table of one picture, which it cannot
    // take: with passes by the button the button shows at once, while the
    // jack's pause still runs.
    GameEntity* jackOntoAPicture() {
        for (GameEntity* c : table()) toStock(c);
        const std::vector<GameEntity*> pictures = where(
            [](GameEntity& c) { return c.isDeck() && rules::isPicture(c.card().cardNumber); });
        if (pictures.empty()) return nullptr;
        for (PeerPhone* p : {honest.get(), cheater.get()}) {
            GameEntity* c = sameCard(*p, pictures.front());
            c->isDeck(false);
            c->ReplaceMid(kSpareSlot);
        }
        auto isJack = [](GameEntity* c) { return c->card().cardNumber == rules::kJack; };
        const std::vector<GameEntity*> hand = handOf(mover().seat());
        for (GameEntity* c : hand) {
            if (isJack(c)) return atTheTurnsStart(c);
        }
        for (GameEntity* c : stock()) {
            if (!isJack(c)) continue;
            // A card of the hand makes room for it.
            toHand(c, mover().seat());
            toStock(hand.front());
            return atTheTurnsStart(c);
        }
        return nullptr;
    }
    // The table held cards at the turn's start, as far as the jack goes.
    GameEntity* atTheTurnsStart(GameEntity* jack) {
        for (PeerPhone* p : {honest.get(), cheater.get()}) p->contexts().game.isEmptyTable(false);
        return jack;
    }
    double moversClock() {
        GameEntity* turn = mover().contexts().game.turnEntity();
        return turn != nullptr && turn->hasGameTimer() ? turn->gameTimer().Value : 0;
    }
    // On both phones alike.
    void toHand(GameEntity* card, int seat) {
        for (PeerPhone* p : {honest.get(), cheater.get()}) {
            GameEntity* c = sameCard(*p, card);
            c->isDeck(false);
            c->ReplacePlayer(seat);
        }
    }
    // A jack in the mover's hand and only jacks on the table, both phones
    // alike. The hands keep their sizes and the stock an even count, so the
    // later deals come as they would. No card that gets a seat here goes back
    // to the stock in the same frame: the table rules would take it out again.
    GameEntity* jackOnJacks() {
        const std::vector<GameEntity*> onTable = table();
        for (GameEntity* c : onTable) toStock(c);
        // The mover's card that makes room for its jack.
        for (GameEntity* c : handOf(mover().seat())) {
            if (c->card().cardNumber == rules::kJack) continue;
            toStock(c);
            break;
        }
        // An odd number of cards went to the stock: one jack for the table
        // keeps its count even, else two.
        const std::size_t wanted = onTable.size() % 2 == 1 ? 2 : 3;
        std::vector<GameEntity*> jacks = where([](GameEntity& c) {
            return c.card().cardNumber == rules::kJack && !c.hasWonByPlayer();
        });
        if (jacks.size() < wanted) return nullptr;
        jacks.resize(wanted);
        for (GameEntity* jack : jacks) {
            if (jack->isDeck()) continue;
            // From a hand: a card of the stock takes its place there.
            for (GameEntity* c : stock()) {
                if (c->card().cardNumber == rules::kJack) continue;
                toHand(c, jack->player().playerID);
                break;
            }
            toStock(jack);
        }
        for (std::size_t i = 0; i + 1 < wanted; ++i) {
            for (PeerPhone* p : {honest.get(), cheater.get()}) {
                GameEntity* c = sameCard(*p, jacks[i]);
                c->isDeck(false);
                c->ReplaceMid(kSpareSlot + static_cast<int>(i));
            }
        }
        toHand(jacks.back(), mover().seat());
        return atTheTurnsStart(jacks.back());
    }

    // The mover leaves by its own clock within it; the other phone hears of it
    // as its opponent's leave, once, and refuses nothing; the mover never hears
    // of its opponent's leave.
    void expectTheMoverLeftByItsClock(Heard& here, Heard& there, double limit) {
        const std::size_t refused = honest->play().refusedCount();
        const double left = secondsUntil([&] { return there.youLeft > 0; }, limit + 15);
        EXPECT_GE(left, limit - kSlack) << mover().describe();
        EXPECT_LE(left, limit + kSlack) << mover().describe();
        frames(online::kPeerTurnGraceSeconds + 3);
        EXPECT_EQ(here.opponentLeft, 1);
        EXPECT_EQ(here.youLeft, 0);
        EXPECT_EQ(there.youLeft, 1);
        EXPECT_EQ(there.opponentLeft, 0) << "both phones counted a win";
        EXPECT_EQ(honest->play().refusedCount(), refused) << honest->describe();
        EXPECT_FALSE(mover().mirror().InRoom());
        EXPECT_EQ(honest->failureCount(), 0U) << honest->describe();
        EXPECT_EQ(mover().failureCount(), 0U) << mover().describe();
    }
};

TEST_F(TurnEnd, AMoverWhoPlaysAndWalksAwayLeavesByItsOwnClock) {
    struct Case {
        const char* name;
        bool manualPasses;
        std::function<GameEntity*()> card;
        double tapAt;  // on the mover's clock
    };
    const std::vector<Case> cases = {
        {"passes by the button, a card that takes nothing", true,
         [this] { return takerOfNothing(); }, 0},
        {"a card that can take, its capture left unfinished", false,
         [this] { return takerOfAny().second; }, 0},
        // The clock runs out in the jack's pause, but the turn then waits on
        // the button all the same.
        {"passes by the button, a jack that takes nothing, at the clock's end", true,
         [this] { return jackOntoAPicture(); }, kTurnTime - 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mover().contexts().core.isManualChangeTurn(c.manualPasses);
        ASSERT_NO_FATAL_FAILURE(meetUntilTheCheatersTurn());
        Heard& here = listen();
        Heard& there = listen(mover());
        ASSERT_TRUE(until([&] { return moversClock() >= c.tapAt; }, kTurnTime));
        GameEntity* card = c.card();
        ASSERT_NE(card, nullptr);
        tap(card);
        expectTheMoverLeftByItsClock(here, there, kTurnTime - c.tapAt);
    }
}

TEST_F(TurnEnd, AnAppThatStallsWithoutPausingIsNotTakenForAStaller) {
    struct Case {
        const char* name;
        std::function<void()> beforeTheStall;
    };
    const std::vector<Case> cases = {
        {"on its own turn", [] {}},
        // The other seat's turn has run long on the mover's clock when its
        // pass comes in the stall: the mover's own turn starts with the stall.
        {"on the other seat's turn, whose pass comes in the stall",
         [this] {
             tap(takerOfNothing());
             ASSERT_TRUE(until([&] {
                 return turnOn(*honest) == honest->seat() && turnOn(mover()) == honest->seat();
             }));
             ASSERT_TRUE(until([&] { return moversClock() > kTurnTime - kStall + 1; }, kTurnTime));
             tap(takerOfNothing(honest->seat()), honest.get());
             // Its card reaches the mover before the stall; its pass a second later.
             frames(0.3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(meetUntilTheCheatersTurn());
        Heard& here = listen();
        Heard& there = listen(mover());
        ASSERT_NO_FATAL_FAILURE(c.beforeTheStall());
        // The app stops and then runs one frame that lasted the whole stall;
        // its socket stays open meanwhile.
        cheaterFrozen = true;
        frames(kStall);
        cheaterFrozen = false;
        mover().step(kStall);
        expectTheMoverLeftByItsClock(here, there, kTurnTime - kStall);
    }
}

TEST_F(TurnEnd, PhonesWithDifferentDoubleSweepSettingsEndWithOneScore) {
    for (const bool moverCountsDoubles : {true, false}) {
        SCOPED_TRACE(moverCountsDoubles ? "the mover counts jacks on jacks twice"
                                        : "the other phone counts jacks on jacks twice");
        ASSERT_NO_FATAL_FAILURE(meetUntilTheCheatersTurn());
        mover().contexts().core.isSarbazSoorAvailable(moverCountsDoubles);
        honest->contexts().core.isSarbazSoorAvailable(!moverCountsDoubles);
        GameEntity* jack = jackOnJacks();
        ASSERT_NE(jack, nullptr);
        const int won = wonBy(*honest, mover().seat());
        const int taken = static_cast<int>(table().size()) + 1;
        tap(jack);
        ASSERT_TRUE(until([&] { return wonBy(*honest, mover().seat()) == won + taken; }))
            << honest->describe();
        frames(1);
        const int sweeps = moverCountsDoubles ? 2 : 0;
        EXPECT_EQ(sweepsOf(mover(), mover().seat()), sweeps);
        EXPECT_EQ(sweepsOf(*honest, mover().seat()), sweeps);
        ASSERT_TRUE(playToTheEnd()) << honest->describe() << "\n" << mover().describe();
        EXPECT_EQ(honest->lastTally, mover().lastTally);
        EXPECT_EQ(honest->play().refusedCount(), 0U) << honest->describe();
        for (PeerPhone* p : {honest.get(), cheater.get()}) p->play().matchMaking().LeaveRoom();
        frames(1);
    }
}

}  // namespace
}  // namespace velmora::testing

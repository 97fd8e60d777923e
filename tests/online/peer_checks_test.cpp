// The checks of the other phone's messages, over tables made by hand: this
// phone holds seat 2, the peer seat 1.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "online/logic/peer_checks.h"

namespace velmora::online {
namespace {

using model::sweepWorth;

// Hands single messages to the judging functions and compares the verdicts, with no phone or relay
// involved. Each case builds a PeerView through the chained Table helpers, mostly starting from
// firstTurn, and passes it on with one message. The view is made inside the case's own lambda, so
// nothing carries over between cases. A second test checks from plain numbers how many sweeps a
// capture is worth.
constexpr int kSelf = 2;
constexpr int kPeer = 1;

// "5H", "10D", "JS", "QC", "KD": rank and the suit's initial.
CardFace card(const std::string& name) {
    const std::string rank = name.substr(0, name.size() - 1);
    CardFace c;
    c.number = rank == "A"   ? 1
               : rank == "J" ? 11
               : rank == "Q" ? 12
               : rank == "K" ? 13
                             : std::stoi(rank);
    switch (name.back()) {
        case 'C':
            c.type = model::CardType::Clubs;
            break;
        case 'D':
            c.type = model::CardType::Diamonds;
            break;
        case 'H':
            c.type = model::CardType::Hearts;
            break;
        default:
            c.type = model::CardType::Spades;
            break;
    }
    return c;
}

std::vector<CardFace> cards(const std::vector<std::string>& names) {
    std::vector<CardFace> out;
    for (const std::string& name : names) out.push_back(card(name));
    return out;
}

// A match in its first deal on the peer's turn: everything else is stock.
struct Table {
    PeerView view;
    Table() {
        view.self = kSelf;
        view.peer = kPeer;
        view.turn = kPeer;
        view.dealt = true;
        // Every card starts in the stock, so a case names only the cards that matter, and an
        // unnamed one such as 8C serves as a stock card.
        for (Spot& spot : view.cards) spot.place = Place::Stock;
    }
    // Overwrites the spot of each card, so the latest call wins: firstTurn().played("5H") takes
    // the five out of the peer's hand and lays it on the table. A card is never in two places.
    Table& put(const std::vector<std::string>& names, Place place, int holder, int winner = 0) {
        for (const CardFace& c : cards(names)) {
            view.cards.at(deckIndex(c)) = Spot{place, holder, winner};
        }
        return *this;
    }
    Table& hand(int seat, const std::vector<std::string>& names) {
        return put(names, Place::Hand, seat);
    }
    Table& onTable(const std::vector<std::string>& names) { return put(names, Place::Table, 0); }
    // Differs from onTable in the holder alone: the card played this turn still carries the peer's
    // seat, while the other table cards carry 0.
    Table& played(const std::string& name) { return put({name}, Place::Table, kPeer); }
    Table& won(int seat, const std::vector<std::string>& names) {
        return put(names, Place::Won, 0, seat);
    }
    Table& turn(int seat) {
        view.turn = seat;
        return *this;
    }
    // Turns what is still stock into cards won by this phone's seat. Hands and table stay as they
    // are, and a later onTable takes its cards back out of the won ones.
    Table& stockOut() {
        for (Spot& spot : view.cards) {
            if (spot.place == Place::Stock) spot = Spot{Place::Won, 0, kSelf};
        }
        return *this;
    }
};

// The ranks are picked to give each kind of play: the peer's five takes the four and the two, 5 +
// 4 + 2 = 11, and its jack takes everything but the king. It returns a copy, so a case may change
// its table freely.
Table firstTurn() {
    return Table()
        .hand(kPeer, {"5H", "JH", "7S", "QH"})
        .hand(kSelf, {"3C", "9D", "KH", "AS"})
        .onTable({"4H", "2C", "5D", "KS"});
}

TEST(PeerChecks, EachMessageIsHeldToTheRulesOfTheTableThisPhoneKnows) {
    struct Case {
        const char* name;
        std::function<Judgement()> judge;
        // Breach is for what the rules forbid, Ignore for what is late, repeated or changes
        // nothing, Wait for what may become right later, and Hold for a part of a capture that is
        // not closed yet.
        Verdict expected;
    };
    const std::vector<Case> cases = {
        // A played card.
        {"a card of its hand on its turn", [] { return judgePlayed(firstTurn().view, card("5H")); },
         Verdict::Apply},
        {"on this phone's turn",
         [] { return judgePlayed(firstTurn().turn(kSelf).view, card("5H")); }, Verdict::Breach},
        {"a card it does not hold", [] { return judgePlayed(firstTurn().view, card("9D")); },
         Verdict::Breach},
        {"a card already played", [] { return judgePlayed(firstTurn().view, card("4H")); },
         Verdict::Breach},
        {"a second card in one turn",
         [] { return judgePlayed(firstTurn().played("5H").view, card("7S")); }, Verdict::Breach},
        {"the same card again",
         [] { return judgePlayed(firstTurn().played("5H").view, card("5H")); }, Verdict::Ignore},
        {"a stock card while it holds cards",
         [] { return judgePlayed(firstTurn().view, card("8C")); }, Verdict::Breach},
        {"a card of the next deal",
         [] { return judgePlayed(Table().onTable({"4H"}).view, card("8C")); }, Verdict::Wait},
        {"no such card",
         [] {
             // Rank 14 lies past the king's 13, so the view has no spot for it; the answer must
             // still be a verdict.
             return judgePlayed(firstTurn().view, CardFace{14, {}});
         },
         Verdict::Breach},
        {"a jack onto an empty table it may not lead",
         [] {
             Table t = Table().hand(kPeer, {"JH", "7S"});
             t.view.jacksHeldBack = true;
             return judgePlayed(t.view, card("JH"));
         },
         Verdict::Breach},
        {"a jack onto a table", [] { return judgePlayed(firstTurn().view, card("JH")); },
         Verdict::Apply},
        {"after the match is decided",
         [] {
             Table t = firstTurn();
             // The same five is applied in the first case; once the match is decided it is merely
             // late, which is no breach.
             t.view.over = true;
             return judgePlayed(t.view, card("5H"));
         },
         Verdict::Ignore},
        // A capture: a five takes the four and the two, played card last.
        {"a table card that may join",
         [] { return judgeWon(firstTurn().played("5H").view, card("4H"), {}); }, Verdict::Hold},
        {"the set made whole",
         [] {
             // The last argument is the set held so far, and the played card closes it: 5 + 4 + 2
             // = 11. In the next two cases the sums are 5 + 4 = 9, closed too early, and 5 + 4 + 5
             // = 14, too much.
             return judgeWon(firstTurn().played("5H").view, card("5H"), cards({"4H", "2C"}));
         },
         Verdict::Apply},
        {"a set short of eleven",
         [] { return judgeWon(firstTurn().played("5H").view, card("5H"), cards({"4H"})); },
         Verdict::Breach},
        {"a set over eleven",
         [] { return judgeWon(firstTurn().played("5H").view, card("5D"), cards({"4H"})); },
         Verdict::Breach},
        {"a king for a five",
         [] { return judgeWon(firstTurn().played("5H").view, card("KS"), {}); }, Verdict::Breach},
        {"a card held already",
         [] { return judgeWon(firstTurn().played("5H").view, card("4H"), cards({"4H"})); },
         Verdict::Ignore},
        {"a card not on the table",
         [] { return judgeWon(firstTurn().played("5H").view, card("9D"), {}); }, Verdict::Breach},
        {"another card than the one played",
         [] { return judgeWon(firstTurn().played("5H").view, card("7S"), cards({"4H"})); },
         Verdict::Breach},
        {"with no card played", [] { return judgeWon(firstTurn().view, card("4H"), {}); },
         Verdict::Breach},
        {"on this phone's turn",
         [] { return judgeWon(firstTurn().played("5H").turn(kSelf).view, card("4H"), {}); },
         Verdict::Breach},
        {"a card it won before",
         [] { return judgeWon(firstTurn().won(kPeer, {"8C"}).view, card("8C"), {}); },
         Verdict::Ignore},
        {"a card this phone's seat won",
         [] { return judgeWon(firstTurn().won(kSelf, {"8C"}).view, card("8C"), {}); },
         Verdict::Breach},
        {"the last table, to the last capturer",
         [] {
             // With no stock and no hands left, the remaining table falls to the last capturer.
             // That is the peer here, so its claim is no breach even though the turn is this
             // phone's.
             Table t = Table().stockOut().onTable({"4H", "2C"}).turn(kSelf);
             t.view.lastCapturer = kPeer;
             return judgeWon(t.view, card("4H"), {});
         },
         Verdict::Ignore},
        {"the last table, claimed from the last capturer",
         [] {
             Table t = Table().stockOut().onTable({"4H", "2C"}).turn(kSelf);
             // The only change from the case before: the last capture was this phone's, so the
             // same claim reaches for cards that are not the peer's.
             t.view.lastCapturer = kSelf;
             return judgeWon(t.view, card("4H"), {});
         },
         Verdict::Breach},
        {"a ten that took four tens",
         [] {
             // A ten needs an ace to make eleven. One ten held already brings the sum to 20, so
             // another cannot fit.
             return judgeWon(Table().onTable({"10C", "10D", "10S"}).played("10H").view, card("10D"),
                             cards({"10C"}));
         },
         Verdict::Breach},
        {"a jack takes all but pictures",
         [] {
             // A jack goes by no sum. The king stays and the other three must all be taken; the
             // next case leaves the five of diamonds behind and is a breach.
             return judgeWon(firstTurn().played("JH").view, card("JH"), cards({"4H", "2C", "5D"}));
         },
         Verdict::Apply},
        {"a jack that leaves a card",
         [] {
             return judgeWon(firstTurn().played("JH").view, card("JH"), cards({"4H", "2C"}));
         },
         Verdict::Breach},
        {"a jack that takes a king",
         [] { return judgeWon(firstTurn().played("JH").view, card("KS"), {}); }, Verdict::Breach},
        {"a queen takes a queen",
         [] {
             return judgeWon(Table().onTable({"QD", "5C"}).played("QH").view, card("QH"),
                             cards({"QD"}));
         },
         Verdict::Apply},
        {"a queen that takes nothing",
         [] {
             return judgeWon(Table().onTable({"QD", "5C"}).played("QH").view, card("QH"), {});
         },
         Verdict::Breach},
        // A change of turn.
        {"after a seven on a five and a six",
         [] {
             // The seven makes 12 with the five, 13 with the six and 18 with both, so nothing can
             // be taken and the pass is right.
             return judgeChangeTurn(Table().onTable({"5C", "6D"}).played("7H").view, kSelf);
         },
         Verdict::Apply},
        {"after a seven on three twos",
         [] {
             // Two of the three twos are enough, 7 + 2 + 2 = 11, so the check has to look at
             // subsets and not just at single cards or the whole table.
             return judgeChangeTurn(Table().onTable({"2C", "2D", "2S"}).played("7H").view, kSelf);
         },
         Verdict::Breach},
        {"after a jack on pictures",
         [] {
             return judgeChangeTurn(Table().onTable({"QD", "KS"}).played("JH").view, kSelf);
         },
         Verdict::Apply},
        {"to its own seat",
         [] {
             return judgeChangeTurn(Table().onTable({"5C", "6D"}).played("7H").view, kPeer);
         },
         Verdict::Breach},
        {"to no seat",
         [] {
             // The seats are 1 and 2. The same table allows a pass to this phone's seat above, so
             // the seat alone decides here.
             return judgeChangeTurn(Table().onTable({"5C", "6D"}).played("7H").view, 3);
         },
         Verdict::Breach},
        {"with no card played", [] { return judgeChangeTurn(firstTurn().view, kSelf); },
         Verdict::Breach},
        {"when the turn is here already",
         [] { return judgeChangeTurn(firstTurn().turn(kSelf).view, kSelf); }, Verdict::Ignore},
        // A sweep count: the peer made one ordinary sweep and, where noted, one
        // jack on jacks, which its own settings count as two or nothing.
        {"the ordinary sweep, shown already",
         [] {
             // After the view come the count claimed, the seat, the count already shown here, and
             // the sweeps made: ordinary ones, then jacks on jacks. A claim of 1 against 1 shown
             // changes nothing.
             return judgeSweeps(firstTurn().view, 1, kPeer, 1, {1, 0});
         },
         Verdict::Ignore},
        {"a sweep without a sweep",
         [] {
             return judgeSweeps(firstTurn().view, 2, kPeer, 1, {1, 0});
         },
         Verdict::Breach},
        {"for this phone's seat",
         [] {
             return judgeSweeps(firstTurn().view, 1, kSelf, 1, {1, 0});
         },
         Verdict::Breach},
        {"with the jack on jacks counted",
         [] {
             return judgeSweeps(firstTurn().view, 3, kPeer, 1, {1, 1});
         },
         Verdict::Apply},
        {"with the jack on jacks counted once",
         [] {
             // A jack on jacks adds two or nothing, so beside one ordinary sweep the total can be
             // 1 or 3, but not 2.
             return judgeSweeps(firstTurn().view, 2, kPeer, 1, {1, 1});
         },
         Verdict::Breach},
        {"more than a double sweep",
         [] {
             return judgeSweeps(firstTurn().view, 5, kPeer, 1, {1, 1});
         },
         Verdict::Breach},
        {"one of two jacks on jacks counted, as where the settings came late",
         [] {
             // Each of the two may count or not, so 1, 3 and 5 are all possible totals.
             return judgeSweeps(firstTurn().view, 3, kPeer, 1, {1, 2});
         },
         Verdict::Apply},
        {"a lower count than shown",
         [] {
             // A total of 1 is possible for these sweeps, but 3 is shown already, and a shown
             // count is not taken back.
             return judgeSweeps(firstTurn().view, 1, kPeer, 3, {1, 1});
         },
         Verdict::Ignore},
        // A rematch.
        {"mid-match", [] { return judgeRematch(firstTurn().view, kPeer, true); }, Verdict::Breach},
        {"at the result",
         [] {
             Table t;
             t.view.dealt = false;
             // Nothing is dealt in either case, so these flags tell a finished match from none at
             // all: the last case leaves them unset and the same request is ignored.
             t.view.over = t.view.resultShown = true;
             return judgeRematch(t.view, kPeer, false);
         },
         Verdict::Apply},
        {"once the last card is down, before the result here",
         [] { return judgeRematch(Table().stockOut().onTable({"4H"}).view, kPeer, true); },
         Verdict::Wait},
        {"for this phone's seat", [] { return judgeRematch(firstTurn().view, kSelf, true); },
         Verdict::Ignore},
        {"with no match at all",
         [] {
             Table t;
             t.view.dealt = false;
             return judgeRematch(t.view, kPeer, false);
         },
         Verdict::Ignore},
    };
    for (const Case& c : cases) {
        const Judgement judgement = c.judge();
        // Only the verdict is compared; the reason is printed to explain a failure.
        EXPECT_EQ(judgement.verdict, c.expected) << c.name << ": " << judgement.why;
    }
}

TEST(PeerChecks, ACaptureThatClearsTheTableIsWorthWhatTheRulesSay) {
    struct Case {
        int played;
        std::vector<int> taken;
        int left;
        int stock;
        bool doubleSweeps;
        int worth;
    };
    // A five on a six is worth 1 if it clears the table, but 0 if a card is left or the stock is
    // empty. Jacks taking only jacks give 2 with double sweeps on and 0 with them off. A five
    // among the taken cards makes a jack's capture worth 0 even with them on.
    const std::vector<Case> cases = {
        {5, {6}, 0, 16, true, 1},    {5, {6}, 1, 16, true, 0},      {5, {6}, 0, 8, true, 1},
        {5, {6}, 0, 0, true, 0},     {12, {12}, 0, 24, true, 1},    {11, {11, 11}, 0, 16, true, 2},
        {11, {11}, 0, 16, false, 0}, {11, {5, 11}, 0, 16, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sweepWorth(c.played, c.taken, c.left, c.stock, c.doubleSweeps), c.worth)
            << c.played << " left " << c.left << " stock " << c.stock;
    }
}

}  // namespace
}  // namespace velmora::online

/*
 * Judges the moves the other phone reports against a PeerView, a snapshot of where the cards lie,
 * and answers with a verdict and a reason. The judges change nothing; acting on the verdict is the
 * caller's part. Repeats and early messages are picked out before the tests that would call them
 * breaches. A capture arrives as one message for each card, held until the played card's own
 * message closes the set. The rules for sets work on bare card numbers.
 */
#include "online/peer_checks.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "model/card_sums.h"

namespace velmora::online {
namespace {

constexpr std::size_t kSuitCount = 4;
constexpr int kSweep = 1;
// A jack that takes only jacks, where the title's settings let it count.
constexpr int kDoubleSweep = 2;

bool isPicture(int number) {
    return number == kQueenNumber || number == kKingNumber;
}

// Reverses deckIndex: cards lie number by number, four suits to each. Number 3 with suit value 2
// has index 2 * 4 + 2 = 10, and 10 / 4 + 1 gives 3 again, 10 % 4 gives 2.
PeerCard cardAt(std::size_t index) {
    return PeerCard{static_cast<int>(index / kSuitCount) + 1,
                    static_cast<model::CardType>(index % kSuitCount)};
}

// Whether `card` may join the cards held so far for a capture by `played`;
// the played card's own message then tells whether the set is whole.
bool mayJoin(int played, std::span<const PeerCard> held, int card) {
    if (played == kJackNumber) return card <= kJackNumber;
    if (isPicture(played)) return card == played;
    // The partial sum may stay below eleven but not pass it. With a 4 played and a 5 held, a 2
    // makes 11 and joins, while a 3 makes 12 and is refused. Whether the sum is exactly eleven is
    // left to mayTake.
    int sum = played + card;
    for (const PeerCard& h : held) sum += h.number;
    return card < kJackNumber && sum <= kElevenSum;
}

}  // namespace

std::size_t deckIndex(const PeerCard& card) {
    // The cast would turn a negative suit into a huge value, so one upper bound catches bad suits
    // at both ends.
    const auto suit = static_cast<std::size_t>(card.type);
    if (card.number < kAceNumber || card.number > kKingNumber || suit >= kSuitCount) {
        return kDeckCards;
    }
    return static_cast<std::size_t>(card.number - 1) * kSuitCount + suit;
}

int PeerView::stockCount() const {
    return static_cast<int>(std::count_if(cards.begin(), cards.end(),
                                          [](const Spot& s) { return s.place == Place::Stock; }));
}

bool PeerView::handEmpty(int seat) const {
    return std::none_of(cards.begin(), cards.end(), [seat](const Spot& s) {
        return s.place == Place::Hand && s.holder == seat;
    });
}

// A table card that still names the peer as holder counts as the one played this turn. That holder
// must be gone by the peer's next turn, or its next card would be judged a second one.
std::optional<PeerCard> PeerView::played() const {
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (cards[i].place == Place::Table && cards[i].holder == peer) return cardAt(i);
    }
    return std::nullopt;
}

// Won counts too, because a capture moves the played card off the table.
bool PeerView::peerPlayedThisTurn() const {
    return std::any_of(cards.begin(), cards.end(), [this](const Spot& s) {
        return s.holder == peer && (s.place == Place::Table || s.place == Place::Won);
    });
}

Judgement judgePlayed(const PeerView& view, const PeerCard& card) {
    if (deckIndex(card) == kDeckCards) return {Verdict::Breach, "it names no card"};
    if (view.over) return {Verdict::Ignore, "the match is decided"};
    const Spot& spot = view.at(card);
    if (spot.place == Place::Table || spot.place == Place::Won) {
        // Once the card is down, the same message again is a repeat; at the
        // start of a turn it is a card played before.
        if (view.turn == view.peer && !view.peerPlayedThisTurn()) {
            return {Verdict::Breach, "the card was played before"};
        }
        return {Verdict::Ignore, "the card is down already"};
    }
    // Asked only after the repeat test above, so a second copy that arrives once the turn has
    // moved on is ignored and not taken for a breach.
    if (view.turn != view.peer) return {Verdict::Breach, "it is not the other seat's turn"};
    if (view.peerPlayedThisTurn()) return {Verdict::Breach, "a second card in one turn"};
    if (spot.place == Place::Stock) {
        // The next deal may not have reached this phone yet; the other seat's
        // hand is empty once it has been.
        if (view.handEmpty(view.peer)) return {Verdict::Wait, "of the next deal"};
        return {Verdict::Breach, "the card is still in the stock"};
    }
    if (spot.place != Place::Hand || spot.holder != view.peer) {
        return {Verdict::Breach, "the card is not in the other seat's hand"};
    }
    if (card.number == kJackNumber && view.jacksHeldBack) {
        return {Verdict::Breach, "a jack led onto an empty table"};
    }
    return {Verdict::Apply, ""};
}

Judgement judgeWon(const PeerView& view, const PeerCard& card, std::span<const PeerCard> held) {
    if (deckIndex(card) == kDeckCards) return {Verdict::Breach, "it names no card"};
    if (view.over) return {Verdict::Ignore, "the match is decided"};
    const Spot& spot = view.at(card);
    if (spot.place == Place::Won) {
        if (spot.winner == view.peer) return {Verdict::Ignore, "the card is won already"};
        return {Verdict::Breach, "the card is this phone's seat's"};
    }
    const std::optional<PeerCard> played = view.played();
    // The last table cards go to the last capturer on this phone by itself.
    if (spot.place == Place::Table && !played && view.stockCount() == 0 && view.handsEmpty() &&
        view.lastCapturer == view.peer) {
        return {Verdict::Ignore, "the last table goes to the last capturer"};
    }
    if (view.turn != view.peer) return {Verdict::Breach, "it is not the other seat's turn"};
    if (!played) return {Verdict::Breach, "a capture with no card played"};
    if (spot.place != Place::Table) return {Verdict::Breach, "the card is not on the table"};
    // The played card's message closes the capture. Every other table card is sorted into taken or
    // left, so the set is judged as a whole; with nothing held, taken is empty and mayTake
    // refuses.
    if (card == *played) {
        std::vector<int> taken;
        std::vector<int> left;
        for (std::size_t i = 0; i < view.cards.size(); ++i) {
            const PeerCard other = cardAt(i);
            if (view.cards[i].place != Place::Table || other == *played) continue;
            const bool isHeld = std::find(held.begin(), held.end(), other) != held.end();
            (isHeld ? taken : left).push_back(other.number);
        }
        if (!mayTake(played->number, taken, left)) {
            return {Verdict::Breach, "the card may not take that set"};
        }
        return {Verdict::Apply, ""};
    }
    // A repeat must be caught before mayJoin, which would add its number to the sum a second time.
    if (std::find(held.begin(), held.end(), card) != held.end()) {
        return {Verdict::Ignore, "the card is held already"};
    }
    if (!mayJoin(played->number, held, card.number)) {
        return {Verdict::Breach, "the card may not take that set"};
    }
    return {Verdict::Hold, ""};
}

// A pass is accepted only when the card played still lies on the table and could take nothing
// there. After a capture that card is won, so played() finds none.
Judgement judgeChangeTurn(const PeerView& view, int seat) {
    if (seat != view.self) return {Verdict::Breach, "it names the wrong seat"};
    if (view.over || view.turn == view.self) return {Verdict::Ignore, "the turn is here already"};
    const std::optional<PeerCard> played = view.played();
    if (!played) return {Verdict::Breach, "a pass with no card played"};
    std::vector<int> table;
    for (std::size_t i = 0; i < view.cards.size(); ++i) {
        if (view.cards[i].place == Place::Table && cardAt(i) != *played) {
            table.push_back(cardAt(i).number);
        }
    }
    if (mayTakeAny(played->number, table)) {
        return {Verdict::Breach, "a pass after a card that could take"};
    }
    return {Verdict::Apply, ""};
}

Judgement judgeSweeps(const PeerView& view, int count, int seat, int shown,
                      const PeerSweeps& seen) {
    if (seat != view.peer) return {Verdict::Breach, "a sweep count for this phone's seat"};
    if (count <= shown) return {Verdict::Ignore, "the sweeps are counted already"};
    // Each jack on jacks counts two or nothing on the other phone, so its
    // count is the ordinary sweeps and an even number up to twice those.
    const int doubled = count - seen.ordinary;
    // With one ordinary sweep and one jack on jacks, 1 and 3 pass, 2 leaves an odd 1, and 5 leaves
    // 4, above the limit of 2.
    if (doubled < 0 || doubled > kDoubleSweep * seen.doubles || doubled % kDoubleSweep != 0) {
        return {Verdict::Breach, "more sweeps than its captures made"};
    }
    return {Verdict::Apply, ""};
}

Judgement judgeRematch(const PeerView& view, int seat, bool matchOn) {
    if (seat == view.self) return {Verdict::Ignore, "a rematch for this phone's seat"};
    if (view.resultShown) return {Verdict::Apply, ""};
    // The other phone may show its result before this one: the request waits
    // for it here, as the end of the match would clear it.
    const bool lastCardDown = view.dealt && view.stockCount() == 0 && view.handsEmpty();
    if (view.over || lastCardDown) return {Verdict::Wait, "before the result"};
    if (!matchOn) return {Verdict::Ignore, "no match to play again"};
    return {Verdict::Breach, "a rematch in mid-match"};
}

// Asks whether a capture exists at all, which is what makes a pass wrong in judgeChangeTurn. A
// number card needs table cards that make up the rest to eleven: 7 for a 4.
bool mayTakeAny(int number, std::span<const int> table) {
    if (number == kJackNumber) {
        return std::any_of(table.begin(), table.end(), [](int n) { return n < kQueenNumber; });
    }
    if (isPicture(number)) return std::find(table.begin(), table.end(), number) != table.end();
    return model::CalculateCombinations(table, kElevenSum - number) > 0;
}

bool mayTake(int played, std::span<const int> taken, std::span<const int> left) {
    // all_of holds for an empty set, so without this line a queen that takes nothing would pass.
    if (taken.empty()) return false;
    if (played == kJackNumber) {
        auto takes = [](int n) { return n <= kJackNumber; };
        // A jack must take all but the queens and kings: a set that leaves behind a card it could
        // take is refused. The other branches do not look at left.
        return std::all_of(taken.begin(), taken.end(), takes) &&
               std::none_of(left.begin(), left.end(), takes);
    }
    if (isPicture(played)) {
        return std::all_of(taken.begin(), taken.end(), [played](int n) { return n == played; });
    }
    const bool small =
        std::all_of(taken.begin(), taken.end(), [](int n) { return n < kJackNumber; });
    // Accumulating from the played card puts it in the sum: 4 with 5 and 2 gives 11.
    return small && std::accumulate(taken.begin(), taken.end(), played) == kElevenSum;
}

int sweepWorth(int played, std::span<const int> taken, int left, int stock, bool doubleSweeps) {
    // left counts the table cards that stay after the capture, so even one means no sweep. With
    // fewer than kStockForSweep cards in the stock, clearing the table counts nothing.
    if (left > 0 || stock < kStockForSweep || taken.empty()) return 0;
    if (played != kJackNumber) return kSweep;
    const bool onlyJacks =
        std::all_of(taken.begin(), taken.end(), [](int n) { return n == kJackNumber; });
    return onlyJacks && doubleSweeps ? kDoubleSweep : 0;
}

}  // namespace velmora::online

#include "online/logic/peer_checks.h"

#include <algorithm>
#include <vector>

namespace velmora::online {
namespace {

constexpr std::size_t kSuitCount = 4;

using model::canCapture;
using model::isPicture;
using model::kCaptureSum;
using model::kDoubleSweepWorth;
using model::kJack;
using model::mayTake;

CardFace cardAt(std::size_t index) {
    return CardFace{static_cast<int>(index / kSuitCount) + 1,
                    static_cast<model::CardType>(index % kSuitCount)};
}

// Whether `card` may join the cards held so far for a capture by `played`;
// the played card's own message then tells whether the set is whole.
bool mayJoin(int played, std::span<const CardFace> held, int card) {
    if (played == kJack) return card <= kJack;
    if (isPicture(played)) return card == played;
    int sum = played + card;
    for (const CardFace& h : held) sum += h.number;
    return card < kJack && sum <= kCaptureSum;
}

}  // namespace

std::size_t deckIndex(const CardFace& card) {
    const auto suit = static_cast<std::size_t>(card.type);
    if (card.number < model::kAce || card.number > model::kKing || suit >= kSuitCount) {
        return kNoCard;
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

std::optional<CardFace> PeerView::played() const {
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (cards[i].place == Place::Table && cards[i].holder == peer) return cardAt(i);
    }
    return std::nullopt;
}

bool PeerView::peerPlayedThisTurn() const {
    return std::any_of(cards.begin(), cards.end(), [this](const Spot& s) {
        return s.holder == peer && (s.place == Place::Table || s.place == Place::Won);
    });
}

Judgement judgePlayed(const PeerView& view, const CardFace& card) {
    if (deckIndex(card) == kNoCard) return {Verdict::Breach, "it names no card"};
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
    if (card.number == kJack && view.jacksHeldBack) {
        return {Verdict::Breach, "a jack led onto an empty table"};
    }
    return {Verdict::Apply, ""};
}

Judgement judgeWon(const PeerView& view, const CardFace& card, std::span<const CardFace> held) {
    if (deckIndex(card) == kNoCard) return {Verdict::Breach, "it names no card"};
    if (view.over) return {Verdict::Ignore, "the match is decided"};
    const Spot& spot = view.at(card);
    if (spot.place == Place::Won) {
        if (spot.winner == view.peer) return {Verdict::Ignore, "the card is won already"};
        return {Verdict::Breach, "the card is this phone's seat's"};
    }
    const std::optional<CardFace> played = view.played();
    // The last table cards go to the last capturer on this phone by itself.
    if (spot.place == Place::Table && !played && view.stockCount() == 0 && view.handsEmpty() &&
        view.lastCapturer == view.peer) {
        return {Verdict::Ignore, "the last table goes to the last capturer"};
    }
    if (view.turn != view.peer) return {Verdict::Breach, "it is not the other seat's turn"};
    if (!played) return {Verdict::Breach, "a capture with no card played"};
    if (spot.place != Place::Table) return {Verdict::Breach, "the card is not on the table"};
    if (card == *played) {
        std::vector<int> taken;
        std::vector<int> left;
        for (std::size_t i = 0; i < view.cards.size(); ++i) {
            const CardFace other = cardAt(i);
            if (view.cards[i].place != Place::Table || other == *played) continue;
            const bool isHeld = std::find(held.begin(), held.end(), other) != held.end();
            (isHeld ? taken : left).push_back(other.number);
        }
        if (!mayTake(played->number, taken, left)) {
            return {Verdict::Breach, "the card may not take that set"};
        }
        return {Verdict::Apply, ""};
    }
    if (std::find(held.begin(), held.end(), card) != held.end()) {
        return {Verdict::Ignore, "the card is held already"};
    }
    if (!mayJoin(played->number, held, card.number)) {
        return {Verdict::Breach, "the card may not take that set"};
    }
    return {Verdict::Hold, ""};
}

Judgement judgeChangeTurn(const PeerView& view, int seat) {
    if (seat != view.self) return {Verdict::Breach, "it names the wrong seat"};
    if (view.over || view.turn == view.self) return {Verdict::Ignore, "the turn is here already"};
    const std::optional<CardFace> played = view.played();
    if (!played) return {Verdict::Breach, "a pass with no card played"};
    std::vector<int> table;
    for (std::size_t i = 0; i < view.cards.size(); ++i) {
        if (view.cards[i].place == Place::Table && cardAt(i) != *played) {
            table.push_back(cardAt(i).number);
        }
    }
    if (canCapture(played->number, table)) {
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
    if (doubled < 0 || doubled > kDoubleSweepWorth * seen.doubles ||
        doubled % kDoubleSweepWorth != 0) {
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

}  // namespace velmora::online

#pragma once

// What the other phone may tell of its own seat. Both phones deal from one
// seed, so this phone knows where every card is: the checks hold each message
// of the other phone to the rules this phone holds its own player to. They are
// decisions over values, apart from the world, so that a table of cases can
// show them.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "model/card_rules.h"

namespace velmora::online {

// The peer's messages that may wait at once for this phone's table: a capture
// of a full table with its sweep count and the next turn's first card fit
// many times over.
inline constexpr std::size_t kMostWaitingPeerMessages = 64;

using model::CardFace;

// The card's place in the deck of 52, or kNoCard when it names no card.
inline constexpr auto kNoCard = static_cast<std::size_t>(model::kDeckSize);
std::size_t deckIndex(const CardFace& card);

enum class Place : std::uint8_t { None, Stock, Hand, Table, Won };

// Where one card is on this phone. `holder` is the seat whose card it is
// until the turn after it was played: in a hand, or played this turn.
struct Spot {
    Place place = Place::None;
    int holder = 0;
    int winner = 0;
};

// What this phone knows as the other phone's message comes.
struct PeerView {
    std::array<Spot, static_cast<std::size_t>(model::kDeckSize)> cards{};
    int self = 0;
    int peer = 0;
    int turn = 0;
    // The mover may not lead a jack this turn.
    bool jacksHeldBack = false;
    int lastCapturer = 0;
    // Cards are dealt on this phone.
    bool dealt = false;
    // The match is decided: its last card is won or its result shows.
    bool over = false;
    // Its result shows, or has shown and the table is cleared for the next.
    bool resultShown = false;

    const Spot& at(const CardFace& card) const { return cards.at(deckIndex(card)); }
    int stockCount() const;
    bool handEmpty(int seat) const;
    bool handsEmpty() const { return handEmpty(1) && handEmpty(2); }
    // The card the peer has put on the table this turn and not yet taken with.
    std::optional<CardFace> played() const;
    // Whether the peer has played this turn at all (its card may be taken by now).
    bool peerPlayedThisTurn() const;
};

enum class Verdict {
    Apply,   // the table takes it now
    Hold,    // part of a capture that the played card's own message completes
    Wait,    // of a deal that has not reached this phone yet
    Ignore,  // already applied, changes nothing or comes at no match: dropped quietly
    Breach,  // an honest phone cannot send it
};

struct Judgement {
    Verdict verdict = Verdict::Breach;
    const char* why = "";
};

// A card put on the table (opcode 1).
Judgement judgePlayed(const PeerView& view, const CardFace& card);
// A card won by the peer (opcode 2), with the cards of its capture held so far.
Judgement judgeWon(const PeerView& view, const CardFace& card, std::span<const CardFace> held);
// The turn passed to `seat` (opcode 3).
Judgement judgeChangeTurn(const PeerView& view, int seat);
// The other seat's sweeps as this phone saw its captures: the ordinary ones,
// which count on every phone, and the jacks on jacks that cleared the table,
// which count two where the title's settings let them and nothing elsewhere.
struct PeerSweeps {
    int ordinary = 0;
    int doubles = 0;
};

// The peer's whole sweep count for `seat` (opcode 7), which replaces the one
// shown (`shown`) when an honest phone could have counted it from `seen`
// under either double-sweep setting, or a mix of both where its settings came
// late.
Judgement judgeSweeps(const PeerView& view, int count, int seat, int shown, const PeerSweeps& seen);
// A rematch asked or accepted for `seat` (opcode 15).
Judgement judgeRematch(const PeerView& view, int seat, bool matchOn);

}  // namespace velmora::online

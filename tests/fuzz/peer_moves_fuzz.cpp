// Plays a match from a real deal against a peer whose messages come from the
// input: raw texts, read as the phone reads them, honest moves ("!" and two
// choice bytes) built as an honest phone sends them, and moves of the peer's
// real cards that keep to no rule ("?", a choice byte and the table cards
// taken, one bit each). Each message is judged by the peer checks and what
// they let through is applied to a table kept here by the rules. What must
// always hold: an honest move is never refused or kept waiting, nothing that
// breaks the rules is applied, a wait happens only for what this phone will
// still do, and the match moves on to its result and a rematch.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "online/logic/peer_checks.h"
#include "online/peer_protocol.h"
#include "platform/engine/random.h"
#include "rules/logic/capture.h"
#include "rules/logic/deal.h"

namespace {

using namespace velmora;
using PeerCard = model::CardFace;
using online::Place;
using online::Verdict;
namespace op = online;
using Op = online::PhotonOpCodes;

PeerCard cardAt(std::size_t index) {
    return {static_cast<int>(index / 4) + 1, static_cast<model::CardType>(index % 4)};
}

std::string cardText(const PeerCard& card) {
    return std::to_string(card.number) + "|" + op::suitText(card.type);
}

// One phone's table, as the rules move it; the peer's seat is moved by the
// messages the checks let through, this phone's own by a simple player.
class Table {
  public:
    Table(std::int32_t seed, int self, int starter) {
        engine::Random random(seed);
        std::vector<rules::CardFace> deck = rules::creationOrder();
        rules::shuffle(deck, random);
        auto spot = [this](const rules::CardFace& face) -> online::Spot& {
            return view_.cards.at(online::deckIndex({face.number, face.type}));
        };
        for (std::size_t i = 0; i < deck.size(); ++i) spot(deck[i]) = {Place::Stock, 0, 0};
        for (std::size_t i = 0; i < rules::kFirstTablePosition; ++i) {
            spot(deck[i]) = {Place::Hand, i < rules::kHandSize ? 1 : 2, 0};
        }
        for (std::size_t at : rules::firstTablePositions(deck))
            spot(deck[at]) = {Place::Table, 0, 0};
        for (const auto& face : deck) {
            if (spot(face).place == Place::Stock) stock_.push_back({face.number, face.type});
        }
        view_.self = self;
        view_.peer = 3 - self;
        view_.dealt = true;
        startTurn(starter);
    }

    bool over() const { return view_.over; }
    // A rematch is agreed: the next match is another deal.
    bool rematched() const { return rematched_; }
    bool peersTurn() const { return !view_.over && view_.turn == view_.peer; }

    // One message of the peer, read and judged as the phone does. False once
    // the phone has ended the match for a breach.
    bool receive(const std::string& text, bool honest) {
        const auto fields = op::splitFields(text);
        // The texts the phone shows: kept to their limit, on one line.
        const auto shown = op::sendableText(text);
        FUZZ_CHECK(shown.find_first_of("\r\n") == std::string::npos &&
                   op::sendableText(shown) == shown);
        for (const char c : op::asciiForLink(text))
            FUZZ_CHECK(static_cast<unsigned char>(c) < 0x80);
        const auto opcode = op::readInt(fields[0]);
        if (!opcode) return true;
        auto intAt = [&fields](std::size_t i) {
            return i < fields.size() ? op::readInt(fields[i]) : std::nullopt;
        };
        const auto number = intAt(1);
        switch (*opcode) {
            case Op::Mid:
            case Op::WonByPlayer: {
                const auto suit = fields.size() > 2 ? op::readSuit(fields[2]) : std::nullopt;
                if (!number || !suit) return true;
                return judged(*opcode, {*number, *suit}, 0, honest);
            }
            case Op::ChangeTurn:
            case Op::Rematch:
                if (!number) return true;
                return judged(*opcode, {*number, model::CardType::Clubs}, 0, honest);
            case Op::Soor: {
                const auto seat = intAt(2);
                if (!number || !seat) return true;
                return judged(*opcode, {*number, model::CardType::Clubs}, *seat, honest);
            }
            default:
                return true;
        }
    }

    // The messages an honest phone sends for a move of its own.
    std::vector<std::string> honestMove(std::uint8_t which, std::uint8_t how) const {
        // Once the result shows, the honest peer asks for a rematch.
        if (view_.over) return {op::peerMessage(Op::Rematch, {std::to_string(view_.peer)})};
        // Only a turn not begun yet: a card put down by a raw message has no honest sequel.
        if (view_.peerPlayedThisTurn()) return {};
        std::vector<PeerCard> hand = cardsOf(Place::Hand, view_.peer);
        if (view_.jacksHeldBack) {
            std::erase_if(hand, [](const PeerCard& c) { return c.number == rules::kJack; });
        }
        if (hand.empty()) return {};
        const PeerCard played = hand[which % hand.size()];
        std::vector<std::string> sent{op::peerMessage(Op::Mid, {cardText(played)})};
        const std::vector<PeerCard> table = cardsOf(Place::Table, -1);
        std::vector<PeerCard> taken;
        if (played.number == rules::kJack) {
            for (const PeerCard& c : table) {
                if (!rules::isPicture(c.number)) taken.push_back(c);
            }
        } else {
            std::vector<int> numbers;
            for (const PeerCard& c : table) numbers.push_back(c.number);
            const auto choices = rules::captureChoices(played.number, numbers);
            if (!choices.empty()) {
                for (std::size_t at : choices[how % choices.size()]) taken.push_back(table[at]);
            }
        }
        if (taken.empty()) {
            sent.push_back(op::peerMessage(Op::ChangeTurn, {std::to_string(view_.self)}));
            return sent;
        }
        for (const PeerCard& c : taken)
            sent.push_back(op::peerMessage(Op::WonByPlayer, {cardText(c)}));
        sent.push_back(op::peerMessage(Op::WonByPlayer, {cardText(played)}));
        return sent;
    }

    // The messages of a move made of the peer's real cards but of no rule:
    // any card of its hand, held-back jacks too, then the table cards that
    // `picks` marks, one bit each, as taken, or a pass if it marks none.
    std::vector<std::string> looseMove(std::uint8_t which, std::string_view picks) const {
        if (view_.over) return {};
        const std::vector<PeerCard> hand = cardsOf(Place::Hand, view_.peer);
        if (hand.empty()) return {};
        const PeerCard played = hand[which % hand.size()];
        std::vector<std::string> sent{op::peerMessage(Op::Mid, {cardText(played)})};
        const std::vector<PeerCard> table = cardsOf(Place::Table, -1);
        bool took = false;
        for (std::size_t i = 0; i < table.size() && i / 8 < picks.size(); ++i) {
            if ((static_cast<unsigned char>(picks[i / 8]) >> (i % 8) & 1U) == 0) continue;
            sent.push_back(op::peerMessage(Op::WonByPlayer, {cardText(table[i])}));
            took = true;
        }
        sent.push_back(took ? op::peerMessage(Op::WonByPlayer, {cardText(played)})
                            : op::peerMessage(Op::ChangeTurn, {std::to_string(view_.self)}));
        return sent;
    }

    // This phone's own move, when its turn comes: the first card that takes,
    // else the first it may lead.
    void moveOwnSeat() {
        while (!view_.over && view_.turn == view_.self) {
            std::vector<PeerCard> hand = cardsOf(Place::Hand, view_.self);
            FUZZ_CHECK(!hand.empty());
            const std::vector<PeerCard> table = cardsOf(Place::Table, -1);
            std::vector<int> numbers;
            for (const PeerCard& c : table) numbers.push_back(c.number);
            auto takes = [&](const PeerCard& c) { return rules::canCapture(c.number, numbers); };
            auto mayLead = [&](const PeerCard& c) {
                return c.number != rules::kJack || !view_.jacksHeldBack;
            };
            auto pick = std::find_if(hand.begin(), hand.end(),
                                     [&](const PeerCard& c) { return takes(c) && mayLead(c); });
            if (pick == hand.end()) pick = std::find_if(hand.begin(), hand.end(), mayLead);
            FUZZ_CHECK(pick != hand.end());
            spot(*pick) = {Place::Table, view_.self, 0};
            std::vector<PeerCard> taken;
            if (takes(*pick)) {
                if (pick->number == rules::kJack) {
                    for (const PeerCard& c : table) {
                        if (!rules::isPicture(c.number)) taken.push_back(c);
                    }
                } else {
                    const auto choices = rules::captureChoices(pick->number, numbers);
                    for (std::size_t at : choices.front()) taken.push_back(table[at]);
                }
                taken.push_back(*pick);
            }
            capture(view_.self, taken, *pick);
        }
    }

  private:
    online::Spot& spot(const PeerCard& card) { return view_.cards.at(online::deckIndex(card)); }

    // The cards of one place; a seat of -1 takes every holder.
    std::vector<PeerCard> cardsOf(Place place, int seat) const {
        std::vector<PeerCard> found;
        for (std::size_t i = 0; i < view_.cards.size(); ++i) {
            const auto& s = view_.cards[i];
            if (s.place == place && (seat < 0 || s.holder == seat)) found.push_back(cardAt(i));
        }
        return found;
    }

    void startTurn(int seat) {
        for (auto& s : view_.cards) {
            if (s.place != Place::Hand) s.holder = 0;
        }
        held_.clear();
        if (view_.handsEmpty()) {
            if (stock_.empty()) {
                // The last card is down: the table goes to the last capturer.
                for (auto& s : view_.cards) {
                    if (s.place == Place::Table) s = {Place::Won, 0, view_.lastCapturer};
                }
                view_.over = true;
                view_.resultShown = true;
                return;
            }
            const auto seats = rules::laterDealSeats(stock_.size());
            for (std::size_t i = 0; i < seats.size(); ++i)
                spot(stock_[i]) = {Place::Hand, seats[i], 0};
            stock_.erase(stock_.begin(),
                         stock_.begin() + static_cast<std::ptrdiff_t>(seats.size()));
        }
        view_.turn = seat;
        std::vector<int> hand;
        for (const PeerCard& c : cardsOf(Place::Hand, seat)) hand.push_back(c.number);
        view_.jacksHeldBack =
            rules::emptyTableHoldsBackJacks(cardsOf(Place::Table, -1).empty(), hand);
    }

    // `taken` holds the played card last; empty when it takes nothing.
    void capture(int seat, const std::vector<PeerCard>& taken, const PeerCard& played) {
        if (!taken.empty()) {
            for (const PeerCard& c : taken) spot(c) = {Place::Won, 0, seat};
            view_.lastCapturer = seat;
            if (seat == view_.peer) {
                std::vector<int> numbers;
                for (std::size_t i = 0; i + 1 < taken.size(); ++i)
                    numbers.push_back(taken[i].number);
                const int left = static_cast<int>(cardsOf(Place::Table, -1).size());
                const int stock = static_cast<int>(stock_.size());
                const int worth = model::sweepWorth(played.number, numbers, left, stock, false);
                if (model::sweepWorth(played.number, numbers, left, stock, true) > worth)
                    ++seen_.doubles;
                seen_.ordinary += worth;
                shown_ += worth;
            }
        }
        startTurn(3 - seat);
    }

    bool judged(int opcode, const PeerCard& card, int seat, bool honest) {
        online::Judgement judgement;
        switch (opcode) {
            case Op::Mid:
                judgement = op::judgePlayed(view_, card);
                break;
            case Op::WonByPlayer:
                judgement = op::judgeWon(view_, card, held_);
                break;
            case Op::ChangeTurn:
                judgement = op::judgeChangeTurn(view_, card.number);
                break;
            case Op::Soor:
                judgement = op::judgeSweeps(view_, card.number, seat, shown_, seen_);
                break;
            default:
                judgement = op::judgeRematch(view_, card.number, true);
                break;
        }
        if (honest)
            FUZZ_CHECK(judgement.verdict != Verdict::Breach && judgement.verdict != Verdict::Wait);
        if (judgement.verdict == Verdict::Wait) {
            // This phone deals at once, so only a rematch asked before the
            // last card's move came may wait; the queue then holds until the
            // turn clock ends the match.
            FUZZ_CHECK(opcode == Op::Rematch && view_.stockCount() == 0 && view_.handsEmpty());
            return false;
        }
        switch (judgement.verdict) {
            case Verdict::Breach:
                return false;
            case Verdict::Hold:
                FUZZ_CHECK(opcode == Op::WonByPlayer && view_.turn == view_.peer);
                FUZZ_CHECK(view_.at(card).place == Place::Table);
                held_.push_back(card);
                return true;
            case Verdict::Apply:
                apply(opcode, card);
                return true;
            default:
                return true;
        }
    }

    void apply(int opcode, const PeerCard& card) {
        const std::vector<PeerCard> table = cardsOf(Place::Table, -1);
        switch (opcode) {
            case Op::Mid: {
                // Only a card of the peer's hand, in its turn, once, and never
                // a jack held back.
                FUZZ_CHECK(view_.turn == view_.peer && view_.at(card).place == Place::Hand &&
                           view_.at(card).holder == view_.peer && !view_.peerPlayedThisTurn());
                FUZZ_CHECK(card.number != rules::kJack || !view_.jacksHeldBack);
                held_.clear();
                spot(card) = {Place::Table, view_.peer, 0};
                return;
            }
            case Op::WonByPlayer: {
                const auto played = view_.played();
                FUZZ_CHECK(played && *played == card);
                std::vector<int> rest;
                std::vector<int> marked;
                for (const PeerCard& c : table) {
                    if (c == card) continue;
                    const bool isHeld = std::find(held_.begin(), held_.end(), c) != held_.end();
                    (isHeld ? marked : rest).push_back(c.number);
                }
                FUZZ_CHECK(marked.size() == held_.size() && !marked.empty());
                if (card.number == rules::kJack) {
                    // A jack takes every card but queens and kings.
                    FUZZ_CHECK(std::none_of(rest.begin(), rest.end(),
                                            [](int n) { return !rules::isPicture(n); }));
                    FUZZ_CHECK(std::none_of(marked.begin(), marked.end(), rules::isPicture));
                } else {
                    const auto decision = rules::decideCapture(card.number, marked);
                    FUZZ_CHECK(decision.capture && decision.taken.size() == marked.size());
                }
                std::vector<PeerCard> taken = held_;
                taken.push_back(card);
                capture(view_.peer, taken, card);
                return;
            }
            case Op::ChangeTurn: {
                const auto played = view_.played();
                FUZZ_CHECK(played.has_value());
                std::vector<int> rest;
                for (const PeerCard& c : table) {
                    if (c != *played) rest.push_back(c.number);
                }
                // A pass only after a card that can take nothing.
                FUZZ_CHECK(!rules::canCapture(played->number, rest));
                capture(view_.peer, {}, *played);
                return;
            }
            case Op::Soor:
                // The peer's own count, which its double-sweep setting may
                // make more than this phone counted.
                FUZZ_CHECK(card.number >= seen_.ordinary &&
                           card.number <= seen_.ordinary + 2 * seen_.doubles);
                shown_ = card.number;
                return;
            default:
                FUZZ_CHECK(opcode == Op::Rematch && view_.resultShown);
                rematched_ = true;
                return;
        }
    }

    online::PeerView view_;
    std::vector<PeerCard> stock_;
    std::vector<PeerCard> held_;
    // The other seat's sweeps as seen here, and the count shown for it.
    online::PeerSweeps seen_;
    int shown_ = 0;
    bool rematched_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    std::int32_t seed = 0;
    for (int i = 0; i < 4; ++i) seed = static_cast<std::int32_t>((seed << 8) | data[i]);
    const int self = 1 + (data[4] & 1);
    Table table(seed, self, 1 + ((data[4] >> 1) & 1));
    table.moveOwnSeat();

    // One message a line.
    std::string_view rest(reinterpret_cast<const char*>(data) + 5, size - 5);
    while (!rest.empty() && !table.rematched()) {
        const auto end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (!line.empty() && line.front() == '!') {
            if (!table.peersTurn() && !table.over()) continue;
            const auto which = static_cast<std::uint8_t>(line.size() > 1 ? line[1] : 0);
            const auto how = static_cast<std::uint8_t>(line.size() > 2 ? line[2] : 0);
            for (const std::string& message : table.honestMove(which, how)) {
                FUZZ_CHECK(table.receive(message, true));
            }
        } else if (!line.empty() && line.front() == '?') {
            const auto which = static_cast<std::uint8_t>(line.size() > 1 ? line[1] : 0);
            for (const std::string& message :
                 table.looseMove(which, line.size() > 2 ? line.substr(2) : std::string_view())) {
                if (!table.receive(message, false)) return 0;
            }
        } else if (!table.receive(std::string(line), false)) {
            return 0;  // the phone ends the match
        }
        table.moveOwnSeat();
    }
    return 0;
}

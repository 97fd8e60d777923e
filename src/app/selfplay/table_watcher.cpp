/*
 * Works out a match record from the cards of one phone by comparing each card's state with the one
 * remembered from the look before, and writes such a record as JSON. `begin` has to come before a
 * match and `afterFrame` after its frames; deals, plays and captures are deduced from the
 * differences between two looks. The counters come in through the winner's event or the check at
 * the end of `afterFrame`, whichever is first. With that result in the record the watcher counts
 * as finished and adds nothing more until `begin` clears it.
 */
#include "app/selfplay/table_watcher.h"

#include <algorithm>

#include "core_state/core_components.h"
#include "model/game_components.h"
#include "model/game_entity.h"
#include "model/game_matcher.h"
#include "model/meta_components.h"
#include "model/services/view_service.h"

namespace velmora::selfplay {

namespace {

constexpr int kSeats = 2;

std::string rankName(int number) {
    switch (number) {
        case 1:
            return "A";
        case 11:
            return "J";
        case 12:
            return "Q";
        case 13:
            return "K";
        default:
            return std::to_string(number);
    }
}

// The names go in unescaped, so they must hold no quote or backslash; card names such as "10D" do
// not.
void appendList(std::string& out, const std::vector<std::string>& names) {
    out += '[';
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += ',';
        out += '"' + names[i] + '"';
    }
    out += ']';
}

void appendPair(std::string& out, const std::array<int, 2>& values) {
    out += '[' + std::to_string(values[0]) + ',' + std::to_string(values[1]) + ']';
}

}  // namespace

std::string cardName(int number, model::CardType type) {
    // The letters are indexed by the value of the card type and so must stay in its order: number
    // 10 with type value 1 gives "10D". A value outside 0 to 3 makes `at` throw.
    static constexpr std::array<char, 4> kSuits{'C', 'D', 'H', 'S'};
    return rankName(number) + kSuits.at(static_cast<std::size_t>(type));
}

namespace {

// Writes members without the braces around them, so that the record and each phone's own view can
// share it. The caller sets the commas before and after.
void appendPlay(std::string& out, const std::vector<std::string>& table,
                const std::vector<std::array<std::vector<std::string>, 2>>& deals,
                const std::vector<Move>& moves) {
    out += "\"table\":";
    appendList(out, table);
    out += ",\"deals\":[";
    for (std::size_t i = 0; i < deals.size(); ++i) {
        if (i > 0) out += ',';
        out += '[';
        appendList(out, deals[i][0]);
        out += ',';
        appendList(out, deals[i][1]);
        out += ']';
    }
    out += "],\"moves\":[";
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const Move& move = moves[i];
        if (i > 0) out += ',';
        out +=
            "{\"seat\":" + std::to_string(move.seat) + ",\"card\":\"" + move.card + "\",\"took\":";
        appendList(out, move.took);
        out += '}';
    }
    out += ']';
}

}  // namespace

std::string toJson(const MatchRecord& record) {
    std::string out = "{\"seed\":" + std::to_string(record.seed) + ",";
    appendPlay(out, record.table, record.deals, record.moves);
    out += ",\"phones\":[";
    for (std::size_t i = 0; i < record.phones.size(); ++i) {
        const PhoneResult& phone = record.phones[i];
        if (i > 0) out += ',';
        out += "{\"sweeps\":";
        appendPair(out, phone.sweeps);
        out += ",\"score\":";
        appendPair(out, phone.score);
        // Seat 0 means that this phone's own view was not filled in. The won piles are then left
        // out too, although `readCounters` collects them.
        if (phone.seat != 0) {
            out += ",\"seat\":" + std::to_string(phone.seat) + ",\"won\":[";
            appendList(out, phone.won[0]);
            out += ',';
            appendList(out, phone.won[1]);
            out += "],";
            appendPlay(out, phone.table, phone.deals, phone.moves);
        }
        out += '}';
    }
    out += ']';
    // A match without oddities has no such key at all, so a reader must take a missing key for an
    // empty list.
    if (!record.oddities.empty()) {
        out += ",\"oddities\":";
        appendList(out, record.oddities);
    }
    out += '}';
    return out;
}

TableWatcher::TableWatcher(model::Contexts& contexts) : contexts_(contexts) {
    // Like a table view: told again after every reset of the table.
    if (contexts_.meta.hasMorrowViewService()) {
        contexts_.meta.morrowViewService().instance->SceneListenersList().push_back(this);
    }
    // The registration above serves later resets; the table that is there now needs its listener
    // at once.
    CreateListener();
}

TableWatcher::~TableWatcher() {
    if (!contexts_.meta.hasMorrowViewService()) return;
    auto& listeners = contexts_.meta.morrowViewService().instance->SceneListenersList();
    // The list holds a bare pointer to this watcher, which would dangle if it stayed. The contexts
    // must therefore outlive the watcher.
    listeners.erase(std::remove(listeners.begin(), listeners.end(), this), listeners.end());
}

void TableWatcher::CreateListener() {
    // Each call makes one more entity. Should two of them report the same winner, the `finished`
    // check in `readCounters` still keeps a single result.
    contexts_.game.createEntity().AddWinerListener(this);
}

void TableWatcher::begin(std::uint64_t seed) {
    record_ = MatchRecord{};
    record_.seed = seed;
    // Each card starts as lying in the deck with no owner. The first look thus finds the opening
    // deal as a change, even if the cards have already left the deck by then.
    seenInDeck_.fill(Seen{});
    seen_.clear();
    currentMove_.reset();
    lastTurn_ = 0;
    framesSinceChange_ = 0;
}

void TableWatcher::OnWiner(model::GameEntity& /*entity*/, int /*winerPlayerID*/) {
    readCounters();
}

void TableWatcher::readCounters() {
    if (finished()) return;
    model::GameContext& game = contexts_.game;
    PhoneResult result;
    // A counter whose component is not there reads as 0.
    result.sweeps = std::array<int, 2>{game.hasPlayer1Soors() ? game.player1Soors().value : 0,
                                       game.hasPlayer2Soors() ? game.player2Soors().value : 0};
    result.score = std::array<int, 2>{game.hasPlayer1Score() ? game.player1Score().value : 0,
                                      game.hasPlayer2Score() ? game.player2Score().value : 0};
    for (model::GameEntity* card : game.getGroup(model::GameMatcher::WonByPlayer).entities()) {
        const int seat = card->wonByPlayer().playerID;
        // Keeps the index below within the two piles; a card won by any other seat number is left
        // out of them.
        if (seat < 1 || seat > kSeats) continue;
        result.won.at(static_cast<std::size_t>(seat - 1))
            .push_back(cardName(card->card().cardNumber, card->card().type));
    }
    // Sorted as text ("10D" comes before "2C"), so that equal piles compare equal whatever order
    // the group lists them in.
    for (auto& pile : result.won) std::sort(pile.begin(), pile.end());
    record_.phones.push_back(result);
}

TableWatcher::Seen& TableWatcher::seenOf(int number, model::CardType type) {
    const int suit = static_cast<int>(type);
    if (number >= 1 && number <= static_cast<int>(kRankCount) && suit >= 0 &&
        suit < static_cast<int>(kSuitCount)) {
        // Four suits to a rank: number 12 with suit 2 lands at 11 * 4 + 2 = 46, and the last place
        // is 51. State is kept by face and not by entity, so no entity pointer has to survive
        // between frames.
        return seenInDeck_.at((static_cast<std::size_t>(number) - 1) * kSuitCount +
                              static_cast<std::size_t>(suit));
    }
    // A face outside the deck gets its entry on first sight, with the same starting state of lying
    // in the deck.
    return seen_[{number, suit}];
}

void TableWatcher::afterFrame() {
    model::GameContext& game = contexts_.game;
    ++framesSinceChange_;
    const int turn = game.hasTurn() ? game.turn().turnID : 0;
    // This stands before the `finished` check, so the frame count and the turn are still followed
    // once the result is in. A change makes the count 0 in its own frame.
    if (turn != lastTurn_) framesSinceChange_ = 0;
    lastTurn_ = turn;
    if (finished()) return;

    game.getGroup(model::GameMatcher::Card).copyTo(cards_);
    const auto& cards = cards_;
    // The end of the last deal: the stock and both hands are empty, and what
    // the table still holds goes to the last capturer, outside any play.
    const bool dealsOver =
        !cards.empty() && std::none_of(cards.begin(), cards.end(), [](model::GameEntity* card) {
            return card->isDeck() || card->hasPlayer();
        });
    std::array<std::vector<std::string>, 2> dealt;
    std::vector<std::pair<int, std::string>> firstTable;
    for (model::GameEntity* card : cards) {
        Seen now{card->isDeck(), card->hasPlayer() ? card->player().playerID : 0, card->hasMid(),
                 card->hasWonByPlayer() ? card->wonByPlayer().playerID : 0};
        const auto& face = card->card();
        // A reference into the remembered state: the assignment at the end of the loop body is
        // what makes this look the next one's `before`.
        Seen& before = seenOf(face.cardNumber, face.type);
        // Most frames move no card.
        if (now == before) continue;
        const std::string name = cardName(face.cardNumber, face.type);
        // A deal is a card that went from the deck into a hand and is still there. One that
        // already lies on the table in the same look is taken as a play below.
        if (now.player != 0 && before.player == 0 && before.deck && !now.mid && now.won == 0) {
            if (now.player >= 1 && now.player <= kSeats) {
                dealt.at(static_cast<std::size_t>(now.player - 1)).push_back(name);
            } else {
                record_.oddities.push_back(name + " dealt to seat " + std::to_string(now.player));
            }
        }
        if (now.mid && !before.mid) {
            if (before.deck && now.player == 0) {
                firstTable.emplace_back(card->mid().Pos, name);
            } else {
                // The owner may be gone from the card once it lies on the table: with player 2
                // before and 0 now, the play still goes to seat 2.
                const int seat = now.player != 0 ? now.player : before.player;
                record_.moves.push_back(Move{seat, name, {}});
                // An index and not a pointer, because the list of moves may reallocate as it
                // grows.
                currentMove_ = record_.moves.size() - 1;
            }
        }
        if (now.won != 0 && before.won == 0) {
            // The played card is won along with what it takes, but `took` leaves it out. If "7C"
            // takes "4D", the move's card is "7C" and `took` holds "4D" alone.
            const bool played = currentMove_ && record_.moves[*currentMove_].card == name;
            if (!before.mid && !played) {
                record_.oddities.push_back(name + " won without lying on the table");
            }
            if (!played && !dealsOver) {
                if (currentMove_) {
                    record_.moves[*currentMove_].took.push_back(name);
                } else {
                    record_.oddities.push_back(name + " won before any play");
                }
            }
            if (!dealsOver && currentMove_ && now.won != record_.moves[*currentMove_].seat) {
                record_.oddities.push_back(name + " won by seat " + std::to_string(now.won) +
                                           " in a play of seat " +
                                           std::to_string(record_.moves[*currentMove_].seat));
            }
        }
        if (now.deck != before.deck || now.player != before.player || now.mid != before.mid ||
            now.won != before.won) {
            framesSinceChange_ = 0;
        }
        before = now;
    }
    if (!firstTable.empty()) {
        // Cards are visited in the group's order, so the slot in each pair decides the order
        // written to the record.
        std::sort(firstTable.begin(), firstTable.end());
        for (auto& slot : firstTable) record_.table.push_back(slot.second);
    }
    // The hands filled within one look make one deal, written as two lists even when one of them
    // is empty.
    if (!dealt[0].empty() || !dealt[1].empty()) record_.deals.push_back(std::move(dealt));
    // Without a result view the table is not reset at the result; the phone's
    // counters are read all the same.
    if (game.hasWiner()) readCounters();
}

}  // namespace velmora::selfplay

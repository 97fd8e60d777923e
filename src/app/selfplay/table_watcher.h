#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/card_type.h"
#include "model/contexts.h"
#include "model/game_listeners.h"
#include "model/scene_listener.h"

namespace velmora::selfplay {

// A card as the match record writes it: rank (A, 2 to 10, J, Q, K) and suit
// letter, as in "10D" or "KH".
std::string cardName(int number, model::CardType type);

struct Move {
    int seat = 0;
    std::string card;
    // The table cards of this play's capture, without the played card.
    std::vector<std::string> took;
};

// What one phone's own counters said when the winner was named, seat 1 first.
struct PhoneResult {
    std::array<int, 2> sweeps{};
    std::array<int, 2> score{};
    // The cards each seat had won by then, as this phone saw them.
    std::array<std::vector<std::string>, 2> won;
    // In a match between two phones: this phone's seat and what it saw of the
    // first table, the deals and the plays (written only when the seat is set).
    int seat = 0;
    std::vector<std::string> table;
    std::vector<std::array<std::vector<std::string>, 2>> deals;
    std::vector<Move> moves;
};

// One match as it was seen on the table.
struct MatchRecord {
    std::uint64_t seed = 0;
    std::vector<std::string> table;  // the first four table cards, by slot
    // Each deal: seat 1's cards, then seat 2's, in the order the deck made them.
    std::vector<std::array<std::vector<std::string>, 2>> deals;
    std::vector<Move> moves;
    std::vector<PhoneResult> phones;
    // Anything seen that no legal match shows (a card won from nowhere, say).
    std::vector<std::string> oddities;
};

// One line of JSON.
std::string toJson(const MatchRecord& record);

// Watches one phone's table from outside, as a view would: after every frame it
// compares the cards with what it saw before and writes down deals, plays and
// captures; the winner's event gives the phone's own counters, in the frame in
// which they are set (the table may be reset at the end of that frame).
class TableWatcher final : public model::ISceneListener, public model::IWinerListener {
  public:
    explicit TableWatcher(model::Contexts& contexts);
    ~TableWatcher() override;
    TableWatcher(const TableWatcher&) = delete;
    TableWatcher& operator=(const TableWatcher&) = delete;

    // Forgets the last match; the next deal starts a new record.
    void begin(std::uint64_t seed);
    // Looks at the table once a frame has run.
    void afterFrame();

    const MatchRecord& record() const { return record_; }
    bool finished() const { return !record_.phones.empty(); }
    // Game time of the last change seen on the table (a deal, a play, a capture,
    // a new turn), in frames counted by `afterFrame`.
    std::uint64_t framesSinceChange() const { return framesSinceChange_; }

    void CreateListener() override;
    void OnWiner(model::GameEntity& entity, int winerPlayerID) override;

  private:
    struct Seen {
        bool deck = true;
        int player = 0;
        bool mid = false;
        int won = 0;
        bool operator==(const Seen&) const = default;
    };

    void readCounters();
    Seen& seenOf(int number, model::CardType type);

    model::Contexts& contexts_;
    MatchRecord record_;
    // By rank and suit: the deck's in place, any other in the map.
    static constexpr std::size_t kRankCount = 13;
    static constexpr std::size_t kSuitCount = 4;
    std::array<Seen, kRankCount * kSuitCount> seenInDeck_{};
    std::map<std::pair<int, int>, Seen> seen_;
    std::vector<model::GameEntity*> cards_;  // this frame's cards, kept to spare an allocation
    std::optional<std::size_t> currentMove_;
    int lastTurn_ = 0;
    std::uint64_t framesSinceChange_ = 0;
};

}  // namespace velmora::selfplay

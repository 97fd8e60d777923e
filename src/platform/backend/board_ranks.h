#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/backend/account_store.h"

namespace velmora::backend {

// A place on a board: the better value first, then the earlier one.
struct RankKey {
    std::int32_t value = 0;
    std::int64_t reached = 0;
    PlayerId player = 0;
};
bool ranksBefore(const RankKey& a, const RankKey& b);

// The keys of one board, in order, answering "how many rank ahead of this
// one" in a few microseconds however long the board is. SQLite can only count
// that row by row, which takes tens of milliseconds at the bottom of a board
// of 100,000. Sorted blocks of a few hundred keys each keep every change and
// every question to a short walk.
class RankedSet {
  public:
    // Replaces the contents; `keys` in any order.
    void assign(std::vector<RankKey> keys);
    void insert(const RankKey& key);
    void erase(const RankKey& key);
    std::size_t rank(const RankKey& key) const;
    std::size_t size() const { return size_; }

  private:
    static constexpr std::size_t kBlock = 256;
    std::size_t blockFor(const RankKey& key) const;

    std::vector<std::vector<RankKey>> blocks_;
    std::size_t size_ = 0;
};

// The ranked sets of the boards asked about, each loaded from the database on
// first use and then kept in step with every write the service makes. Only
// the kMaxBoards used last are kept (the game asks for three), and of a name
// only its present period.
class BoardRanks {
  public:
    static constexpr std::size_t kMaxBoards = 64;

    using Loader =
        std::function<std::vector<RankKey>(const std::string& name, std::int64_t period)>;

    explicit BoardRanks(Loader load) : load_(std::move(load)) {}

    std::size_t rank(const std::string& name, std::int64_t period, const RankKey& key);
    // Reads a board now, so that its first question is answered as fast as the rest.
    void load(const std::string& name, std::int64_t period) { board(name, period); }
    // A value moved from `before` to `after`; 0 means off the board.
    void moved(const std::string& name, std::int64_t beforePeriod, const RankKey& before,
               std::int64_t afterPeriod, const RankKey& after);
    // Someone else changed the database: everything is read afresh.
    void forget();
    std::size_t kept() const { return boards_.size(); }

  private:
    struct Board {
        std::string name;
        std::int64_t period = 0;
        RankedSet keys;
    };
    using Boards = std::list<Board>;

    RankedSet& board(const std::string& name, std::int64_t period);
    RankedSet* loaded(const std::string& name, std::int64_t period);

    Loader load_;
    Boards boards_;  // the one used last first
    std::unordered_map<std::string, Boards::iterator> byName_;
};

}  // namespace velmora::backend

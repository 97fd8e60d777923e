#include "platform/backend/board_ranks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace velmora::backend {
namespace {

// Against a plainly sorted list, through enough changes to split and empty
// many blocks, with many equal values.
TEST(RankedSet, RanksMatchASortedListThroughInsertsAndErases) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> value(-5, 40);
    std::vector<RankKey> reference;
    std::int64_t reached = 0;
    for (int i = 0; i < 3000; ++i) reference.push_back({value(random), reached++, i});
    RankedSet set;
    set.assign(reference);
    std::sort(reference.begin(), reference.end(), ranksBefore);

    for (int step = 0; step < 6000; ++step) {
        if (step % 3 == 0 && !reference.empty()) {
            const auto at =
                std::uniform_int_distribution<std::size_t>(0, reference.size() - 1)(random);
            set.erase(reference[at]);
            reference.erase(reference.begin() + static_cast<std::ptrdiff_t>(at));
        } else {
            const RankKey key{value(random), reached++, 10000 + step};
            set.insert(key);
            reference.insert(std::lower_bound(reference.begin(), reference.end(), key, ranksBefore),
                             key);
        }
        if (step % 250 == 0) {
            ASSERT_EQ(set.size(), reference.size());
            for (std::size_t i = 0; i < reference.size(); i += 37)
                ASSERT_EQ(set.rank(reference[i]), i);
        }
    }
    // A key that is not there ranks where it would stand.
    EXPECT_EQ(set.rank({1000, 0, 0}), 0U);
    EXPECT_EQ(set.rank({-1000, 0, 0}), reference.size());
    set.erase({1000, 0, 0});  // absent: nothing happens
    EXPECT_EQ(set.size(), reference.size());
}

TEST(RankedSet, EqualValuesRankEarliestFirst) {
    RankedSet set;
    set.insert({10, 5, 1});
    set.insert({10, 2, 2});
    set.insert({20, 9, 3});
    EXPECT_EQ(set.rank({20, 9, 3}), 0U);
    EXPECT_EQ(set.rank({10, 2, 2}), 1U);
    EXPECT_EQ(set.rank({10, 5, 1}), 2U);
}

// Only the boards used last stay loaded, whatever number of names is asked
// for, and one asked again after it went is read afresh.
TEST(BoardRanks, KeepsOnlyTheBoardsUsedLast) {
    std::map<std::string, int> loads;
    BoardRanks ranks([&loads](const std::string& name, std::int64_t) {
        ++loads[name];
        return std::vector<RankKey>{{5, 1, 1}, {3, 2, 2}};
    });
    const auto name = [](std::size_t i) { return "board" + std::to_string(i); };
    for (std::size_t i = 0; i <= BoardRanks::kMaxBoards; ++i) ranks.load(name(i), 0);
    EXPECT_EQ(ranks.kept(), BoardRanks::kMaxBoards);
    EXPECT_EQ(ranks.rank(name(BoardRanks::kMaxBoards), 0, {4, 3, 3}), 1U);
    ranks.load(name(1), 0);  // used again: now the last one to go
    ranks.load(name(0), 0);  // gone: read again, and board 2 goes for it
    EXPECT_EQ(loads[name(0)], 2);
    EXPECT_EQ(loads[name(1)], 1);
    ranks.load(name(2), 0);
    EXPECT_EQ(loads[name(2)], 2);

    // A write moves a board kept; a new period of a name replaces its board.
    ranks.moved(name(1), 0, {}, 0, {9, 4, 4});
    EXPECT_EQ(ranks.rank(name(1), 0, {4, 3, 3}), 2U);
    EXPECT_EQ(ranks.rank(name(1), 1, {4, 3, 3}), 1U);
    EXPECT_EQ(loads[name(1)], 2);
    EXPECT_EQ(ranks.kept(), BoardRanks::kMaxBoards);
}

// A board whose reading failed is not kept empty: the next question reads it again.
TEST(BoardRanks, ABoardThatFailedToLoadIsReadAgain) {
    bool fail = true;
    BoardRanks ranks([&fail](const std::string&, std::int64_t) {
        if (std::exchange(fail, false)) throw std::runtime_error("disk I/O error");
        return std::vector<RankKey>{{5, 1, 1}, {3, 2, 2}};
    });
    EXPECT_THROW(ranks.rank("WinKey", 0, {3, 2, 2}), std::runtime_error);
    EXPECT_EQ(ranks.rank("WinKey", 0, {3, 2, 2}), 1U);
}

}  // namespace
}  // namespace velmora::backend

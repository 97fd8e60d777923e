#include "platform/backend/board_ranks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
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

}  // namespace
}  // namespace velmora::backend

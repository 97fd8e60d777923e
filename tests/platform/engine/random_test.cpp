#include "platform/engine/random.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace velmora::engine {
namespace {

// Two phones deal from these draws: a change of algorithm, seeding or range
// mapping would split every match between an old and a new build.
TEST(Random, FirstDrawsForASeedArePinned) {
    Random random(42);
    std::array<std::int32_t, 8> draws{};
    for (auto& d : draws) d = random.range(0, 52);
    EXPECT_EQ(draws, (std::array<std::int32_t, 8>{14, 33, 15, 31, 21, 22, 24, 11}));

    Random other(1);
    EXPECT_EQ(other.range(1, 10000), 2491);
}

TEST(Random, SameSeedSameSequence) {
    Random a(7);
    Random b(3);
    b.setSeed(7);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(a.range(0, 100000), b.range(0, 100000));
}

TEST(Random, RangeStaysInBoundsAndCoversIt) {
    Random random(123);
    std::map<std::int32_t, int> seen;
    for (int i = 0; i < 20000; ++i) {
        const auto v = random.range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        ++seen[v];
    }
    EXPECT_EQ(seen.size(), 7U);
    for (const auto& [value, count] : seen) EXPECT_NEAR(count, 20000 / 7, 300) << value;

    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(5, 2), 5);
    const auto wide = random.range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(Random, Value01NeverReachesOne) {
    Random random(9);
    for (int i = 0; i < 100000; ++i) {
        const float v = random.value01();
        ASSERT_GE(v, 0.0F);
        ASSERT_LT(v, 1.0F);
    }
}

}  // namespace
}  // namespace velmora::engine

#pragma once

#include <cstdint>

namespace velmora::engine {

// The one generator a running app draws from. Both phones of a match seed it with
// the same number and must then draw the same cards, so the algorithm (PCG32,
// XSH-RR variant) and the mapping onto a range are fixed here and never delegated
// to the standard library, whose distributions differ between compilers.
class Random {
  public:
    explicit Random(std::int32_t seed = 0) { setSeed(seed); }

    void setSeed(std::int32_t seed);

    // A whole number from `min` (included) to `maxExclusive` (excluded); `min`
    // when the range is empty.
    std::int32_t range(std::int32_t min, std::int32_t maxExclusive);

    // A number from 0 (included) to 1 (excluded).
    float value01();

    std::uint32_t nextU32();

  private:
    std::uint64_t state_ = 0;
    static constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
    static constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
};

}  // namespace velmora::engine

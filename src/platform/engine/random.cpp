#include "platform/engine/random.h"

namespace velmora::engine {

void Random::setSeed(std::int32_t seed) {
    // The seeding rule of the reference PCG32: step once, add the seed, step again.
    state_ = 0;
    nextU32();
    state_ += static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed));
    nextU32();
}

std::uint32_t Random::nextU32() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rotation = static_cast<std::uint32_t>(old >> 59U);
    return (xorShifted >> rotation) | (xorShifted << ((32U - rotation) & 31U));
}

std::int32_t Random::range(std::int32_t min, std::int32_t maxExclusive) {
    if (maxExclusive <= min) return min;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection keeps every value of the span equally likely: draws below the
    // threshold would map onto the low values once more often than the rest.
    const std::uint32_t threshold = (0U - span) % span;
    std::uint32_t draw = nextU32();
    while (draw < threshold) draw = nextU32();
    return static_cast<std::int32_t>(static_cast<std::int64_t>(min) + draw % span);
}

float Random::value01() {
    // 24 bits fill a float's mantissa exactly, so the result never rounds up to 1.
    return static_cast<float>(nextU32() >> 8U) * (1.0F / 16777216.0F);
}

}  // namespace velmora::engine

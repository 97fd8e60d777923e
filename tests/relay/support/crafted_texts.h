#pragma once
// Texts a hostile client crafts against the relay's readers: long lists of
// distinct pairs, each key as short as a counter allows.

#include <cstddef>
#include <string>

namespace velmora::relay::testing {

// Short distinct keys: a counter in base 36.
inline std::string keyFor(std::size_t i) {
    static const char* digits = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string key;
    do {
        key += digits[i % 36];
        i /= 36;
    } while (i != 0);
    return key;
}

// Up to `count` distinct pairs of a short key and the value "v", as many as
// fit in `budget` bytes.
inline std::string pairsText(std::size_t count, const std::string& pairSep,
                             const std::string& keySep, std::size_t budget = 65000) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string piece = (i != 0 ? pairSep : "") + keyFor(i) + keySep + "v";
        if (text.size() + piece.size() > budget) break;
        text += piece;
    }
    return text;
}

}  // namespace velmora::relay::testing

#pragma once

#include <cstdint>

// The enumerations that components of the Core context hold. Stored values and
// peer messages use the member names, so the names are part of the data.
namespace velmora::core_state {

enum class GameLanguages : std::int32_t { Persian = 0, English = 1 };

// The Android store a build is for.
enum class CurrentMarketEnum : std::int32_t { Google = 0, Bazaar = 1, Myket = 2 };

enum class GlobalHeaderType : std::int32_t { XpOnly = 0, Default = 1 };

// The promoted sibling apps.
enum class CrossPromotionGame : std::int32_t { Quenby = 0, Ostrel = 1 };

// The player's province; the last member means outside the country.
enum class StatesEnum : std::int32_t {
    Tehran = 0,
    Alborz = 1,
    Ardabil = 2,
    EasternAzerbaijan = 3,
    WesternAzerbaijan = 4,
    Bushehr = 5,
    ChaharMahaal = 6,
    Fars = 7,
    Gilan = 8,
    Golestan = 9,
    Hamadan = 10,
    Hormozgan = 11,
    Ilam = 12,
    Isfahan = 13,
    Kerman = 14,
    Kermanshah = 15,
    Khorasan = 16,
    Khuzestan = 17,
    Kohkilooyeh = 18,
    Kurdestan = 19,
    Lorestan = 20,
    Markazi = 21,
    Mazandaran = 22,
    Qazvin = 23,
    Qom = 24,
    Semnan = 25,
    SistanAndBaloochestan = 26,
    Yazd = 27,
    Zanjan = 28,
    NotIran = 29,
};

}  // namespace velmora::core_state

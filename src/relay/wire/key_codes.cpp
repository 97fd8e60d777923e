/*
 * Turns a game mode into its name; a value outside the enumerators, such as one cast from 7, gives
 * "ClassicVelmora" instead of null.
 */
#include "relay/wire/key_codes.h"

namespace velmora::relay {

const char* gameModeName(GameMode mode) {
    switch (mode) {
        case GameMode::ClassicVelmora:
            return "ClassicVelmora";
        case GameMode::RemasteredVelmora:
            return "RemasteredVelmora";
        case GameMode::MireluneCafe:
            return "MireluneCafe";
        case GameMode::OstrelOnline:
            return "OstrelOnline";
    }
    return "ClassicVelmora";
}

}  // namespace velmora::relay

#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "relay/wire/property_table.h"

namespace velmora::relay {

// The separators of the text forms. None is ever escaped, so none may appear
// inside an id, a name, a key or a value (see `hasSeparator`).
namespace sep {
inline constexpr std::string_view PlayerPart = "\xE2\x88\xA9";  // U+2229
inline constexpr std::string_view RoomPart = "\xC3\xA6";        // U+00E6
inline constexpr std::string_view Member = "{";
inline constexpr std::string_view RoomPair = "\xC2\xB5";  // U+00B5, the micro sign
inline constexpr std::string_view RoomKey = "\xC2\xB6";   // U+00B6
inline constexpr std::string_view PlayerPair = "^";
inline constexpr std::string_view PlayerKey = "*";
inline constexpr std::string_view Bar = "|";
inline constexpr std::string_view Channel = "\xC3\xB4";  // U+00F4, chat deliveries only
}  // namespace sep

// Every piece between two separators, empty pieces included: "a" gives
// {"a"}, "" gives {""}, "a^" gives {"a", ""}.
std::vector<std::string_view> splitAll(std::string_view text, std::string_view separator);
std::string joinAll(const std::vector<std::string>& parts, std::string_view separator);

// "True" or "False" in any letter case, surrounding blanks allowed.
std::optional<bool> parseFlag(std::string_view text);
// A decimal 32-bit integer: an optional sign, surrounding blanks allowed.
std::optional<std::int32_t> parseInt32(std::string_view text);
inline const char* flagText(bool value) {
    return value ? "True" : "False";
}

// True when the text holds one of the eight separators of the room forms.
bool hasSeparator(std::string_view text);
bool tableHasSeparator(const PropertyTable& table);

inline constexpr std::size_t kNoCap = std::numeric_limits<std::size_t>::max();

// Key-value pairs: split at `pair`, each piece at `key`; a piece without `key`
// or a key given twice fails the whole text. Extra `key` pieces are ignored.
// Linear in the text's length. More than `maxPairs` pairs fail it too, as soon
// as the first past the cap is met: nothing past it is read or kept.
std::optional<PropertyTable> parsePairs(std::string_view text, std::string_view pair,
                                        std::string_view key, std::size_t maxPairs = kNoCap);
// How many pairs the text holds when `parsePairs` without a cap would read
// it; nothing when it would not. Linear, and keeps no copy of any pair.
std::optional<std::size_t> countPairs(std::string_view text, std::string_view pair,
                                      std::string_view key);
std::string writePairs(const PropertyTable& table, std::string_view pair, std::string_view key);

struct PlayerText {
    std::string uniqueId;
    std::int32_t connectionId = 0;
    bool isMaster = false;
    PropertyTable properties;
};

// uniqueId ∩ connectionId ∩ isMaster ∩ isLocal ∩ key*value^key*value
std::optional<PlayerText> parsePlayerText(std::string_view text);
std::string writePlayerText(const std::string& uniqueId, std::int32_t connectionId, bool isMaster,
                            bool isLocal, const PropertyTable& properties);

struct RoomText {
    std::string name;
    bool open = true;
    bool visible = true;
    std::int32_t maxPlayers = 2;
    std::vector<PlayerText> members;
    PropertyTable properties;
    std::vector<std::string> lobbyKeys;
};

// Name æ open æ visible æ max æ members joined by { æ key¶value joined by µ æ
// lobby keys joined by µ. Fewer than seven parts, or any part that does not
// read, gives nothing: a text is applied whole or not at all.
std::optional<RoomText> parseRoomText(std::string_view text);
std::string writeRoomText(const std::string& name, bool open, bool visible, std::int32_t maxPlayers,
                          const std::vector<std::string_view>& memberTexts,
                          const PropertyTable& properties,
                          const std::vector<std::string>& lobbyKeys);
// The lengths of what the two writers above write, counted without writing:
// a cap is checked against them, and a text is made in one piece. A room's
// members come as their count and the bytes of their texts together.
std::size_t playerTextBytes(const std::string& uniqueId, std::int32_t connectionId, bool isMaster,
                            bool isLocal, const PropertyTable& properties);
std::size_t roomTextBytes(const std::string& name, bool open, bool visible, std::int32_t maxPlayers,
                          std::size_t memberCount, std::size_t memberBytes,
                          const PropertyTable& properties,
                          const std::vector<std::string>& lobbyKeys);

struct RoomOptionsText {
    std::string name;
    bool isOpen = true;
    bool isVisible = true;
    std::int32_t maxPlayer = 10;
    std::int32_t emptyRoomTtl = 1;
    PropertyTable properties;
    std::vector<std::string> lobbyKeys;
};

// What a reader of room options keeps at most. Past either cap the options do
// not read; with `distinctLobbyKeys` a lobby key given again is kept once (in
// the order of first mention) and only the distinct keys meet their cap.
struct RoomOptionsCaps {
    std::size_t properties = kNoCap;
    std::size_t lobbyKeys = kNoCap;
    bool distinctLobbyKeys = false;
};

// Name æ IsOpen æ IsVisible æ MaxPlayer æ EmptyRoomTtl æ key*value joined by ^
// æ lobby keys joined by ^. Linear in the text's length.
std::optional<RoomOptionsText> parseRoomOptionsText(std::string_view text,
                                                    const RoomOptionsCaps& caps = {});
std::string writeRoomOptionsText(const RoomOptionsText& options);

}  // namespace velmora::relay

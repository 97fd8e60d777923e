/*
 * Reads and writes the separator-joined texts that describe players, rooms and room options. A
 * text is first cut into its fixed parts, then flags, numbers and pairs are parsed from each part,
 * and one bad part refuses the whole text. The writers put the parts back in the same order
 * without escaping anything, so names, keys and values must hold no separator. The byte counters
 * mirror the writers piece by piece, so a change to a layout has to be made in reader, writer and
 * counter together.
 */
#include "relay/wire/wire_texts.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <unordered_set>

namespace velmora::relay {
namespace {

// A text with fewer parts is refused; parts beyond this number are ignored. The counters also use
// it for the separators, 6 in a room text.
constexpr std::size_t kRoomParts = 7;
constexpr std::size_t kPlayerParts = 5;

std::string_view trim(std::string_view text) {
    // `isspace` is undefined for negative values, which a plain `char` can have in UTF-8 text,
    // hence the cast.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0)
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0)
        text.remove_suffix(1);
    return text;
}

// The sizes are compared first because `std::equal` reads as many characters of `b` as `a` has.
bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Copies the pieces, so the result may outlive the text they were cut from.
std::vector<std::string> toStrings(const std::vector<std::string_view>& views) {
    return {views.begin(), views.end()};
}

}  // namespace

// The pieces are views into `text`, which must outlive them. Empty pieces are kept: with "," as
// separator, "a,,b" gives three and "" gives one empty piece, so the result is never empty. The
// separator must not be empty, or the search would stop at the same place forever.
std::vector<std::string_view> splitAll(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

std::string joinAll(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i != 0) out += separator;
        out += parts[i];
    }
    return out;
}

// Spaces around the word and its case do not matter, so " True " is true; "1" or an empty text is
// no flag.
std::optional<bool> parseFlag(std::string_view text) {
    text = trim(text);
    if (equalsNoCase(text, "true")) return true;
    if (equalsNoCase(text, "false")) return false;
    return std::nullopt;
}

std::optional<std::int32_t> parseInt32(std::string_view text) {
    text = trim(text);
    // `from_chars` accepts a minus sign but not a plus, so a leading plus is taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The number must fill the text and fit 32 bits: "12x" stops early and "2147483648" overflows,
    // and both are refused.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// A text that holds any of these would be cut in the wrong place once it is written between other
// parts.
bool hasSeparator(std::string_view text) {
    for (auto s : {sep::PlayerPart, sep::RoomPart, sep::Member, sep::RoomPair, sep::RoomKey,
                   sep::PlayerPair, sep::PlayerKey, sep::Bar}) {
        if (text.find(s) != std::string_view::npos) return true;
    }
    return false;
}

bool tableHasSeparator(const PropertyTable& table) {
    return std::any_of(table.begin(), table.end(), [](const auto& e) {
        return hasSeparator(e.first) || hasSeparator(e.second);
    });
}

namespace {

// Calls `each(key, value)` for every pair of the text, in order, without
// building a list of its pieces; false as soon as a piece has no `key` or
// `each` says to stop.
template <typename Each>
bool forEachPair(std::string_view text, std::string_view pair, std::string_view key, Each each) {
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(pair, start);
        const std::string_view piece = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        const std::size_t at = piece.find(key);
        // An empty text is one piece without a `key`, so it is refused here and not read as an
        // empty table.
        if (at == std::string_view::npos) return false;
        const std::string_view rest = piece.substr(at + key.size());
        // The value ends at a second `key` in the same piece: with ";" and "=", "a=1;b=2=3" gives
        // a with 1 and b with 2.
        if (!each(piece.substr(0, at), rest.substr(0, rest.find(key)))) return false;
        if (end == std::string_view::npos) return true;
        start = end + pair.size();
    }
}

}  // namespace

// Finds repeated keys with a hash set instead of the table's own scan, so the time grows with the
// length of the text and not with the square of its pairs. The set holds views into `text` and is
// gone when the call returns.
std::optional<PropertyTable> parsePairs(std::string_view text, std::string_view pair,
                                        std::string_view key, std::size_t maxPairs) {
    std::vector<PropertyTable::Entry> entries;
    std::unordered_set<std::string_view> seen;
    const bool read = forEachPair(text, pair, key, [&](std::string_view k, std::string_view v) {
        // Stops at the first pair past the cap, before it is copied: with `maxPairs` 2, a third
        // pair refuses the text however much follows.
        if (entries.size() >= maxPairs) return false;
        // A repeated key refuses the text; this is also what entitles the call to `fromDistinct`
        // below.
        if (!seen.insert(k).second) return false;
        entries.emplace_back(std::string(k), std::string(v));
        return true;
    });
    if (!read) return std::nullopt;
    return PropertyTable::fromDistinct(std::move(entries));
}

// Accepts and refuses texts as `parsePairs` does, but has no cap and copies neither keys nor
// values.
std::optional<std::size_t> countPairs(std::string_view text, std::string_view pair,
                                      std::string_view key) {
    std::unordered_set<std::string_view> seen;
    const bool read = forEachPair(text, pair, key, [&](std::string_view k, std::string_view) {
        return seen.insert(k).second;
    });
    if (!read) return std::nullopt;
    return seen.size();
}

namespace {

void appendPairs(std::string& out, const PropertyTable& table, std::string_view pair,
                 std::string_view key) {
    bool first = true;
    for (const auto& [k, v] : table) {
        if (!first) out += pair;
        first = false;
        out += k;
        out += key;
        out += v;
    }
}

// Writes the number to a local buffer to learn its length, sign included: -1 takes 2. The longest
// value, -2147483648, takes 11 of the 16 characters.
std::size_t digitCount(std::int32_t value) {
    char digits[16];
    return static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr -
                                    digits);
}

// What `count` pieces of `bytes` together take joined by `separator`.
std::size_t joinedBytes(std::size_t count, std::size_t bytes, std::string_view separator) {
    // Three pieces of 10 bytes in total with a one-byte separator take 12. Zero is handled apart
    // because `count - 1` would wrap around.
    return count == 0 ? 0 : bytes + (count - 1) * separator.size();
}

std::size_t pairsBytes(const PropertyTable& table, std::string_view pair, std::string_view key) {
    std::size_t bytes = 0;
    for (const auto& [k, v] : table) bytes += k.size() + key.size() + v.size();
    return joinedBytes(table.size(), bytes, pair);
}

}  // namespace

std::string writePairs(const PropertyTable& table, std::string_view pair, std::string_view key) {
    std::string out;
    appendPairs(out, table, pair, key);
    return out;
}

// The exact length of what `writePlayerText` returns for the same arguments, found without
// building it.
std::size_t playerTextBytes(const std::string& uniqueId, std::int32_t connectionId, bool isMaster,
                            bool isLocal, const PropertyTable& properties) {
    return uniqueId.size() + digitCount(connectionId) + std::strlen(flagText(isMaster)) +
           std::strlen(flagText(isLocal)) + (kPlayerParts - 1) * sep::PlayerPart.size() +
           pairsBytes(properties, sep::PlayerPair, sep::PlayerKey);
}

// `memberBytes` is the sum of the member texts alone; the separators between them are added here.
// With the same values the result is the exact length of `writeRoomText`.
std::size_t roomTextBytes(const std::string& name, bool open, bool visible, std::int32_t maxPlayers,
                          std::size_t memberCount, std::size_t memberBytes,
                          const PropertyTable& properties,
                          const std::vector<std::string>& lobbyKeys) {
    std::size_t keys = 0;
    for (const auto& key : lobbyKeys) keys += key.size();
    return name.size() + std::strlen(flagText(open)) + std::strlen(flagText(visible)) +
           digitCount(maxPlayers) + (kRoomParts - 1) * sep::RoomPart.size() +
           joinedBytes(memberCount, memberBytes, sep::Member) +
           pairsBytes(properties, sep::RoomPair, sep::RoomKey) +
           joinedBytes(lobbyKeys.size(), keys, sep::RoomPair);
}

std::optional<PlayerText> parsePlayerText(std::string_view text) {
    auto parts = splitAll(text, sep::PlayerPart);
    if (parts.size() < kPlayerParts) return std::nullopt;
    PlayerText player;
    player.uniqueId = std::string(parts[0]);
    auto id = parseInt32(parts[1]);
    auto master = parseFlag(parts[2]);
    // The part before this one, the local flag that `writePlayerText` puts in, is not read.
    auto properties = parsePairs(parts[4], sep::PlayerPair, sep::PlayerKey);
    if (!id || !master || !properties) return std::nullopt;
    player.connectionId = *id;
    player.isMaster = *master;
    player.properties = std::move(*properties);
    return player;
}

std::string writePlayerText(const std::string& uniqueId, std::int32_t connectionId, bool isMaster,
                            bool isLocal, const PropertyTable& properties) {
    std::string out;
    // Reserving the exact length first lets the appends below run without growing the string
    // again.
    out.reserve(playerTextBytes(uniqueId, connectionId, isMaster, isLocal, properties));
    out += uniqueId;
    out += sep::PlayerPart;
    out += std::to_string(connectionId);
    out += sep::PlayerPart;
    out += flagText(isMaster);
    out += sep::PlayerPart;
    out += flagText(isLocal);
    out += sep::PlayerPart;
    appendPairs(out, properties, sep::PlayerPair, sep::PlayerKey);
    return out;
}

std::optional<RoomText> parseRoomText(std::string_view text) {
    auto parts = splitAll(text, sep::RoomPart);
    if (parts.size() < kRoomParts) return std::nullopt;
    RoomText room;
    room.name = std::string(parts[0]);
    auto open = parseFlag(parts[1]);
    auto visible = parseFlag(parts[2]);
    auto maxPlayers = parseInt32(parts[3]);
    auto properties = parsePairs(parts[5], sep::RoomPair, sep::RoomKey);
    if (!open || !visible || !maxPlayers || !properties) return std::nullopt;
    room.open = *open;
    room.visible = *visible;
    room.maxPlayers = *maxPlayers;
    room.properties = std::move(*properties);
    // An empty part means no members. Splitting it would give one empty piece, which
    // `parsePlayerText` refuses, and the whole room with it.
    if (!parts[4].empty()) {
        for (auto piece : splitAll(parts[4], sep::Member)) {
            auto member = parsePlayerText(piece);
            if (!member) return std::nullopt;
            room.members.push_back(std::move(*member));
        }
    }
    // An empty last part gives one empty lobby key, not an empty list.
    room.lobbyKeys = toStrings(splitAll(parts[6], sep::RoomPair));
    return room;
}

// Takes the members as texts already written, so a caller can write a player once and use the text
// for several rooms. The views must stay valid during the call.
std::string writeRoomText(const std::string& name, bool open, bool visible, std::int32_t maxPlayers,
                          const std::vector<std::string_view>& memberTexts,
                          const PropertyTable& properties,
                          const std::vector<std::string>& lobbyKeys) {
    std::size_t memberBytes = 0;
    for (auto text : memberTexts) memberBytes += text.size();
    std::string out;
    out.reserve(roomTextBytes(name, open, visible, maxPlayers, memberTexts.size(), memberBytes,
                              properties, lobbyKeys));
    out += name;
    out += sep::RoomPart;
    out += flagText(open);
    out += sep::RoomPart;
    out += flagText(visible);
    out += sep::RoomPart;
    out += std::to_string(maxPlayers);
    out += sep::RoomPart;
    for (std::size_t i = 0; i < memberTexts.size(); ++i) {
        if (i != 0) out += sep::Member;
        out += memberTexts[i];
    }
    out += sep::RoomPart;
    appendPairs(out, properties, sep::RoomPair, sep::RoomKey);
    out += sep::RoomPart;
    for (std::size_t i = 0; i < lobbyKeys.size(); ++i) {
        if (i != 0) out += sep::RoomPair;
        out += lobbyKeys[i];
    }
    return out;
}

// Has as many parts as a room text, but the fifth is the time to live instead of the members, and
// pairs and lobby keys use the player separators instead of the room ones.
std::optional<RoomOptionsText> parseRoomOptionsText(std::string_view text,
                                                    const RoomOptionsCaps& caps) {
    auto parts = splitAll(text, sep::RoomPart);
    if (parts.size() < kRoomParts) return std::nullopt;
    RoomOptionsText options;
    options.name = std::string(parts[0]);
    auto open = parseFlag(parts[1]);
    auto visible = parseFlag(parts[2]);
    auto maxPlayer = parseInt32(parts[3]);
    auto ttl = parseInt32(parts[4]);
    // The cheap parts are settled first, so a text with a bad flag or number is refused before its
    // pairs are read.
    if (!open || !visible || !maxPlayer || !ttl) return std::nullopt;
    auto properties = parsePairs(parts[5], sep::PlayerPair, sep::PlayerKey, caps.properties);
    if (!properties) return std::nullopt;
    options.isOpen = *open;
    options.isVisible = *visible;
    options.maxPlayer = *maxPlayer;
    options.emptyRoomTtl = *ttl;
    options.properties = std::move(*properties);
    std::unordered_set<std::string_view> seen;
    const std::string_view lobby = parts[6];
    for (std::size_t start = 0;;) {
        const std::size_t end = lobby.find(sep::PlayerPair, start);
        const std::string_view key = lobby.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // With `distinctLobbyKeys` a repeated key is skipped and does not count towards the cap:
        // "a", "a", "b" fits a cap of 2. Without it each repeat is kept and counted.
        if (!caps.distinctLobbyKeys || seen.insert(key).second) {
            // One key past the cap refuses the whole text; the list is not cut short.
            if (options.lobbyKeys.size() >= caps.lobbyKeys) return std::nullopt;
            options.lobbyKeys.emplace_back(key);
        }
        if (end == std::string_view::npos) break;
        start = end + sep::PlayerPair.size();
    }
    return options;
}

// Must use the player separators for pairs and lobby keys, because `parseRoomOptionsText` cuts by
// them.
std::string writeRoomOptionsText(const RoomOptionsText& options) {
    std::string out = options.name;
    out += sep::RoomPart;
    out += flagText(options.isOpen);
    out += sep::RoomPart;
    out += flagText(options.isVisible);
    out += sep::RoomPart;
    out += std::to_string(options.maxPlayer);
    out += sep::RoomPart;
    out += std::to_string(options.emptyRoomTtl);
    out += sep::RoomPart;
    out += writePairs(options.properties, sep::PlayerPair, sep::PlayerKey);
    out += sep::RoomPart;
    out += joinAll(options.lobbyKeys, sep::PlayerPair);
    return out;
}

}  // namespace velmora::relay

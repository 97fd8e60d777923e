/*
 * Turns wire texts into the client's records of players, rooms and room options, and writes
 * options back to text. A room or options text is parsed whole before a field changes, so a bad
 * one leaves the record as it was. SetRoomData hands a good text to Apply, which rebuilds the
 * member list through SetPlayerData. The last text taken is kept beside the fields, and an
 * identical one returns early.
 */
#include "relay/client/client_records.h"

#include <algorithm>

namespace velmora::relay {
namespace {

// Both ends and the width of the span, 2,000,000,000, fit in an int32, whose largest value is
// 2,147,483,647.
constexpr std::int32_t kNameSpan = 1000000000;

void traceProperties(const TwmDebug& debug, const PropertyTable& table, std::string_view key) {
    if (!debug.on()) return;
    for (const auto& [k, v] : table)
        debug(std::string("Reading props: ").append(k).append(key).append(v));
}

}  // namespace

void TwmPlayer::SetPlayerData(const PlayerText& text, std::int32_t myConnectionId,
                              const TwmDebug& debug) {
    uniqueId = text.uniqueId;
    connectionId = text.connectionId;
    isMaster = text.isMaster;
    // Assignment replaces the whole table, whereas Apply merges a room's properties into those
    // already held.
    customProperties = text.properties;
    isLocal = connectionId == myConnectionId;
    if (debug.on()) {
        debug("uniqueId: " + uniqueId);
        debug("connectionId: " + std::to_string(connectionId));
        debug(std::string("isMaster: ") + flagText(isMaster));
        debug(std::string("isLocal: ") + flagText(isLocal));
        debug("TarnwickMirror.MyConnectionId: " + std::to_string(myConnectionId));
    }
}

const std::vector<std::string>& TwmPlayer::JoinLobby(const std::string& name) {
    if (std::find(Lobbies.begin(), Lobbies.end(), name) == Lobbies.end()) Lobbies.push_back(name);
    return Lobbies;
}

const std::vector<std::string>& TwmPlayer::LeaveLobby(const std::string& name) {
    auto it = std::find(Lobbies.begin(), Lobbies.end(), name);
    // Erasing end() is undefined, so a lobby the player never joined must be caught here.
    if (it != Lobbies.end()) Lobbies.erase(it);
    return Lobbies;
}

bool TwmRoom::SetRoomData(const std::string& text, std::int32_t myConnectionId,
                          const TwmDebug& debug) {
    if (debug.on()) debug("SetRoomData: " + text);
    // A repeat is not parsed or applied again, so fields changed locally since the last text keep
    // their values.
    if (roomData && *roomData == text) return true;
    auto parsed = parseRoomText(text);
    if (!parsed) return false;
    roomData = text;
    Apply(*parsed, myConnectionId, debug);
    return true;
}

void TwmRoom::Apply(const RoomText& room, std::int32_t myConnectionId, const TwmDebug& debug) {
    Name = room.name;
    Open = room.open;
    Visible = room.visible;
    maxPlayer = room.maxPlayers;
    // Built aside, then swapped in: with 1, 2, 3 held and a text listing 3, 1, the result is 3, 1,
    // where both keep their Lobbies and 2 is dropped.
    std::vector<TwmPlayer> members;
    members.reserve(room.members.size());
    for (const auto& text : room.members) {
        // A member already known keeps its local record (its lobbies).
        auto known =
            std::find_if(playersInRoom.begin(), playersInRoom.end(),
                         [&](const TwmPlayer& p) { return p.connectionId == text.connectionId; });
        TwmPlayer member = known != playersInRoom.end() ? std::move(*known) : TwmPlayer();
        member.SetPlayerData(text, myConnectionId, debug);
        members.push_back(std::move(member));
    }
    playersInRoom = std::move(members);
    traceProperties(debug, room.properties, sep::RoomKey);
    customProperties.merge(room.properties);
    // Replaced, not merged: a name added through SetPropertiesListedInLobby is lost if the applied
    // text lacks it.
    propertiesListedInLobbies = room.lobbyKeys;
}

void TwmRoom::SetPropertiesListedInLobby(const std::vector<std::string>& names) {
    for (const auto& name : names) {
        // The search covers names added earlier in this loop, so a list of a given b, a, b ends as
        // a, b.
        if (std::find(propertiesListedInLobbies.begin(), propertiesListedInLobbies.end(), name) ==
            propertiesListedInLobbies.end()) {
            propertiesListedInLobbies.push_back(name);
        }
    }
}

RoomOptions::RoomOptions(engine::Random& random)
    : Name(std::to_string(random.range(-kNameSpan, kNameSpan))) {}

std::string RoomOptions::GetRawString(const TwmDebug& debug) {
    RoomOptionsText text;
    text.name = Name;
    text.isOpen = IsOpen;
    text.isVisible = IsVisible;
    text.maxPlayer = MaxPlayer;
    text.emptyRoomTtl = EmptyRoomTtl;
    text.properties = CustomRoomProperties;
    text.lobbyKeys = CustomPropertiesForLobby;
    // Keeping the text means that SetDataWithRawString, handed this same text back, returns true
    // without touching the fields.
    data = writeRoomOptionsText(text);
    if (debug.on()) debug("room opt data: " + *data);
    return *data;
}

bool RoomOptions::SetDataWithRawString(const std::string& text, const TwmDebug& debug) {
    // The line shows the text held before this one.
    if (debug.on()) debug("SetRoomOptionData: " + data.value_or(""));
    if (data && *data == text) return true;
    auto parsed = parseRoomOptionsText(text);
    if (!parsed) return false;
    data = text;
    Name = parsed->name;
    IsOpen = parsed->isOpen;
    IsVisible = parsed->isVisible;
    MaxPlayer = parsed->maxPlayer;
    EmptyRoomTtl = parsed->emptyRoomTtl;
    traceProperties(debug, parsed->properties, sep::PlayerKey);
    CustomRoomProperties = parsed->properties;
    CustomPropertiesForLobby = parsed->lobbyKeys;
    return true;
}

}  // namespace velmora::relay

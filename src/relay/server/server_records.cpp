/*
 * Makes the texts that describe players and rooms, and measures their length without making them.
 * Each record keeps its text until touch() drops it, and a room's text is put together from its
 * members' texts. Code that changes a field shown in a text must therefore call touch() on that
 * record, and on the rooms holding a changed player.
 */
#include "relay/server/server_records.h"

#include <algorithm>

namespace velmora::relay {

// The pair goes into the player's own table, so a length counted now matches a text made later.
void TwmPlayer_Server::addFiller() {
    // An empty table is written with the filler pair, which then stays.
    if (customProperties.empty()) customProperties.set("test", "test");
}

const std::string& TwmPlayer_Server::GetPlayerRawData() {
    if (!text_) {
        addFiller();
        text_ = writePlayerText(uniqueId, connectionId, isMaster, false, customProperties);
    }
    return *text_;
}

std::size_t TwmPlayer_Server::textBytes() {
    if (text_) return text_->size();
    addFiller();
    return playerTextBytes(uniqueId, connectionId, isMaster, false, customProperties);
}

const std::vector<std::string>& TwmPlayer_Server::JoinLobby(const std::string& name) {
    if (std::find(Lobbies.begin(), Lobbies.end(), name) == Lobbies.end()) Lobbies.push_back(name);
    return Lobbies;
}

// Leaving a lobby the player is not in changes nothing.
const std::vector<std::string>& TwmPlayer_Server::LeaveLobby(const std::string& name) {
    auto it = std::find(Lobbies.begin(), Lobbies.end(), name);
    if (it != Lobbies.end()) Lobbies.erase(it);
    return Lobbies;
}

// Compares addresses, so it asks for this very record and not for an equal id.
bool TwmRoom_Server::holds(const TwmPlayer_Server& player) const {
    return std::find(playersInRoom.begin(), playersInRoom.end(), &player) != playersInRoom.end();
}

void TwmRoom_Server::addFillers() {
    if (customProperties.empty()) customProperties.set("test", "test");
    if (propertiesListedInLobbies.empty()) propertiesListedInLobbies.emplace_back("test");
}

const std::string& TwmRoom_Server::GetRoomRawData(RelayLog* log) {
    if (!text_) {
        addFillers();
        std::vector<std::string_view> members;
        members.reserve(playersInRoom.size());
        // The views point into the texts the players keep, so no member may be touched before the
        // room text is written.
        for (auto* player : playersInRoom) members.emplace_back(player->GetPlayerRawData());
        text_ = writeRoomText(Name, isOpen, isVisible, maxPlayers, members, customProperties,
                              propertiesListedInLobbies);
        ++textsMade_;
    }
    if (log && log->tracing()) log->trace("GetRoomData: " + *text_);
    return *text_;
}

std::size_t TwmRoom_Server::textBytes() {
    return text_ ? text_->size() : textBytesWith(customProperties);
}

std::size_t TwmRoom_Server::textBytesWith(const PropertyTable& properties) {
    addFillers();
    std::size_t memberBytes = 0;
    for (auto* player : playersInRoom) memberBytes += player->textBytes();
    // An empty table is measured as the room's own, which holds at least the filler by now.
    const PropertyTable& shown = properties.empty() ? customProperties : properties;
    return roomTextBytes(Name, isOpen, isVisible, maxPlayers, playersInRoom.size(), memberBytes,
                         shown, propertiesListedInLobbies);
}

}  // namespace velmora::relay

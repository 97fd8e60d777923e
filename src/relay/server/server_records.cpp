#include "relay/server/server_records.h"

#include <algorithm>

namespace velmora::relay {

const std::string& TwmPlayer_Server::GetPlayerRawData() {
    if (!text_) {
        // An empty table is written with the filler pair, which then stays.
        if (customProperties.empty()) customProperties.set("test", "test");
        text_ = writePlayerText(uniqueId, connectionId, isMaster, false, customProperties);
    }
    return *text_;
}

const std::vector<std::string>& TwmPlayer_Server::JoinLobby(const std::string& name) {
    if (std::find(Lobbies.begin(), Lobbies.end(), name) == Lobbies.end()) Lobbies.push_back(name);
    return Lobbies;
}

const std::vector<std::string>& TwmPlayer_Server::LeaveLobby(const std::string& name) {
    auto it = std::find(Lobbies.begin(), Lobbies.end(), name);
    if (it != Lobbies.end()) Lobbies.erase(it);
    return Lobbies;
}

bool TwmRoom_Server::holds(const TwmPlayer_Server& player) const {
    return std::find(playersInRoom.begin(), playersInRoom.end(), &player) != playersInRoom.end();
}

void TwmRoom_Server::addFillers() {
    if (customProperties.empty()) customProperties.set("test", "test");
    if (propertiesListedInLobbies.empty()) propertiesListedInLobbies.emplace_back("test");
}

const std::string& TwmRoom_Server::GetRoomRawData(RelayLog* log) {
    if (!text_) text_ = textWith(customProperties);
    if (log && log->tracing()) log->trace("GetRoomData: " + *text_);
    return *text_;
}

std::string TwmRoom_Server::textWith(const PropertyTable& properties) {
    addFillers();
    std::vector<std::string_view> members;
    members.reserve(playersInRoom.size());
    for (auto* player : playersInRoom) members.emplace_back(player->GetPlayerRawData());
    const PropertyTable& shown = properties.empty() ? customProperties : properties;
    return writeRoomText(Name, isOpen, isVisible, maxPlayers, members, shown,
                         propertiesListedInLobbies);
}

}  // namespace velmora::relay

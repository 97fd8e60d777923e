/*
 * Copies server records into the label texts of the admin screen's rows, so a row shows a later
 * change only once it is filled again.
 */
#include "relay/server/admin_rows.h"

#include "relay/server/server_records.h"

namespace velmora::relay {

void RoomView_Server::SetData(const TwmRoom_Server& room) {
    roomName = room.Name;
    isOpen = flagText(room.isOpen);
    isVisible = flagText(room.isVisible);
    maxPlayers = std::to_string(room.maxPlayers);
    currentPlayers = std::to_string(room.PlayerCount());
    // The same row is refilled whenever its room changes, so old entries must go first or members
    // would be listed twice.
    playersDropdown.clear();
    for (const auto* member : room.playersInRoom)
        playersDropdown.push_back(std::to_string(member->connectionId));
}

// Touches only the game text, so it and SetData can run in either order.
void PlayerView_Server::SetAttachedPlayer(const TwmPlayer_Server& player) {
    data3Text = player.GameMode;
}

void PlayerView_Server::SetData(net::ConnectionId connectionId, const std::string& address,
                                RelayLog& log) {
    log.trace("SetData1");
    data1Text = "connectionId: " + std::to_string(connectionId);
    log.trace("SetData2");
    data2Text = "address: " + address;
}

}  // namespace velmora::relay

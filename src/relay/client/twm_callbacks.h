#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "relay/client/client_records.h"
#include "relay/wire/network_message.h"
#include "relay/wire/property_table.h"

namespace velmora::relay {

// What the relay client tells its listeners, in slot order. Every failure
// callback gets return code 0. A listener overrides what it needs.
class ITwmCallbacks {
  public:
    virtual ~ITwmCallbacks() = default;
    virtual void OnTwConnectedToMaster() {}
    virtual void OnTwDisconnected(const std::string& /*cause*/) {}
    virtual void OnTwCreatedRoom() {}
    virtual void OnTwCreateRoomFailed(std::int16_t /*returnCode*/, const std::string& /*message*/) {
    }
    virtual void OnTwJoinRandomFailed(std::int16_t /*returnCode*/, const std::string& /*message*/) {
    }
    virtual void OnTwJoinRoomFailed(std::int16_t /*returnCode*/, const std::string& /*message*/) {}
    virtual void OnTwJoinedRoom() {}
    virtual void OnTwLeftRoom() {}
    virtual void OnTwPlayerEnteredRoom(const TwmPlayer& /*newPlayer*/) {}
    virtual void OnTwPlayerLeftRoom(const TwmPlayer& /*otherPlayer*/) {}
    virtual void OnTwRoomPropertiesUpdate(const PropertyTable& /*propertiesThatChanged*/) {}
    virtual void OnTwMasterClientSwitched(const TwmPlayer& /*newMasterClient*/) {}
    virtual void OnTwJoinedLobby() {}
    virtual void OnTwRoomListUpdate(const std::vector<TwmRoom>& /*roomList*/) {}
    virtual void OnTwMessageReceived(const TwmNetworkMessage& /*msg*/) {}
};

}  // namespace velmora::relay

#pragma once

#include <string>

#include "model/multicast_action.h"

namespace velmora::model {

// The serial link to a nearby phone.
class IBluetoothService {
  public:
    virtual ~IBluetoothService() = default;

    virtual void TurnOnBluetooth() = 0;
    virtual void TurnOffBluetooth() = 0;
    virtual void showDevices() = 0;
    virtual void SetPanelToDefaultState() = 0;
    virtual void connect() = 0;
    virtual void disconnect() = 0;
    // Sends one line of text to the peer.
    virtual void send(const std::string& text) = 0;
    virtual void initServer() = 0;

    virtual MulticastAction<>& OnPeersConnectedAction() = 0;
    virtual MulticastAction<>& OnPeersDisconnectedAction() = 0;
    virtual MulticastAction<>& OnConnectToServerAction() = 0;
    virtual MulticastAction<>& OnConnectAsServerAction() = 0;
};

}  // namespace velmora::model

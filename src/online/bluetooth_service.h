#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/services/bluetooth_service.h"
#include "online/bluetooth_link.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/scheduler.h"

namespace velmora::engine {
class Engine;
}

namespace velmora::online {

// The Bluetooth service: hosting, the picked host, the link's reader and the
// status line of the Bluetooth panel.
class BluetoothService final : public model::IBluetoothService {
  public:
    static constexpr const char* UUID = "0acc9c7c-48e1-41d2-acaa-610d1a7b085e";
    static constexpr float kReadSeconds = 0.2F;

    BluetoothService(engine::Engine& engine, std::unique_ptr<BluetoothLink> link, std::string name);

    void TurnOnBluetooth() override;
    void TurnOffBluetooth() override;
    void showDevices() override;
    void SetPanelToDefaultState() override;
    void connect() override;
    void disconnect() override;
    void send(const std::string& text) override;
    void initServer() override;
    model::MulticastAction<>& OnPeersConnectedAction() override { return peersConnected_; }
    model::MulticastAction<>& OnPeersDisconnectedAction() override { return peersDisconnected_; }
    model::MulticastAction<>& OnConnectToServerAction() override { return connectToServer_; }
    model::MulticastAction<>& OnConnectAsServerAction() override { return connectAsServer_; }

    // The picker: the hosts it shows, and the one the player picks.
    const std::vector<BluetoothDevice>& devices() const { return devices_; }
    void pick(const BluetoothDevice& device);

    // Where a packet read from the link goes (the peer protocol's entry point).
    std::function<void(const std::string&)> onPacket;

    // What the panel shows.
    struct Panel {
        std::function<void(const std::string&)> status;
        std::function<void(bool)> connectButton;
        std::function<void()> devicesChanged;
    };
    Panel panel;
    const std::string& status() const { return status_; }
    bool connectButtonShown() const { return connectShown_; }
    bool isServer() const { return isServer_; }

  private:
    void setStatus(const std::string& text);
    void showConnect(bool shown);
    void startReading();

    engine::Engine& engine_;
    std::unique_ptr<BluetoothLink> link_;
    std::string name_;
    std::optional<BluetoothDevice> device_;
    std::vector<BluetoothDevice> devices_;
    bool isServer_ = false;
    bool connectShown_ = false;
    std::string status_;
    engine::TaskId reader_ = 0;
    model::MulticastAction<> peersConnected_, peersDisconnected_, connectToServer_,
        connectAsServer_;
    engine::Lifetime lifetime_;
};

}  // namespace velmora::online

/*
 * Runs a Bluetooth match's connection from the panel's buttons to the peer protocol. A host goes
 * through initServer() and takes the client that asks; a client goes through showDevices(), pick()
 * and connect(). Both sides start a repeating task that polls the link and passes its packets to
 * onPacket. The isServer_ flag decides which of the two connect actions is raised and whether
 * hosting must be stopped.
 */
#include "online/bluetooth_service.h"

#include <memory>

#include "online/peer_protocol.h"
#include "platform/engine/engine.h"

namespace velmora::online {
namespace {

constexpr const char* kServerMade = "سرور ساخته شد";
constexpr const char* kSearchSucceeded = "جستجوی موفق";
constexpr const char* kPleaseWait = "لطفا صبور باشید...";
constexpr const char* kConnected = "اتصال برقرار شد";
constexpr const char* kDisconnected = "اتصال قطع شد";
constexpr const char* kServerError = "خطای اتصال به سرور";

}  // namespace

BluetoothService::BluetoothService(engine::Engine& engine, std::unique_ptr<BluetoothLink> link,
                                   std::string name)
    : engine_(engine), link_(std::move(link)), name_(std::move(name)) {
    BluetoothLink::Events events;
    events.deviceOff = [this] {
        setStatus(kServerError);
        showConnect(false);
    };
    events.clientRequest = [this](const BluetoothDevice& client) {
        if (!isServer_) return;  // a request that came as the hosting ended
        device_ = client;
        // Comes before connect(), which for a waiting client raises connected before it returns.
        startReading();
        link_->connect(client, UUID);
    };
    events.connected = [this](const BluetoothDevice&) {
        setStatus(kConnected);
        // The host takes no further phone once its game is on.
        if (isServer_) link_->stopAccepting();
        // Raised on both sides ahead of the action for the role, so its listeners run first.
        peersConnected_.invoke();
        if (isServer_) {
            connectAsServer_.invoke();
        } else {
            connectToServer_.invoke();
        }
    };
    events.disconnected = [this](const BluetoothDevice&) {
        setStatus(kDisconnected);
        peersDisconnected_.invoke();
    };
    events.hostsChanged = [this] {
        // The picker grows as the radio finds phones.
        devices_ = link_->hosts();
        if (panel.devicesChanged) panel.devicesChanged();
    };
    link_->setEvents(std::move(events));
}

void BluetoothService::setStatus(const std::string& text) {
    status_ = text;
    if (panel.status) panel.status(text);
}

void BluetoothService::showConnect(bool shown) {
    connectShown_ = shown;
    if (panel.connectButton) panel.connectButton(shown);
}

void BluetoothService::TurnOnBluetooth() {
    link_->setRadio(true);
}

// Polling stops first. Switching a live radio off raises deviceOff, which sets the error status
// and hides the connect button; a radio already off raises nothing.
void BluetoothService::TurnOffBluetooth() {
    engine_.tasks().stop(reader_);
    if (link_->radio()) link_->setRadio(false);
}

void BluetoothService::showDevices() {
    if (!link_->radio()) link_->setRadio(true);
    devices_ = link_->hosts();
    if (panel.devicesChanged) panel.devicesChanged();
}

// Picking opens no connection yet: it remembers the host and shows the connect button. The reader
// started here idles until connect() gives the link a socket.
void BluetoothService::pick(const BluetoothDevice& device) {
    // A host that picks another host hosts no more.
    if (isServer_) link_->stopAccepting();
    device_ = device;
    startReading();
    setStatus(kSearchSucceeded);
    showConnect(true);
    isServer_ = false;
}

void BluetoothService::SetPanelToDefaultState() {
    // A reset host hosts no more: nobody may find it or connect to it.
    if (isServer_) link_->stopAccepting();
    showConnect(false);
    device_.reset();
    isServer_ = false;
    setStatus("");
}

// Without a picked device this does nothing. The button is hidden first, so the panel offers no
// second attempt while this one runs.
void BluetoothService::connect() {
    if (!device_) return;
    showConnect(false);
    setStatus(kPleaseWait);
    link_->connect(*device_, UUID);
}

void BluetoothService::disconnect() {
    if (device_) link_->close();
    // Raised here because the link keeps silent about a close from its own side; it is raised even
    // when no device was set.
    peersDisconnected_.invoke();
}

void BluetoothService::send(const std::string& text) {
    // The line feed ends the packet on the other side; without it the text would wait there in the
    // reader.
    link_->send(asciiForLink(text) + "\n");
}

void BluetoothService::initServer() {
    if (!link_->radio()) link_->setRadio(true);
    link_->host(UUID, name_);
    setStatus(kServerMade);
    isServer_ = true;
}

// Stops the former task first, so no two of them share out the packets between them.
void BluetoothService::startReading() {
    engine_.tasks().stop(reader_);
    engine::Task task;
    // The task may start before the link reads; it ends once a link that read
    // has stopped.
    auto wasReading = std::make_shared<bool>(false);
    task.call([this, wasReading] {
            if (link_->reading()) {
                *wasReading = true;
            } else if (*wasReading) {
                engine_.tasks().stop(reader_);
                return;
            }
            // At most one packet is taken per round, so with kReadSeconds at 0.2 a burst of ten
            // lines takes about two seconds. An empty one, such as the client's opening line feed,
            // uses up its round.
            if (auto packet = link_->readPacket()) {
                if (packet->empty()) return;
                engine_.log().info("Bluetooth packet: " + *packet);
                if (onPacket) onPacket(*packet);
            }
        })
        .wait(kReadSeconds)
        .repeat();
    reader_ = engine_.tasks().start(lifetime_, std::move(task));
}

}  // namespace velmora::online

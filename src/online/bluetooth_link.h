#pragma once

// The serial link to a nearby phone, of our own: RFCOMM through the radio when
// the machine has one, else a local socket, so that two windows on one
// machine find each other. Packets are lines: the bytes before a line feed.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/peer_protocol.h"

namespace velmora::online {

struct BluetoothDevice {
    std::string address;  // what the link connects to
    std::string name;     // what the picker shows
    bool operator==(const BluetoothDevice&) const = default;
};

class BluetoothLink {
  public:
    struct Events {
        std::function<void()> deviceOff;
        std::function<void(const BluetoothDevice&)> clientRequest;
        std::function<void(const BluetoothDevice&)> connected;
        std::function<void(const BluetoothDevice&)> disconnected;
        // More phones are in reach than `hosts()` said last.
        std::function<void()> hostsChanged;
    };

    virtual ~BluetoothLink() = default;
    void setEvents(Events events) { events_ = std::move(events); }

    virtual bool radio() const = 0;
    virtual void setRadio(bool on) = 0;
    // The phones hosting a game that this one can see.
    virtual std::vector<BluetoothDevice> hosts() = 0;
    // Hosts on the service id under a name; a client request follows.
    virtual void host(const std::string& serviceId, const std::string& name) = 0;
    virtual void stopAccepting() = 0;
    // The host: takes the requesting client; the client: connects to a host.
    virtual void connect(const BluetoothDevice& device, const std::string& serviceId) = 0;
    virtual void close() = 0;
    virtual bool reading() const = 0;
    virtual void send(const std::string& bytes) = 0;
    // One whole packet without its line feed, if one has come.
    virtual std::optional<std::string> readPacket() = 0;

    // RFCOMM when a radio is present, else the local socket.
    static std::unique_ptr<BluetoothLink> make(const std::string& machineName);
    // The local socket alone, whatever the machine has.
    static std::unique_ptr<BluetoothLink> makeLocal(const std::string& machineName);

  protected:
    Events events_;
};

// Splits bytes into packets at every line feed; what follows the last one waits.
// What a peer can make it hold is bounded: a line longer than any a phone
// sends is dropped whole, and lines past a full queue are dropped.
class PacketReader {
  public:
    // The longest line a phone sends is one text of kMaxPeerTextCharacters
    // characters, one byte each on the link, behind its opcode.
    static constexpr std::size_t kMaxLineBytes = kMaxPeerTextCharacters + 32;
    // The reader takes one packet in a fifth of a second; a game sends a few
    // lines at a time.
    static constexpr std::size_t kMaxQueuedLines = 256;

    void add(const std::string& bytes);
    std::optional<std::string> next();
    bool empty() const { return packets_.empty(); }
    // Forgets what came over an earlier link.
    void clear() {
        partial_.clear();
        overlong_ = false;
        packets_.clear();
    }

  private:
    std::string partial_;
    bool overlong_ = false;  // the line being read has passed kMaxLineBytes
    std::deque<std::string> packets_;
};

}  // namespace velmora::online

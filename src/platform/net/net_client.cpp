/*
 * Builds the transport that `connect` asks for and passows its events to the client's handlers.
 * The handlers are looked up when an event arrives, so they can be set or replaced after
 * connecting.
 */
#include "platform/net/net_client.h"

#include "platform/net/tcp_client.h"
#include "platform/net/udp_client.h"

namespace velmora::net {

NetClient::NetClient(EventLoop& loop, NetLimits limits) : loop_(loop), limits_(limits) {}

NetClient::~NetClient() = default;

void NetClient::connect(Transport transport, const std::string& address, std::uint16_t port) {
    // A call made while a connection is active is ignored; it does not switch servers.
    if (active()) return;
    // Reconnecting over the same kind reuses the transport object; a change of kind replaces it.
    if (!transport_ || kind_ != transport) {
        kind_ = transport;
        TransportEvents events;
        events.connected = [this](ConnectionId) {
            if (connected_) connected_();
        };
        events.disconnected = [this](ConnectionId) {
            if (disconnected_) disconnected_();
        };
        events.message = [this](ConnectionId, Bytes body) {
            // A false result, as from a body that does not decode, ends the connection.
            if (message_ && !message_(body)) disconnect();
        };
        if (transport == Transport::Tcp) {
            transport_ = std::make_unique<TcpClient>(loop_, limits_, std::move(events));
        } else {
            transport_ = std::make_unique<UdpClient>(loop_, limits_, std::move(events));
        }
    }
    transport_->connect(address, port);
}

void NetClient::disconnect() {
    if (transport_) transport_->disconnect();
}

std::optional<double> NetClient::pingSeconds() const {
    return transport_ ? transport_->roundTripSeconds() : std::nullopt;
}

}  // namespace velmora::net

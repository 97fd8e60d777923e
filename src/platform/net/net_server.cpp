/*
 * Runs a server over TCP or UDP behind one set of calls. `start` stops the other transport and has
 * `current` create the chosen one on first use, wired to the server's handlers. Calls about a
 * connection ask each existing transport whether it has the id and go to the one that does.
 */
#include "platform/net/net_server.h"

#include "platform/net/tcp_server.h"
#include "platform/net/udp_server.h"

namespace velmora::net {

NetServer::NetServer(EventLoop& loop, NetLimits limits) : loop_(loop), limits_(limits) {}

NetServer::~NetServer() = default;

ServerTransport& NetServer::current() {
    // A reference to the slot itself, so the object made below stays there and later starts reuse
    // it.
    auto& slot = transport_ == Transport::Tcp ? tcp_ : udp_;
    if (!slot) {
        TransportEvents events;
        events.connected = [this](ConnectionId id) {
            if (connected_) connected_(id);
        };
        events.disconnected = [this](ConnectionId id) {
            if (disconnected_) disconnected_(id);
        };
        events.message = [this](ConnectionId id, Bytes body) {
            // When the handler returns false, the sender's connection is closed.
            if (message_ && !message_(id, body)) close(id);
        };
        // Both transports count up the same `lastId_`, so a TCP and a UDP connection cannot share
        // an id.
        auto nextId = [this] { return ++lastId_; };
        if (transport_ == Transport::Tcp) {
            slot = std::make_unique<TcpServer>(loop_, limits_, std::move(events), nextId);
        } else {
            slot = std::make_unique<UdpServer>(loop_, limits_, std::move(events), nextId);
        }
    }
    return *slot;
}

std::optional<std::string> NetServer::start(const std::string& address, std::uint16_t port) {
    // One transport listens at a time; the other stops first.
    auto& other = transport_ == Transport::Tcp ? udp_ : tcp_;
    if (other) other->stop();
    return current().listen(address, port);
}

void NetServer::stop() {
    // Stops both, whichever one `transport_` names.
    if (tcp_) tcp_->stop();
    if (udp_) udp_->stop();
}

bool NetServer::active() const {
    return (tcp_ && tcp_->listening()) || (udp_ && udp_->listening());
}

std::uint16_t NetServer::boundPort() const {
    if (tcp_ && tcp_->listening()) return tcp_->boundPort();
    if (udp_ && udp_->listening()) return udp_->boundPort();
    // Zero means that nothing is listening.
    return 0;
}

// A connection lives on one transport; ids never repeat, so asking both is safe.
bool NetServer::sendBytes(ConnectionId id, Bytes body) {
    if (tcp_ && tcp_->has(id)) return tcp_->send(id, body);
    if (udp_ && udp_->has(id)) return udp_->send(id, body);
    // An id that neither transport knows, such as one already closed, sends nothing and gives
    // false.
    return false;
}

void NetServer::close(ConnectionId id) {
    // An unknown id is passed over without effect.
    if (tcp_ && tcp_->has(id)) tcp_->close(id);
    if (udp_ && udp_->has(id)) udp_->close(id);
}

bool NetServer::has(ConnectionId id) const {
    return (tcp_ && tcp_->has(id)) || (udp_ && udp_->has(id));
}

std::string NetServer::address(ConnectionId id) const {
    if (tcp_ && tcp_->has(id)) return tcp_->address(id);
    if (udp_ && udp_->has(id)) return udp_->address(id);
    // An unknown id gives an empty string rather than an error.
    return {};
}

std::size_t NetServer::connectionCount() const {
    // A transport that was never created counts as zero.
    return (tcp_ ? tcp_->connectionCount() : 0) + (udp_ ? udp_->connectionCount() : 0);
}

std::size_t NetServer::queuedTotal() const {
    return (tcp_ ? tcp_->queuedTotal() : 0) + (udp_ ? udp_->queuedTotal() : 0);
}

std::size_t NetServer::queued(ConnectionId id) const {
    if (tcp_ && tcp_->has(id)) return tcp_->queued(id);
    if (udp_ && udp_->has(id)) return udp_->queued(id);
    // Zero can mean an empty queue or an unknown id; `has` tells the two apart.
    return 0;
}

Backlog NetServer::backlog(ConnectionId id) const {
    if (tcp_ && tcp_->has(id)) return tcp_->backlog(id);
    if (udp_ && udp_->has(id)) return udp_->backlog(id);
    // An unknown id gets a default `Backlog`.
    return {};
}

}  // namespace velmora::net

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/net/event_loop.h"
#include "platform/net/transport.h"
#include "platform/net/wire_message.h"

namespace velmora::net {

// The server of the networking layer: one reliable ordered channel to each
// client over TCP or UDP, connection ids from 1, one typed message handler.
// The handlers belong to the server, not to a transport, so switching the
// transport keeps them.
class NetServer {
  public:
    explicit NetServer(EventLoop& loop, NetLimits limits = {});
    ~NetServer();
    NetServer(const NetServer&) = delete;
    NetServer& operator=(const NetServer&) = delete;

    // The transport the next `start` listens on.
    void setTransport(Transport transport) { transport_ = transport; }
    Transport transport() const { return transport_; }

    // Listens on the chosen transport; the error text when that fails.
    std::optional<std::string> start(const std::string& address, std::uint16_t port);
    void stop();
    bool active() const;
    std::uint16_t boundPort() const;

    void onConnected(std::function<void(ConnectionId)> handler) { connected_ = std::move(handler); }
    void onDisconnected(std::function<void(ConnectionId)> handler) {
        disconnected_ = std::move(handler);
    }
    // A body that does not read as an `M` closes its connection: the peer does
    // not speak our protocol.
    template <WireMessage M>
    void onMessage(std::function<void(ConnectionId, M)> handler) {
        message_ = [handler = std::move(handler)](ConnectionId id, Bytes body) {
            auto message = M::decode(body);
            if (!message) return false;
            handler(id, std::move(*message));
            return true;
        };
    }

    template <WireMessage M>
    bool send(ConnectionId id, const M& message) {
        scratch_.clear();
        if (!message.encode(scratch_)) return false;
        return sendBytes(id, scratch_);
    }
    bool sendBytes(ConnectionId id, Bytes body);
    void close(ConnectionId id);
    bool has(ConnectionId id) const;
    std::string address(ConnectionId id) const;
    std::size_t connectionCount() const;
    // What waits for the peer, for a sender that paces itself.
    Backlog backlog(ConnectionId id) const;
    // Its part in the server's own queue alone, without a call to the system.
    std::size_t queued(ConnectionId id) const;
    // What waits over all connections, and the bound on it.
    std::size_t queuedTotal() const;
    std::size_t queuedBound() const { return limits_.maxQueuedBytesTotal; }

  private:
    ServerTransport& current();

    EventLoop& loop_;
    NetLimits limits_;
    Transport transport_ = Transport::Tcp;
    ConnectionId lastId_ = 0;
    std::unique_ptr<ServerTransport> tcp_;
    std::unique_ptr<ServerTransport> udp_;
    std::function<void(ConnectionId)> connected_;
    std::function<void(ConnectionId)> disconnected_;
    std::function<bool(ConnectionId, Bytes)> message_;
    std::vector<std::uint8_t> scratch_;
};

}  // namespace velmora::net

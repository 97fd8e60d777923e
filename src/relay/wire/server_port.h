#pragma once

#include <cstddef>
#include <string>

#include "platform/net/net_types.h"
#include "relay/wire/network_message.h"

namespace velmora::relay {

// What the master and chat servers need of the network server: its
// connections and a way to send one record to one of them. The program backs
// it with the networking layer; tests back it with a recorder.
class ServerPort {
  public:
    virtual ~ServerPort() = default;
    virtual bool hasConnection(net::ConnectionId id) const = 0;
    // Queues the record on the reliable channel; false when it cannot go.
    virtual bool send(net::ConnectionId id, const TwmNetworkMessage& message) = 0;
    // The same, for a record that may wait a few milliseconds for others to
    // the same connection, so that a notice told to a crowd costs each member
    // one write for many. Whatever is sent to the connection next, or its
    // close, still comes after it.
    virtual bool sendSoon(net::ConnectionId id, const TwmNetworkMessage& message) {
        return send(id, message);
    }
    // `send` and `sendSoon` for a record already encoded: one sent to many
    // is encoded once.
    virtual bool sendEncoded(net::ConnectionId id, net::Bytes body) {
        auto message = TwmNetworkMessage::decode(body);
        return message && send(id, *message);
    }
    virtual bool sendEncodedSoon(net::ConnectionId id, net::Bytes body) {
        return sendEncoded(id, body);
    }
    virtual void close(net::ConnectionId id) = 0;
    virtual std::string address(net::ConnectionId id) const = 0;
    virtual std::size_t connectionCount() const = 0;
    // What still waits to reach the connection's peer.
    virtual net::Backlog backlog(net::ConnectionId id) const = 0;
    // What waits in the network server's own queue for the connection, not
    // counting records sent soon that have yet to reach it: how far behind
    // its link is.
    virtual std::size_t queued(net::ConnectionId id) const { return backlog(id).queued; }
    // Whether the server's queues over all connections are so full that what
    // can wait should: past their bound the connection holding most goes.
    virtual bool crowded() const { return false; }
};

}  // namespace velmora::relay

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/net/net_types.h"

namespace velmora::net {

// One reliable, ordered channel of records between a server and its clients.
// TCP and UDP implement it alike; the owner sees only ids and record bodies.
class ServerTransport {
  public:
    virtual ~ServerTransport() = default;
    // Starts listening; the error text when the address cannot be taken.
    virtual std::optional<std::string> listen(const std::string& address, std::uint16_t port) = 0;
    // Stops listening and closes every connection; each is reported closed.
    virtual void stop() = 0;
    virtual bool listening() const = 0;
    // The port listened on (the one chosen when 0 was asked for).
    virtual std::uint16_t boundPort() const = 0;
    // Queues one record; false when the connection is gone or closing. A peer
    // whose queue overflows is dropped.
    virtual bool send(ConnectionId id, Bytes record) = 0;
    // Closes after what was queued has been delivered (or the grace ran out).
    virtual void close(ConnectionId id) = 0;
    virtual bool has(ConnectionId id) const = 0;
    virtual std::string address(ConnectionId id) const = 0;
    virtual std::size_t connectionCount() const = 0;
    // What waits for the peer; nothing for an unknown connection.
    virtual Backlog backlog(ConnectionId id) const = 0;
    // The first part of it alone, which costs no call to the system.
    virtual std::size_t queued(ConnectionId id) const = 0;
    // What waits over all connections, as bounded by `maxQueuedBytesTotal`.
    virtual std::size_t queuedTotal() const = 0;
};

class ClientTransport {
  public:
    virtual ~ClientTransport() = default;
    virtual void connect(const std::string& address, std::uint16_t port) = 0;
    // Closes after what was queued has been delivered; reported as closed.
    virtual void disconnect() = 0;
    // Connecting or connected.
    virtual bool active() const = 0;
    virtual bool connected() const = 0;
    virtual bool send(Bytes record) = 0;
    // The last measured time there and back, once one was measured.
    virtual std::optional<double> roundTripSeconds() const = 0;
};

}  // namespace velmora::net

/*
 * Declares the transport for many clients over TCP, with all of its state behind one shared
 * pointer.
 */
#pragma once

#include <memory>

#include "platform/net/event_loop.h"
#include "platform/net/transport.h"

namespace velmora::net {

class TcpServer : public ServerTransport {
  public:
    TcpServer(EventLoop& loop, NetLimits limits, TransportEvents events,
              std::function<ConnectionId()> nextId);
    ~TcpServer() override;

    std::optional<std::string> listen(const std::string& address, std::uint16_t port) override;
    void stop() override;
    bool listening() const override;
    std::uint16_t boundPort() const override;
    bool send(ConnectionId id, Bytes record) override;
    void close(ConnectionId id) override;
    bool has(ConnectionId id) const override;
    std::string address(ConnectionId id) const override;
    std::size_t connectionCount() const override;
    Backlog backlog(ConnectionId id) const override;
    std::size_t queued(ConnectionId id) const override;
    std::size_t queuedTotal() const override;

  private:
    struct Impl;
    // A shared_ptr fixes its deleter where it is first given an Impl, so this header compiles with
    // Impl only declared, and changes to its members leave the header's users alone.
    std::shared_ptr<Impl> impl_;
};

}  // namespace velmora::net

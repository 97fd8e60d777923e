#pragma once

#include <memory>

#include "platform/net/event_loop.h"
#include "platform/net/transport.h"

namespace velmora::net {

// The client side of the TCP transport. It pings every two seconds with eight
// bytes, which the server returns; the time there and back is the ping.
class TcpClient : public ClientTransport {
  public:
    TcpClient(EventLoop& loop, NetLimits limits, TransportEvents events);
    ~TcpClient() override;

    void connect(const std::string& address, std::uint16_t port) override;
    void disconnect() override;
    bool active() const override;
    bool connected() const override;
    bool send(Bytes record) override;
    std::optional<double> roundTripSeconds() const override;

  private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace velmora::net

#pragma once

#include <memory>

#include "platform/net/event_loop.h"
#include "platform/net/transport.h"

namespace velmora::net {

// The client side of the UDP transport. ENet measures the ping itself.
class UdpClient : public ClientTransport {
  public:
    UdpClient(EventLoop& loop, NetLimits limits, TransportEvents events);
    ~UdpClient() override;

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

#pragma once

#include "platform/net/net_server.h"

namespace velmora::relay {

// The admin screen's toggle between the TCP and the UDP transport. A server
// started afterwards listens on the chosen one only; the handlers belong to
// the network server, so they follow the toggle.
class PortTester {
  public:
    explicit PortTester(net::NetServer& server) : ntm_(server) {}
    void OnTcpToggle(bool tcp) {
        ntm_.setTransport(tcp ? net::Transport::Tcp : net::Transport::Udp);
    }
    bool tcp() const { return ntm_.transport() == net::Transport::Tcp; }

  private:
    net::NetServer& ntm_;
};

}  // namespace velmora::relay

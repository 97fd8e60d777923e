#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/net/event_loop.h"
#include "relay/server/relay_server_app.h"

namespace velmora::relay {

// A relay server inside the calling program, on a free loopback port, with no
// screen and a data folder of its own: two phones of one process play through
// it over real sockets. Nothing moves until `serve` is called, so the caller
// decides when messages pass and how many wait meanwhile.
class LoopbackRelay {
  public:
    LoopbackRelay(net::Transport transport, std::filesystem::path dataDir);
    ~LoopbackRelay();
    LoopbackRelay(const LoopbackRelay&) = delete;
    LoopbackRelay& operator=(const LoopbackRelay&) = delete;

    std::uint16_t port() const { return port_; }
    net::Transport transport() const { return transport_; }
    // Handles what has come, up to `rounds` rounds of the event loop.
    void serve(int rounds = 50);
    // The event loop the server runs on; clients may share it.
    net::EventLoop& loop() { return loop_; }
    // Stops the server, as a server that goes down.
    void stop();

  private:
    net::Transport transport_;
    std::filesystem::path dataDir_;
    net::EventLoop loop_;
    std::unique_ptr<RelayServerApp> app_;
    std::uint16_t port_ = 0;
};

}  // namespace velmora::relay

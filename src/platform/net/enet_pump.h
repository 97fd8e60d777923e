#pragma once

// Drives one ENet host from the event loop: services it when its socket is
// readable, on a short tick while it has peers (for resends, acknowledgements
// and ENet's own pings) and once after each turn that queued packets. Not part
// of the layer's interface.

#include <enet/enet.h>

#include <asio.hpp>
#include <functional>
#include <memory>

namespace velmora::net {

// Bytes handed to ENet for one peer and not yet acknowledged, and when given
// the same over all the peers of its host.
struct QueuedBytes {
    std::size_t peer = 0;
    std::size_t* total = nullptr;
};

class EnetPump : public std::enable_shared_from_this<EnetPump> {
  public:
    // `onEvent` returns false when the host must not be serviced any more.
    EnetPump(asio::io_context& io, ENetHost* host, std::function<bool(ENetEvent&)> onEvent);
    ~EnetPump();

    void start();
    void stop();
    void requestFlush();
    void setTicking(bool ticking);
    // Services the host now: receives, dispatches, sends.
    void service();

    // The free callback of every packet we send: keeps `*userData`, the
    // `QueuedBytes` of its peer, true.
    static void onPacketFreed(ENetPacket* packet);

  private:
    void armRead();
    void armTick();

    asio::io_context& io_;
    ENetHost* host_;
    std::function<bool(ENetEvent&)> onEvent_;
    asio::posix::stream_descriptor socket_;
    asio::steady_timer tick_;
    bool ticking_ = false;
    bool flushPosted_ = false;
    bool stopped_ = false;
};

}  // namespace velmora::net

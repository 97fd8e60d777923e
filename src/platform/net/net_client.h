/*
 * Puts typed messages on top of a byte transport. `onMessage` wraps the typed handler in a
 * function that decodes the body first, and `send` encodes into `scratch_` and goes on through
 * `sendBytes`. The transport pointer is empty until the first `connect`, and until then the
 * queries and sends answer false.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/net/event_loop.h"
#include "platform/net/transport.h"
#include "platform/net/wire_message.h"

namespace velmora::net {

// The client of the networking layer: one connection to a server over TCP or
// UDP, one typed message handler, and the measured ping.
class NetClient {
  public:
    explicit NetClient(EventLoop& loop, NetLimits limits = {});
    ~NetClient();
    NetClient(const NetClient&) = delete;
    NetClient& operator=(const NetClient&) = delete;

    void connect(Transport transport, const std::string& address, std::uint16_t port);
    void disconnect();
    bool active() const { return transport_ && transport_->active(); }
    bool connected() const { return transport_ && transport_->connected(); }
    std::optional<double> pingSeconds() const;

    void onConnected(std::function<void()> handler) { connected_ = std::move(handler); }
    void onDisconnected(std::function<void()> handler) { disconnected_ = std::move(handler); }
    // There is a single slot: a second call replaces the first handler, even when its message type
    // differs.
    template <WireMessage M>
    void onMessage(std::function<void(M)> handler) {
        message_ = [handler = std::move(handler)](Bytes body) {
            auto message = M::decode(body);
            // False tells the caller that the body was not a valid `M`, and the client then
            // disconnects.
            if (!message) return false;
            handler(std::move(*message));
            return true;
        };
    }

    template <WireMessage M>
    bool send(const M& message) {
        // Clearing keeps the buffer's capacity, so repeated sends can reuse its memory.
        scratch_.clear();
        // A message that fails to encode is not sent, not even in part.
        if (!message.encode(scratch_)) return false;
        return sendBytes(scratch_);
    }
    bool sendBytes(Bytes body) { return transport_ && transport_->send(body); }

  private:
    EventLoop& loop_;
    NetLimits limits_;
    Transport kind_ = Transport::Tcp;
    std::unique_ptr<ClientTransport> transport_;
    std::function<void()> connected_;
    std::function<void()> disconnected_;
    std::function<bool(Bytes)> message_;
    std::vector<std::uint8_t> scratch_;
};

}  // namespace velmora::net

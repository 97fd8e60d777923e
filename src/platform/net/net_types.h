#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace velmora::net {

// A connection of one server; the first is 1, and an id is never given twice
// by the same server.
using ConnectionId = std::int32_t;

enum class Transport { Tcp, Udp };

using Clock = std::chrono::steady_clock;
using Bytes = std::span<const std::uint8_t>;

// The largest record the relay carries: four texts of at most 65534 bytes,
// each behind a two-byte count, and a four-byte key code.
inline constexpr std::size_t kMaxRecordBytes = 4 * (2 + 65534) + 4;

struct NetLimits {
    // A connection that says nothing for this long is closed. The client's ping
    // every two seconds keeps a live one well inside it.
    std::chrono::milliseconds idleTimeout{15000};
    // The largest body of one frame.
    std::size_t maxFrameBytes = kMaxRecordBytes;
    // Bytes waiting for a peer that does not read. Past this the peer is
    // dropped, so one stuck reader cannot make the server hold unbounded data.
    std::size_t maxQueuedBytes = std::size_t{8} * 1024 * 1024;
    // How long a closing connection may take to deliver what was queued.
    std::chrono::milliseconds closeGrace{5000};
};

// What a transport tells its owner. Every call comes from the event loop,
// never from inside a call the owner made.
struct TransportEvents {
    std::function<void(ConnectionId)> connected;
    std::function<void(ConnectionId)> disconnected;
    std::function<void(ConnectionId, Bytes)> message;
};

}  // namespace velmora::net

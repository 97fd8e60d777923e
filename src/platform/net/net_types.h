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
    // Room for four of the largest records; a phone's own traffic is a few
    // hundred bytes a move and sits in the system's socket buffer.
    std::size_t maxQueuedBytes = std::size_t{1024} * 1024;
    // A peer whose queue has not once run dry for this long is dropped too:
    // it reads too slowly to be worth the memory it costs.
    std::chrono::milliseconds drainTimeout{5000};
    // A frame begun must be finished within this: a peer that trickles a byte
    // now and then keeps its connection from falling silent, but not open.
    std::chrono::milliseconds frameTimeout{15000};
    // Connections held at once. Full, a new one takes the place of the newest
    // connection of the address holding most, if that address holds more
    // than the newcomer's; otherwise it is closed as soon as it is taken.
    std::size_t maxConnections = 10000;
    // Connections of one source address at once; one past it is closed as
    // soon as it is taken (over UDP, not answered). Phones behind a carrier's
    // shared address come a few dozen to an address, each with one
    // connection, so the cap leaves them room while one address cannot take
    // more than a twentieth of the server.
    std::size_t maxConnectionsPerAddress = 500;
    // New connections of one source address: as many as its share at once,
    // then this many a second. A phone connects once and again after a drop,
    // so an address's phones come well inside it; one address connecting and
    // closing as fast as it can would keep the server's thread to itself.
    std::size_t connectsPerAddressPerSecond = 50;
    // Bytes held for frames begun and not finished, over all connections:
    // past it the connection holding most is dropped. A phone's frames are a
    // few hundred bytes and end within one read.
    std::size_t maxUnfinishedBytes = std::size_t{64} * 1024 * 1024;
    // Bytes waiting in the server's own queues, over all connections (over
    // UDP, what ENet holds for the peers until they acknowledge it): past it
    // the connection holding most is dropped, as one that does not read is.
    // A phone's queue holds a few hundred bytes (a move, a chat line of at
    // most 120 characters), so even a line to every connection at once stays
    // well inside it, while many connections that never read cannot each
    // take `maxQueuedBytes`. Copying that much more into queues that will
    // never be read held honest moves up past 100 ms at 64 MiB.
    std::size_t maxQueuedBytesTotal = std::size_t{16} * 1024 * 1024;
    // How long a closing connection may take to deliver what was queued.
    std::chrono::milliseconds closeGrace{5000};
};

// What waits for one peer: in the server's own queue, and handed to the system
// but not yet acknowledged by the peer (over UDP the first holds both).
struct Backlog {
    std::size_t queued = 0;
    std::size_t inSystem = 0;
};

// What a transport tells its owner. Every call comes from the event loop,
// never from inside a call the owner made.
struct TransportEvents {
    std::function<void(ConnectionId)> connected;
    std::function<void(ConnectionId)> disconnected;
    std::function<void(ConnectionId, Bytes)> message;
};

}  // namespace velmora::net

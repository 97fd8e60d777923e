#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/net/net_types.h"

namespace velmora::net {

// The TCP stream's framing: a 32-bit little-endian count of the bytes that
// follow, one kind byte, then the body.
enum class FrameKind : std::uint8_t { Record = 0, Ping = 1, Pong = 2 };

inline constexpr std::size_t kFrameHeaderBytes = 5;
inline constexpr std::size_t kPingBodyBytes = 8;

void appendFrame(std::vector<std::uint8_t>& out, FrameKind kind, Bytes body);

// Cuts a byte stream into frames, whatever the pieces it arrives in. Once the
// stream is broken (an unknown kind, a frame past the limit, a count of zero)
// it stays broken: the connection has to go.
class FrameReader {
  public:
    // Returns false to stop reading (the connection went away meanwhile).
    using OnFrame = std::function<bool(FrameKind, Bytes)>;

    explicit FrameReader(std::size_t maxBodyBytes) : maxBody_(maxBodyBytes) {}

    // Hands every complete frame in `data` to `onFrame`, keeping the incomplete
    // rest; false when the stream is broken or `onFrame` asked to stop.
    bool feed(Bytes data, const OnFrame& onFrame);

    bool broken() const { return broken_; }
    std::size_t buffered() const { return partial_.size(); }
    // Forgets the frame begun and gives its memory back.
    void release() { std::vector<std::uint8_t>().swap(partial_); }

  private:
    // Length of the frame at the start of `data` (header included), 0 when the
    // header is incomplete; sets `broken_` on a bad header.
    std::size_t frameLength(Bytes data);

    std::size_t maxBody_;
    std::vector<std::uint8_t> partial_;
    bool broken_ = false;
};

}  // namespace velmora::net

#pragma once

// One TCP stream with our framing: reads frames, queues and writes them, and
// closes once. Used by both sides; not part of the layer's interface.

#include <asio.hpp>
#include <memory>
#include <vector>

#include "platform/net/frame_codec.h"

namespace velmora::net {

class TcpLink : public std::enable_shared_from_this<TcpLink> {
  public:
    struct Hooks {
        // A whole frame arrived; false when the owner closed the link meanwhile.
        std::function<bool(FrameKind, Bytes)> frame;
        // Called once, from the loop, when the link is closed.
        std::function<void()> closed;
        // The bytes held for an unfinished frame changed by this much.
        std::function<void(std::ptrdiff_t)> unfinished;
        // The bytes queued for the peer changed by this much.
        std::function<void(std::ptrdiff_t)> queued;
    };

    TcpLink(asio::ip::tcp::socket socket, const NetLimits& limits,
            std::shared_ptr<std::vector<std::uint8_t>> readBuffer, Hooks hooks);

    void start();
    bool send(FrameKind kind, Bytes body);
    // Graceful: stop reading, deliver what is queued, then close.
    void close();
    // At once, dropping what is queued.
    void abort();

    bool open() const { return state_ == State::Open; }
    bool closing() const { return state_ == State::Closing; }
    Clock::time_point lastReceive() const { return lastReceive_; }
    Clock::time_point closeDeadline() const { return closeDeadline_; }
    const std::string& remoteAddress() const { return remoteAddress_; }
    std::size_t queued() const { return out_.size() - outOffset_; }
    // Since when bytes have waited for the peer without the queue running dry.
    Clock::time_point backedUpSince() const { return backedUpSince_; }
    // Bytes written to the socket that the peer has not acknowledged yet (not
    // const: the socket hands out its descriptor only so).
    std::size_t inSystem();
    // A frame begun and not finished within the limit: a peer trickling bytes.
    bool frameOverdue(Clock::time_point now) const;
    // Bytes have waited for the peer past the limit without the queue running dry.
    bool stalled(Clock::time_point now) const;
    // Bytes held for the frame begun and not finished.
    std::size_t unfinished() const { return reader_.buffered(); }

  private:
    enum class State { Open, Closing, Closed };

    void armRead();
    void onReadable();
    void scheduleFlush();
    void flush();
    void finish();
    void noteUnfinished();
    void noteQueued();

    asio::ip::tcp::socket socket_;
    NetLimits limits_;
    std::shared_ptr<std::vector<std::uint8_t>> readBuffer_;
    Hooks hooks_;
    FrameReader reader_;
    std::vector<std::uint8_t> out_;
    std::size_t outOffset_ = 0;
    std::size_t unfinishedNoted_ = 0;
    std::size_t queuedNoted_ = 0;
    bool flushPosted_ = false;
    bool writeArmed_ = false;
    State state_ = State::Open;
    Clock::time_point lastReceive_ = Clock::now();
    Clock::time_point closeDeadline_{};
    Clock::time_point frameStart_ = Clock::now();
    Clock::time_point backedUpSince_ = Clock::now();
    std::string remoteAddress_;
};

}  // namespace velmora::net

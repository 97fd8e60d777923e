#include "platform/net/tcp_link.h"

#include <sys/ioctl.h>

#include <algorithm>

namespace velmora::net {
namespace {

constexpr std::size_t kWriteSliceBytes = std::size_t{256} * 1024;

}  // namespace

std::size_t TcpLink::inSystem() {
    int bytes = 0;
    if (state_ == State::Closed || ::ioctl(socket_.native_handle(), TIOCOUTQ, &bytes) != 0)
        return 0;
    return static_cast<std::size_t>(std::max(bytes, 0));
}

TcpLink::TcpLink(asio::ip::tcp::socket socket, const NetLimits& limits,
                 std::shared_ptr<std::vector<std::uint8_t>> readBuffer, Hooks hooks)
    : socket_(std::move(socket)),
      limits_(limits),
      readBuffer_(std::move(readBuffer)),
      hooks_(std::move(hooks)),
      reader_(limits.maxFrameBytes) {
    std::error_code ec;
    socket_.non_blocking(true, ec);
    socket_.set_option(asio::ip::tcp::no_delay(true), ec);
    const auto endpoint = socket_.remote_endpoint(ec);
    if (!ec) remoteAddress_ = endpoint.address().to_string();
}

void TcpLink::start() {
    lastReceive_ = Clock::now();
    armRead();
}

void TcpLink::armRead() {
    socket_.async_wait(asio::ip::tcp::socket::wait_read,
                       [weak = weak_from_this()](const std::error_code& ec) {
                           auto self = weak.lock();
                           if (!self || ec || self->state_ != State::Open) return;
                           self->onReadable();
                       });
}

void TcpLink::onReadable() {
    // One buffer a turn: a peer with more waiting goes to the back of the
    // loop's queue, behind every other connection that is ready, so a flooding
    // peer cannot keep the thread to itself.
    auto& buffer = *readBuffer_;
    std::error_code ec;
    const std::size_t n = socket_.read_some(asio::buffer(buffer), ec);
    if (ec == asio::error::would_block || ec == asio::error::try_again) {
        armRead();
        return;
    }
    if (ec) {
        abort();
        return;
    }
    const auto now = Clock::now();
    lastReceive_ = now;
    if (reader_.buffered() == 0) frameStart_ = now;
    const bool whole =
        reader_.feed(Bytes(buffer.data(), n), [this, now](FrameKind kind, Bytes body) {
            if (state_ != State::Open) return false;
            frameStart_ = now;
            return hooks_.frame(kind, body) && state_ == State::Open;
        });
    noteUnfinished();
    if (!whole) {
        // A broken stream cannot be read on; a stop asked by the owner
        // leaves the link to whatever the owner chose.
        if (reader_.broken()) abort();
        return;
    }
    if (state_ != State::Open) return;
    if (n < buffer.size()) {
        armRead();
        return;
    }
    // A wait would not wake for what is already there: come back by the queue.
    asio::post(socket_.get_executor(), [weak = weak_from_this()] {
        auto self = weak.lock();
        if (self && self->state_ == State::Open) self->onReadable();
    });
}

bool TcpLink::frameOverdue(Clock::time_point now) const {
    return state_ == State::Open && reader_.buffered() != 0 &&
           now - frameStart_ > limits_.frameTimeout;
}

bool TcpLink::stalled(Clock::time_point now) const {
    return state_ == State::Open && queued() != 0 && now - backedUpSince_ > limits_.drainTimeout;
}

bool TcpLink::send(FrameKind kind, Bytes body) {
    if (state_ != State::Open) return false;
    if (queued() + body.size() + kFrameHeaderBytes > limits_.maxQueuedBytes) {
        // The peer has stopped reading: it cannot be given more, nor what it has.
        abort();
        return false;
    }
    if (queued() == 0) backedUpSince_ = Clock::now();
    const std::size_t need = out_.size() + body.size() + kFrameHeaderBytes;
    if (need > out_.capacity()) {
        // Grow no further than the cap: drop what was sent, then reserve.
        out_.erase(out_.begin(), out_.begin() + static_cast<long>(outOffset_));
        outOffset_ = 0;
        const std::size_t size = out_.size() + body.size() + kFrameHeaderBytes;
        out_.reserve(std::min(std::max(size, out_.capacity() * 2), limits_.maxQueuedBytes));
    }
    appendFrame(out_, kind, body);
    // The owner may drop this very link to keep the queues of all in bounds.
    noteQueued();
    if (state_ != State::Open) return false;
    scheduleFlush();
    return true;
}

void TcpLink::scheduleFlush() {
    // One write a turn for all that the turn queued, not one per record.
    if (flushPosted_ || writeArmed_) return;
    flushPosted_ = true;
    asio::post(socket_.get_executor(), [weak = weak_from_this()] {
        auto self = weak.lock();
        if (!self) return;
        self->flushPosted_ = false;
        self->flush();
    });
}

void TcpLink::flush() {
    if (state_ == State::Closed) return;
    // At most one slice a turn: a record sent to many would otherwise copy
    // every queue into the system in one turn while the other connections wait.
    std::size_t budget = kWriteSliceBytes;
    while (outOffset_ < out_.size()) {
        if (budget == 0) {
            scheduleFlush();
            break;
        }
        std::error_code ec;
        const std::size_t n = socket_.write_some(
            asio::buffer(out_.data() + outOffset_, std::min(out_.size() - outOffset_, budget)), ec);
        if (ec == asio::error::would_block || ec == asio::error::try_again) {
            if (!writeArmed_) {
                writeArmed_ = true;
                socket_.async_wait(asio::ip::tcp::socket::wait_write,
                                   [weak = weak_from_this()](const std::error_code& waitEc) {
                                       auto self = weak.lock();
                                       if (!self) return;
                                       self->writeArmed_ = false;
                                       if (!waitEc) self->flush();
                                   });
            }
            break;
        }
        if (ec) {
            abort();
            return;
        }
        outOffset_ += n;
        budget -= std::min(budget, n);
    }
    noteQueued();
    if (outOffset_ == out_.size()) {
        out_.clear();
        outOffset_ = 0;
        if (out_.capacity() > std::size_t{64} * 1024) out_.shrink_to_fit();
        if (state_ == State::Closing) {
            std::error_code ec;
            socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
            finish();
        }
    } else if (outOffset_ > out_.size() / 2) {
        out_.erase(out_.begin(), out_.begin() + static_cast<long>(outOffset_));
        outOffset_ = 0;
    }
}

void TcpLink::close() {
    if (state_ != State::Open) return;
    state_ = State::Closing;
    closeDeadline_ = Clock::now() + limits_.closeGrace;
    flush();
    if (state_ == State::Closing && queued() == 0) finish();
}

void TcpLink::abort() {
    if (state_ == State::Closed) return;
    // A queue that will never be written gives its memory back at once.
    std::vector<std::uint8_t>().swap(out_);
    outOffset_ = 0;
    noteQueued();
    finish();
}

void TcpLink::noteUnfinished() {
    const std::size_t now = reader_.buffered();
    if (now == unfinishedNoted_) return;
    const auto delta =
        static_cast<std::ptrdiff_t>(now) - static_cast<std::ptrdiff_t>(unfinishedNoted_);
    unfinishedNoted_ = now;
    if (hooks_.unfinished) hooks_.unfinished(delta);
}

void TcpLink::noteQueued() {
    const std::size_t now = queued();
    if (now == queuedNoted_) return;
    const auto delta = static_cast<std::ptrdiff_t>(now) - static_cast<std::ptrdiff_t>(queuedNoted_);
    queuedNoted_ = now;
    if (hooks_.queued) hooks_.queued(delta);
}

void TcpLink::finish() {
    if (state_ == State::Closed) return;
    state_ = State::Closed;
    // A frame that can no longer end gives its memory back at once.
    reader_.release();
    noteUnfinished();
    std::error_code ec;
    socket_.close(ec);
    // Reported from the loop, so that no close is reported inside a call.
    asio::post(socket_.get_executor(), [self = shared_from_this()] {
        if (self->hooks_.closed) self->hooks_.closed();
    });
}

}  // namespace velmora::net

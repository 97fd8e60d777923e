/*
 * Drives one client connection as a chain of asynchronous steps, with phase_ saying which step it
 * is in. Bytes read go through consume() to the reader; a finished request goes out through the
 * serve hook, and the owner later brings the result to answer(), which writes it and either waits
 * for the next request or closes. Pending operations hold a shared_ptr to the connection, so it
 * must be owned by one before start(). One timer serves all phases, and handlers that find the
 * phase closed do nothing.
 */
#include "platform/backend/http_connection.h"

#include "platform/backend/answer.h"
#include "platform/backend/http_status.h"

namespace velmora::backend {

namespace {
// After a refusal the rest of what the client sends is read and dropped for a
// moment, so that the refusal is not lost to a reset of the connection.
constexpr std::chrono::seconds kLingerTimeout{1};
constexpr std::size_t kMaxLingerBytes = std::size_t{1} << 20;
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
}  // namespace

HttpConnection::HttpConnection(asio::ip::tcp::socket socket, asio::ip::address peer,
                               std::size_t maxBodyBytes, const HttpConnectionHooks& hooks)
    : socket_(std::move(socket)),
      deadline_(socket_.get_executor()),
      peer_(std::move(peer)),
      hooks_(hooks),
      reader_(maxBodyBytes) {}

void HttpConnection::start() {
    awaitRequest();
}

// A request only partly read is dropped, while one being served or written is finished first:
// closeAfter_ then makes written() close.
void HttpConnection::closeWhenIdle() {
    closeAfter_ = true;
    if (phase_ == Phase::kIdle || phase_ == Phase::kReading) close();
}

void HttpConnection::close() {
    if (phase_ == Phase::kClosed) return;
    // Set before the socket goes, so that handlers still to run see the end and a second close()
    // returns at once.
    phase_ = Phase::kClosed;
    std::error_code ignored;
    socket_.shutdown(asio::socket_base::shutdown_both, ignored);
    socket_.close(ignored);
    deadline_.cancel();
    // Last, because the owner may drop its reference in the hook; the exchange lets it be told
    // only once.
    if (std::exchange(open_, false) && hooks_.closed) hooks_.closed(this);
}

void HttpConnection::enter(Phase phase) {
    phase_ = phase;
    since_ = Clock::now();
}

void HttpConnection::awaitRequest() {
    enter(Phase::kIdle);
    arm(kIdleTimeout);
    // A client may send its next request before the last answer; those bytes are already here, and
    // waiting for a read could stall.
    if (pending_.empty()) {
        read();
    } else {
        consume();
    }
}

void HttpConnection::read() {
    socket_.async_read_some(
        asio::buffer(buffer_),
        [self = shared_from_this()](const std::error_code& error, std::size_t count) {
            if (self->phase_ == Phase::kClosed) return;
            // Looked at before the error, since the cancel in deadlinePassed() ends this read with
            // one, and the client would get no refusal.
            if (self->timedOut_) {
                self->refuse({http::kRequestTimeout, "The request took too long to arrive"});
                return;
            }
            if (error) {
                self->close();
                return;
            }
            self->pending_.append(self->buffer_.data(), count);
            self->lastHeard_ = Clock::now();
            self->consume();
        });
}

void HttpConnection::consume() {
    const auto used = reader_.feed(pending_);
    pending_.erase(0, used);
    // The time for a request runs from its first bytes and is not renewed by later reads, so
    // sending slowly does not extend it.
    if (phase_ == Phase::kIdle && reader_.started()) {
        heard_ = true;
        enter(Phase::kReading);
        arm(kRequestTimeout);
    }
    if (const auto& refusal = reader_.refusal()) {
        refuse(*refusal);
    } else if (reader_.done()) {
        serve(reader_.take());
    } else if (reader_.takeContinue()) {
        write(asio::buffer(kContinue), &HttpConnection::read);
    } else {
        read();
    }
}

void HttpConnection::serve(HttpRequest request) {
    // The phase changes before the hook runs, because the hook may call answer() at once, which is
    // ignored in any other phase.
    enter(Phase::kServing);
    deadline_.cancel();
    head_ = request.method == "HEAD";
    keepAlive_ = request.keepAlive;
    hooks_.serve(shared_from_this(), std::move(request));
}

void HttpConnection::answer(const HttpAnswer& answer) {
    // The connection may have been closed while its request was with the service; the late answer
    // is dropped.
    if (phase_ != Phase::kServing) return;
    if (answer.close) closeAfter_ = true;
    respond(answer);
}

void HttpConnection::respond(const HttpAnswer& answer) {
    const bool keepAlive = keepAlive_ && !refused_ && !closeAfter_;
    // Kept in a member because async_write does not copy the bytes; they must stay unchanged until
    // written().
    out_ = "HTTP/1.1 " + std::to_string(answer.status) + " " +
           std::string(http::reasonPhrase(answer.status)) +
           "\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(answer.body.size()) +
           (keepAlive ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\nConnection: close\r\n\r\n");
    // An answer to HEAD still states the full body length but carries no body.
    if (!head_) out_ += answer.body;
    keepAlive_ = keepAlive;
    enter(Phase::kWriting);
    arm(kWriteTimeout);
    write(asio::buffer(out_), &HttpConnection::written);
}

void HttpConnection::write(asio::const_buffer bytes, void (HttpConnection::*then)()) {
    asio::async_write(socket_, bytes,
                      [self = shared_from_this(), then](const std::error_code& error, std::size_t) {
                          if (self->phase_ == Phase::kClosed) return;
                          if (error) {
                              self->close();
                          } else {
                              ((*self).*then)();
                          }
                      });
}

void HttpConnection::refuse(const HttpRefusal& refusal) {
    refused_ = true;
    // The flag may be left from an earlier request on this connection, and would drop the
    // refusal's body.
    head_ = false;
    if (hooks_.report) {
        hooks_.report("refused with " + std::to_string(refusal.status) + " " +
                      std::string(http::reasonPhrase(refusal.status)));
    }
    const auto name = refusal.status == http::kPayloadTooLarge ? errors::kRequestTooLarge
                                                               : errors::kInvalidRequest;
    respond({refusal.status,
             serializeBody(Answer::refusal(refusal.status, name, refusal.message).envelope())});
}

void HttpConnection::written() {
    out_.clear();
    if (refused_) {
        // Asked again after the write, as closeWhenIdle() may have come since the header promised
        // keep-alive.
        linger();
    } else if (keepAlive_ && !closeAfter_) {
        awaitRequest();
    } else {
        close();
    }
}

void HttpConnection::linger() {
    // Only the first call sets up; the handler's later calls just read on, so the deadline covers
    // the whole phase.
    if (phase_ != Phase::kLingering) {
        enter(Phase::kLingering);
        pending_.clear();
        std::error_code ignored;
        socket_.shutdown(asio::socket_base::shutdown_send, ignored);
        arm(kLingerTimeout);
    }
    socket_.async_read_some(
        asio::buffer(buffer_),
        [self = shared_from_this()](const std::error_code& error, std::size_t count) {
            if (self->phase_ == Phase::kClosed) return;
            self->lingered_ += count;
            if (error || self->lingered_ > kMaxLingerBytes) {
                self->close();
            } else {
                self->linger();
            }
        });
}

void HttpConnection::arm(Clock::duration timeout) {
    deadline_.expires_after(timeout);
    deadline_.async_wait([self = shared_from_this()](const std::error_code& error) {
        if (error || self->phase_ == Phase::kClosed) return;
        // Setting a new expiry cannot recall a handler already queued without an error; the later
        // expiry shows that its deadline was replaced.
        if (self->deadline_.expiry() > Clock::now()) return;
        self->deadlinePassed();
    });
}

void HttpConnection::deadlinePassed() {
    if (phase_ == Phase::kReading) {
        // The read in progress ends at once and answers with the refusal.
        timedOut_ = true;
        std::error_code ignored;
        socket_.cancel(ignored);
    } else {
        if (phase_ == Phase::kWriting && hooks_.report) {
            hooks_.report("closed a client that did not read its answer");
        }
        close();
    }
}

}  // namespace velmora::backend

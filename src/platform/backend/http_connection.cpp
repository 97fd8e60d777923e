#include "platform/backend/http_connection.h"

#include "platform/backend/answer.h"
#include "platform/backend/http_backend_server.h"

namespace velmora::backend {

namespace {
constexpr int kRequestTimeoutStatus = 408;
constexpr int kTooLargeStatus = 413;
// After a refusal the rest of what the client sends is read and dropped for a
// moment, so that the refusal is not lost to a reset of the connection.
constexpr std::chrono::seconds kLingerTimeout{1};
constexpr std::size_t kMaxLingerBytes = std::size_t{1} << 20;
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

const char* reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 408:
            return "Request Timeout";
        case 413:
            return "Payload Too Large";
        case 415:
            return "Unsupported Media Type";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 503:
            return "Service Unavailable";
        case 505:
            return "HTTP Version Not Supported";
        default:
            return status < 500 ? "Bad Request" : "Internal Server Error";
    }
}
}  // namespace

HttpConnection::HttpConnection(asio::ip::tcp::socket socket, const Serve& serve,
                               std::function<void(HttpConnection*)> onClosed)
    : socket_(std::move(socket)),
      deadline_(socket_.get_executor()),
      serve_(serve),
      onClosed_(std::move(onClosed)),
      reader_(HttpBackendServer::kMaxBodyBytes) {}

void HttpConnection::start() {
    awaitRequest();
}

void HttpConnection::closeWhenIdle() {
    closeAfter_ = true;
    if (phase_ == Phase::kIdle || phase_ == Phase::kReading) close();
}

void HttpConnection::close() {
    if (phase_ == Phase::kClosed) return;
    phase_ = Phase::kClosed;
    std::error_code ignored;
    socket_.shutdown(asio::socket_base::shutdown_both, ignored);
    socket_.close(ignored);
    deadline_.cancel();
    if (onClosed_) std::exchange(onClosed_, nullptr)(this);
}

void HttpConnection::awaitRequest() {
    phase_ = Phase::kIdle;
    since_ = Clock::now();
    arm(kIdleTimeout);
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
            if (self->timedOut_) {
                self->refuse({kRequestTimeoutStatus, "The request took too long to arrive"});
                return;
            }
            if (error) {
                self->close();
                return;
            }
            self->pending_.append(self->buffer_.data(), count);
            self->consume();
        });
}

void HttpConnection::consume() {
    const auto used = reader_.feed(pending_);
    pending_.erase(0, used);
    if (phase_ == Phase::kIdle && reader_.started()) {
        phase_ = Phase::kReading;
        since_ = Clock::now();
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
    phase_ = Phase::kServing;
    deadline_.cancel();
    head_ = request.method == "HEAD";
    keepAlive_ = request.keepAlive;
    auto self = shared_from_this();
    // The answer may come from another thread; the work guard keeps the loop
    // running until it is back.
    serve_(std::move(request),
           [self, guard = asio::make_work_guard(socket_.get_executor())](HttpAnswer answer) {
               asio::post(guard.get_executor(), [self, answer = std::move(answer)] {
                   if (self->phase_ != Phase::kClosed) self->respond(answer);
               });
           });
}

void HttpConnection::respond(const HttpAnswer& answer) {
    const bool keepAlive = keepAlive_ && !refused_ && !closeAfter_;
    out_ = "HTTP/1.1 " + std::to_string(answer.status) + " " + reason(answer.status) +
           "\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(answer.body.size()) +
           (keepAlive ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\nConnection: close\r\n\r\n");
    if (!head_) out_ += answer.body;
    keepAlive_ = keepAlive;
    phase_ = Phase::kWriting;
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
    head_ = false;
    const auto name =
        refusal.status == kTooLargeStatus ? errors::kRequestTooLarge : errors::kInvalidRequest;
    respond({refusal.status,
             serializeBody(Answer::refusal(refusal.status, name, refusal.message).envelope())});
}

void HttpConnection::written() {
    out_.clear();
    if (refused_) {
        linger();
    } else if (keepAlive_ && !closeAfter_) {
        awaitRequest();
    } else {
        close();
    }
}

void HttpConnection::linger() {
    if (phase_ != Phase::kLingering) {
        phase_ = Phase::kLingering;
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
        close();
    }
}

}  // namespace velmora::backend

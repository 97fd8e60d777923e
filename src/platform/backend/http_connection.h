#pragma once

#include <array>
#include <asio.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/backend/http_request_reader.h"

namespace velmora::backend {

// What the server answers to one request: the status and the JSON body.
struct HttpAnswer {
    int status = 200;
    std::string body;
};

// One client's connection, driven by the server's event loop: it reads
// requests one after another, hands each whole one to `serve` and writes the
// answer back. Nothing it waits for holds a thread. Every wait has a deadline:
// an idle connection, a request that is slow to arrive and an answer the
// client does not read are each cut off after a few seconds.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
  public:
    using Clock = std::chrono::steady_clock;
    using Respond = std::function<void(HttpAnswer)>;
    // Called on the loop's thread; `respond` may be called from any thread, once.
    using Serve = std::function<void(HttpRequest, Respond)>;

    // Longer than the pauses of a phone between its requests and probes, so a
    // request seldom meets the close of its connection on the way.
    static constexpr std::chrono::seconds kIdleTimeout{20};
    static constexpr std::chrono::seconds kRequestTimeout{5};
    static constexpr std::chrono::seconds kWriteTimeout{5};

    HttpConnection(asio::ip::tcp::socket socket, const Serve& serve,
                   std::function<void(HttpConnection*)> onClosed);

    void start();
    // Between two requests, waiting for the next one.
    bool idle() const { return phase_ == Phase::kIdle; }
    // A request has begun to arrive and is not yet whole.
    bool reading() const { return phase_ == Phase::kReading; }
    // Since when the connection is idle, or the request has been arriving.
    Clock::time_point since() const { return since_; }
    // Closes at once when idle, otherwise as soon as the request in hand is
    // answered.
    void closeWhenIdle();
    void close();

  private:
    enum class Phase { kIdle, kReading, kServing, kWriting, kLingering, kClosed };

    void awaitRequest();
    void read();
    void consume();
    void serve(HttpRequest request);
    void respond(const HttpAnswer& answer);
    void refuse(const HttpRefusal& refusal);
    void written();
    // Writes all of `bytes`, then goes on with `then` unless closed meanwhile.
    void write(asio::const_buffer bytes, void (HttpConnection::*then)());
    void linger();
    void arm(Clock::duration timeout);
    void deadlinePassed();

    asio::ip::tcp::socket socket_;
    asio::steady_timer deadline_;
    const Serve& serve_;
    std::function<void(HttpConnection*)> onClosed_;
    HttpRequestReader reader_;
    Phase phase_ = Phase::kIdle;
    Clock::time_point since_ = Clock::now();
    std::array<char, std::size_t{16} * 1024> buffer_{};
    std::string pending_;  // read but not yet taken by the reader
    std::string out_;      // the answer being written
    std::size_t lingered_ = 0;
    bool head_ = false;  // the request in hand asked for no body in its answer
    bool keepAlive_ = true;
    bool refused_ = false;
    bool timedOut_ = false;
    bool closeAfter_ = false;
};

}  // namespace velmora::backend

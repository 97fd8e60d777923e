#pragma once

#include <array>
#include <asio.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/backend/http_request_reader.h"

namespace velmora::backend {

// What the server answers to one request: the status and the JSON body, and
// whether the connection ends with it.
struct HttpAnswer {
    int status = 200;
    std::string body;
    bool close = false;
};

class HttpConnection;

// What a connection needs of the server that holds it. Each is called on the
// loop's thread.
struct HttpConnectionHooks {
    // A whole request; the server answers it with HttpConnection::answer.
    std::function<void(std::shared_ptr<HttpConnection>, HttpRequest)> serve;
    std::function<void(HttpConnection*)> closed;
    // Something the operator should hear of: a refusal or a time-out.
    std::function<void(const std::string&)> report;
};

// One client's connection, driven by the server's event loop: it reads
// requests one after another, hands each whole one to the server and writes
// the answer back. Nothing it waits for holds a thread. Every wait has a deadline:
// an idle connection, a request that is slow to arrive and an answer the
// client does not read are each cut off after a few seconds.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
  public:
    using Clock = std::chrono::steady_clock;

    // Longer than the pauses of a phone between its requests and probes, so a
    // request seldom meets the close of its connection on the way.
    static constexpr std::chrono::seconds kIdleTimeout{20};
    static constexpr std::chrono::seconds kRequestTimeout{5};
    static constexpr std::chrono::seconds kWriteTimeout{5};

    HttpConnection(asio::ip::tcp::socket socket, asio::ip::address peer, std::size_t maxBodyBytes,
                   const HttpConnectionHooks& hooks);

    void start();
    // The answer to the request handed to the server; on the loop's thread.
    void answer(const HttpAnswer& answer);

    const asio::ip::address& peer() const { return peer_; }
    bool closed() const { return phase_ == Phase::kClosed; }
    // Refused, or timed out: only the last of the answer and the drain of
    // what the client still sends are left.
    bool ending() const { return refused_ || phase_ == Phase::kLingering; }
    // Between two requests, or not yet spoken: nothing of a request arrived.
    bool silent() const { return phase_ == Phase::kIdle; }
    // A request has begun to arrive and is not yet whole.
    bool reading() const { return phase_ == Phase::kReading; }
    // Since when the connection is in its present state.
    Clock::time_point since() const { return since_; }
    // A request has begun to arrive on it at some time.
    bool heard() const { return heard_; }
    // Since when it has sent nothing: its last byte of a request arriving, or
    // the end of its last answer when it is between requests.
    Clock::time_point quietSince() const { return phase_ == Phase::kReading ? lastHeard_ : since_; }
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
    void enter(Phase phase);
    void refuse(const HttpRefusal& refusal);
    void written();
    // Writes all of `bytes`, then goes on with `then` unless closed meanwhile.
    void write(asio::const_buffer bytes, void (HttpConnection::*then)());
    void linger();
    void arm(Clock::duration timeout);
    void deadlinePassed();

    asio::ip::tcp::socket socket_;
    asio::steady_timer deadline_;
    asio::ip::address peer_;
    const HttpConnectionHooks& hooks_;
    bool open_ = true;  // the server has not yet been told of the close
    HttpRequestReader reader_;
    Phase phase_ = Phase::kIdle;
    Clock::time_point since_ = Clock::now();
    Clock::time_point lastHeard_ = since_;
    bool heard_ = false;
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

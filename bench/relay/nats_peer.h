/*
 * Connects to a local server over TCP, subscribes to at most one subject and hands each message
 * received to a callback. Everything runs in handlers of the io_context: start queues the greeting
 * and begins a read loop, and each read feeds parse, which calls onMessage_ or answers a PING.
 * Outgoing text passes through the queue out_, so one write is in progress at a time.
 */
#pragma once

// A minimal client of the NATS text protocol, enough to compare the relay with
// nats-server on the same bouncing moves: CONNECT, SUB, PUB, PING and PONG.

#include <asio.hpp>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velmora::bench {

// Instances must be owned by a shared_ptr before start is called, because the handlers keep the
// peer alive through shared_from_this.
class NatsPeer : public std::enable_shared_from_this<NatsPeer> {
  public:
    using OnMessage = std::function<void(const std::string& subject, const std::string& payload)>;

    NatsPeer(asio::io_context& io, OnMessage onMessage)
        : socket_(io), onMessage_(std::move(onMessage)) {}

    // Connects and subscribes; `ready` turns true once the server answered the
    // PING that follows the subscription.
    void start(std::uint16_t port, const std::string& subject) {
        subject_ = subject;
        socket_.async_connect(
            {asio::ip::make_address("127.0.0.1"), port}, [self = shared_from_this()](auto ec) {
                if (ec) {
                    // No read or write begins after a failed connect, so `ready` stays false; a
                    // waiter that must not hang on it tests both flags.
                    self->failed = true;
                    return;
                }
                // Without this, Nagle's algorithm could hold back a small PUB and add to the
                // latency measured.
                self->socket_.set_option(asio::ip::tcp::no_delay(true));
                std::string hello =
                    "CONNECT {\"verbose\":false,\"pedantic\":false,\"echo\":false}\r\n";
                if (!self->subject_.empty()) hello += "SUB " + self->subject_ + " 1\r\n";
                // The server handles commands in order, so its PONG shows that the SUB before it
                // has been processed.
                hello += "PING\r\n";
                self->write(hello);
                self->read();
            });
    }

    void publish(const std::string& subject, const std::string& payload) {
        // Publishing "hello" to room.3.b writes "PUB room.3.b 5", a line end, the payload and
        // another line end.
        write("PUB " + subject + " " + std::to_string(payload.size()) + "\r\n" + payload + "\r\n");
    }
    void close() {
        // Closing aborts the pending operations; their handlers run at the next poll and release
        // their hold on the peer.
        std::error_code ec;
        socket_.close(ec);
    }

    bool ready = false;
    bool failed = false;

  private:
    void write(std::string data) {
        out_.push_back(std::move(data));
        // The text being sent stays at the front until its write completes, so a size of 1 after
        // the push means that no write was under way.
        if (out_.size() == 1) flush();
    }
    void flush() {
        asio::async_write(socket_, asio::buffer(out_.front()),
                          [self = shared_from_this()](auto ec, std::size_t) {
                              if (ec) return;
                              self->out_.erase(self->out_.begin());
                              if (!self->out_.empty()) self->flush();
                          });
    }
    void read() {
        socket_.async_read_some(asio::buffer(buffer_),
                                [self = shared_from_this()](auto ec, std::size_t n) {
                                    if (ec) return;
                                    self->in_.append(self->buffer_.data(), n);
                                    self->parse();
                                    self->read();
                                });
    }
    void parse() {
        std::size_t at = 0;
        while (true) {
            const auto end = in_.find("\r\n", at);
            if (end == std::string::npos) break;
            const std::string_view line(in_.data() + at, end - at);
            if (line.rfind("MSG ", 0) == 0) {
                // MSG <subject> <sid> [reply-to] <#bytes>
                const auto lastSpace = line.rfind(' ');
                // The byte count is the last field with or without a reply subject, hence the
                // search from the right.
                const std::size_t bytes = std::stoul(std::string(line.substr(lastSpace + 1)));
                const std::size_t body = end + 2;
                // `at` still points to the header here, so a message cut off by the read is parsed
                // again once more bytes arrive. With "MSG room.3.b 1 5" at the start, end is 16,
                // body is 18 and 25 bytes are needed.
                if (in_.size() < body + bytes + 2) break;
                const auto firstSpace = line.find(' ');
                const auto secondSpace = line.find(' ', firstSpace + 1);
                const std::string subject(
                    line.substr(firstSpace + 1, secondSpace - firstSpace - 1));
                onMessage_(subject, in_.substr(body, bytes));
                at = body + bytes + 2;
                continue;
            }
            if (line == "PING") write("PONG\r\n");
            if (line == "PONG") ready = true;
            at = end + 2;
        }
        // Consumed text is dropped once after the loop, which keeps the offsets and the view
        // `line` valid while parsing.
        in_.erase(0, at);
    }

    asio::ip::tcp::socket socket_;
    OnMessage onMessage_;
    std::string subject_;
    std::array<char, 16 * 1024> buffer_{};
    std::string in_;
    std::vector<std::string> out_;
};

}  // namespace velmora::bench

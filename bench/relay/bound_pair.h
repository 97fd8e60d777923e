/*
 * Times how long a small move takes to cross the relay while something else keeps the relay busy.
 * BoundPair::start() takes both clients through connecting, registering and sharing a room on the
 * caller's thread, then leaves their sockets to a thread that sends on one, awaits on the other
 * and swaps sides with each move. The crossing times and the count of lost moves sit behind a
 * mutex, so figures() and reset() can be called while moves are going. The clients have no lock of
 * their own, so nothing else may use them once start() has returned true.
 */
#pragma once

// An honest pair of the relay benchmarks that connects from a loopback address
// of its own (127.0.0.2 by default), so that whatever the server does per
// source address, the hostile clients beside it are not the pair. Each side is
// one blocking socket; a thread of its own bounces one move every 20 ms and
// notes how long each took to cross the relay.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/frame_codec.h"
#include "relay/wire/key_codes.h"
#include "relay/wire/network_message.h"

namespace velmora::bench {

// One relay client on a blocking socket bound to `source` before it connects.
class BoundClient {
  public:
    explicit BoundClient(std::string uid) : id(std::move(uid)) {}
    ~BoundClient() {
        if (fd_ >= 0) ::close(fd_);
    }
    // The object owns its descriptor and closes it at the end; a copy would close the same number
    // a second time.
    BoundClient(const BoundClient&) = delete;
    BoundClient& operator=(const BoundClient&) = delete;

    // Meant to be called once per client, as fd_ is simply overwritten. After a failed step the
    // socket stays in fd_ and the destructor closes it.
    bool connect(const char* source, std::uint16_t port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd_ < 0) return false;
        // The port stays zero, so the system picks a free one and only the source address is
        // fixed.
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, source, &local.sin_addr);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) return false;
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(port);
        ::inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) return false;
        // Without this, Nagle's algorithm could hold a small move back until earlier data is
        // acknowledged, and that wait would be counted as the relay's.
        int one = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        return true;
    }

    bool send(std::int32_t code, std::string content) {
        // The code alone decides the scope written into the message: InRoomMessage goes as
        // "InRoom", every other code as "Global".
        const bool inRoom = code == relay::TwmKeyCodes::InRoomMessage;
        relay::TwmNetworkMessage message(std::move(content), std::string("Request"), id,
                                         std::string(inRoom ? "InRoom" : "Global"), code);
        std::vector<std::uint8_t> body, frame;
        if (!message.encode(body)) return false;
        net::appendFrame(frame, net::FrameKind::Record, body);
        std::size_t sent = 0;
        // The kernel may take only part of a frame, so the rest is sent from where it stopped.
        // MSG_NOSIGNAL turns a closed connection into a false return instead of a SIGPIPE that
        // would end the process.
        while (sent < frame.size()) {
            const ssize_t n = ::send(fd_, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    // The next record, waiting at most `limit`; pings are answered on the way.
    std::optional<relay::TwmNetworkMessage> receive(std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        // A record already queued is handed out at once, even when the limit is zero. Otherwise
        // the loop reads until a whole record has arrived, since one chunk may hold several
        // records or only a piece of one.
        while (ready_.empty()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd wait{fd_, POLLIN, 0};
            if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) continue;
            std::uint8_t chunk[65536];
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            // A closed or failed connection gives the same empty result as a timeout, so callers
            // cannot tell them apart.
            if (n <= 0) return std::nullopt;
            reader_.feed(net::Bytes(chunk, static_cast<std::size_t>(n)),
                         [this](net::FrameKind kind, net::Bytes body) {
                             if (kind == net::FrameKind::Record) {
                                 if (auto m = relay::TwmNetworkMessage::decode(body))
                                     ready_.push_back(std::move(*m));
                             } else if (kind == net::FrameKind::Ping) {
                                 // The pong carries the ping's own body back. Pings are answered
                                 // only from inside receive(), so a client nobody reads from
                                 // leaves them waiting.
                                 std::vector<std::uint8_t> frame;
                                 net::appendFrame(frame, net::FrameKind::Pong, body);
                                 ::send(fd_, frame.data(), frame.size(), MSG_NOSIGNAL);
                             }
                             return true;
                         });
        }
        auto m = std::move(ready_.front());
        ready_.pop_front();
        return m;
    }

    // Waits for a record of `code`, passing over the others.
    std::optional<relay::TwmNetworkMessage> await(std::int32_t code,
                                                  std::chrono::milliseconds limit) {
        // One deadline covers all the records passed over, so a stream of other codes cannot
        // stretch the wait. What is passed over is gone: await codes in the order they arrive.
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            auto m = receive(std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now()));
            if (!m) return std::nullopt;
            if (m->keyCode == code) return m;
        }
        return std::nullopt;
    }

    std::string id;

  private:
    int fd_ = -1;
    net::FrameReader reader_{net::kMaxRecordBytes};
    std::deque<relay::TwmNetworkMessage> ready_;
};

// Two phones of our game in a room of their own, bouncing one move every
// 20 ms from a thread of their own while they run.
class BoundPair {
  public:
    static constexpr std::chrono::milliseconds kEvery{20};
    static constexpr std::chrono::milliseconds kLost{2000};

    // a_ and b_ are built from name_, which must therefore stay declared before them. The source
    // pointer is kept without copying its text, which has to live until start() has used it.
    BoundPair(std::string name, const char* source = "127.0.0.2")
        : name_(std::move(name)), source_(source), a_(name_ + "-a"), b_(name_ + "-b") {}
    ~BoundPair() { stop(); }

    // Connects, registers and pairs both; false when any step fails.
    bool start(std::uint16_t port, const std::string& roomOptions) {
        using std::chrono::milliseconds;
        for (BoundClient* c : {&a_, &b_}) {
            if (!c->connect(source_, port)) return false;
            if (!c->await(relay::TwmKeyCodes::OnConnectedToServer, milliseconds{5000}))
                return false;
            c->send(relay::TwmKeyCodes::UniqueId,
                    relay::gameModeName(relay::GameMode::ClassicVelmora));
            if (!c->await(relay::TwmKeyCodes::CountOfPlayersInRoom, milliseconds{5000}))
                return false;
        }
        // b_ asks for the room by name_, so roomOptions has to describe a room of that name. It
        // joins only after a_ has heard that the room exists.
        a_.send(relay::TwmKeyCodes::CreateRoom, roomOptions);
        if (!a_.await(relay::TwmKeyCodes::OnCreatedRoomSuccess, milliseconds{5000})) return false;
        b_.send(relay::TwmKeyCodes::JoinRoom, name_);
        if (!b_.await(relay::TwmKeyCodes::OnJoinedRoomSuccess, milliseconds{5000})) return false;
        if (!a_.await(relay::TwmKeyCodes::OnPlayerEnteredRoom, milliseconds{5000})) return false;
        thread_ = std::thread([this] { run(); });
        return true;
    }

    void stop() {
        // May be called repeatedly, as only a joinable thread is joined. It can block for about
        // kLost while a move is still awaited. The flag is never cleared, so a pair runs once.
        stopping_ = true;
        if (thread_.joinable()) thread_.join();
    }

    // Forgets the moves so far: the next figures are of what follows.
    void reset() {
        // A move in flight at this moment is recorded afterwards and so counts among the new
        // figures.
        std::lock_guard lock(mutex_);
        latenciesMs_.clear();
        lost_ = 0;
    }
    struct Figures {
        std::size_t moves = 0, lost = 0;
        double p50 = 0, p99 = 0, worst = 0;
    };
    Figures figures() {
        std::lock_guard lock(mutex_);
        Figures f;
        // Sorting works on a copy. Lost moves have no latency here, so they show only in the lost
        // count and not in the percentiles.
        auto v = latenciesMs_;
        f.moves = v.size();
        f.lost = lost_;
        if (v.empty()) return f;
        std::sort(v.begin(), v.end());
        f.p50 = v[v.size() / 2];
        // With 200 moves this is index 198, the second worst; with 100 or fewer it is the last
        // index, the same value as worst.
        f.p99 = v[std::min(v.size() - 1, v.size() * 99 / 100)];
        f.worst = v.back();
        return f;
    }

  private:
    void run() {
        auto next = std::chrono::steady_clock::now();
        for (std::size_t i = 0; !stopping_; ++i) {
            // The slot advances from the previous slot, not from the time of waking, so a 5 ms
            // crossing still leaves 20 ms between moves. After a 2 s loss, 100 slots would lie in
            // the past, which is why the end of the loop pulls it up to now.
            next += kEvery;
            std::this_thread::sleep_until(next);
            BoundClient& from = i % 2 == 0 ? a_ : b_;
            BoundClient& to = i % 2 == 0 ? b_ : a_;
            const auto sentAt = std::chrono::steady_clock::now();
            const std::string move = "1|7|Hearts|" + std::to_string(i);
            if (!from.send(relay::TwmKeyCodes::InRoomMessage, move)) break;
            bool heard = false;
            const auto end = sentAt + kLost;
            while (!heard && std::chrono::steady_clock::now() < end) {
                auto m = to.await(relay::TwmKeyCodes::InRoomMessage,
                                  std::chrono::duration_cast<std::chrono::milliseconds>(
                                      end - std::chrono::steady_clock::now()));
                if (!m) break;
                // The number in the move tells it from an earlier one that was given up as lost
                // and arrives late; such a move is passed over and the wait goes on.
                heard = m->content == move;
            }
            // Taken before the lock, so time spent waiting for figures() or reset() is not counted
            // as crossing time.
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sentAt)
                    .count();
            std::lock_guard lock(mutex_);
            if (heard) {
                latenciesMs_.push_back(ms);
            } else {
                ++lost_;
            }
            // A late move puts the next ones off rather than bunching them.
            next = std::max(next, std::chrono::steady_clock::now());
        }
    }

    std::string name_;
    const char* source_;
    BoundClient a_, b_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::vector<double> latenciesMs_;
    std::size_t lost_ = 0;
};

}  // namespace velmora::bench

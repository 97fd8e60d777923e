#pragma once

// Relay clients from a chosen source address, over TCP or over UDP, served by
// hand: what the benchmarks and the hostile-client tests play a phone, or a
// bad client, with. Each call polls; nothing runs behind the caller's back.

#include <arpa/inet.h>
#include <enet/enet.h>
#include <fcntl.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/frame_codec.h"
#include "relay/wire/key_codes.h"
#include "relay/wire/network_message.h"

namespace velmora::bench {

using relay::TwmKeyCodes;
using relay::TwmNetworkMessage;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

inline constexpr milliseconds kSetUpLimit{20000};

inline std::uint64_t nowNs() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
            .count());
}

inline std::vector<std::uint8_t> record(std::int32_t code, std::string content,
                                        std::string content2 = "", std::string sender = "bench") {
    TwmNetworkMessage m(std::move(content), std::move(content2), std::move(sender),
                        std::string("Global"), code);
    std::vector<std::uint8_t> body;
    m.encode(body);
    return body;
}

// One relay connection from a chosen source address, over TCP or UDP, served
// by hand: `poll` reads what has come and hands on every record.
class Conn {
  public:
    virtual ~Conn() = default;
    virtual void send(const std::vector<std::uint8_t>& body) = 0;
    virtual void poll() = 0;
    bool open = true;
    std::function<void(const TwmNetworkMessage&)> onRecord;
    void deliver(net::Bytes body) {
        if (!onRecord) return;
        if (auto m = TwmNetworkMessage::decode(body)) onRecord(*m);
    }
};

class TcpConn : public Conn {
  public:
    // A `segment` of a real network's size, not loopback's 64 KiB, keeps
    // the relay's system buffers for the connection as small as a phone's.
    TcpConn(const char* from, std::uint16_t port, int segment = 0) : reader_(net::kMaxRecordBytes) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (segment > 0) ::setsockopt(fd_, IPPROTO_TCP, TCP_MAXSEG, &segment, sizeof segment);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &local.sin_addr);
        sockaddr_in remote{};
        remote.sin_family = AF_INET;
        remote.sin_port = htons(port);
        ::inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
        const int one = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
            ::connect(fd_, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
            open = false;
        }
        if (fd_ >= 0) ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    }
    ~TcpConn() override {
        if (fd_ >= 0) ::close(fd_);
    }
    void frame(net::FrameKind kind, const std::vector<std::uint8_t>& body) {
        std::vector<std::uint8_t> out;
        net::appendFrame(out, kind, body);
        raw(out.data(), out.size());
    }
    void send(const std::vector<std::uint8_t>& body) override {
        frame(net::FrameKind::Record, body);
    }
    void ping() { frame(net::FrameKind::Ping, std::vector<std::uint8_t>(8, 0)); }
    // Writes all of it, waiting while the relay reads; false once closed.
    bool raw(const std::uint8_t* data, std::size_t size) {
        const auto end = Clock::now() + milliseconds{5000};
        while (open && size > 0) {
            const auto n = ::send(fd_, data, size, MSG_NOSIGNAL);
            if (n > 0) {
                data += n;
                size -= static_cast<std::size_t>(n);
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                if (Clock::now() > end) return false;
                pollfd p{fd_, POLLOUT, 0};
                ::poll(&p, 1, 5);
            } else {
                open = false;
            }
        }
        return open;
    }
    void poll() override {
        if (!open) return;
        std::uint8_t buffer[65536];
        for (int turn = 0; turn < 16; ++turn) {
            const auto n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
                open = false;
                return;
            }
            if (n < 0) return;
            reader_.feed(net::Bytes(buffer, static_cast<std::size_t>(n)),
                         [this](net::FrameKind kind, net::Bytes body) {
                             if (kind == net::FrameKind::Record) deliver(body);
                             return true;
                         });
        }
    }
    int fd() const { return fd_; }

  private:
    int fd_ = -1;
    net::FrameReader reader_;
};

// ENet clients of one source address: one host, many peers.
class UdpHost {
  public:
    UdpHost(const char* from, std::size_t peers) {
        ENetAddress local{};
        enet_address_set_host(&local, from);
        host_ = enet_host_create(&local, peers, 1, 0, 0);
    }
    ~UdpHost() {
        if (host_) enet_host_destroy(host_);
    }
    ENetPeer* connect(std::uint16_t port) {
        ENetAddress remote{};
        enet_address_set_host(&remote, "127.0.0.1");
        remote.port = port;
        return host_ ? enet_host_connect(host_, &remote, 1, 0) : nullptr;
    }
    void service(const std::function<void(ENetEvent&)>& onEvent) {
        ENetEvent event;
        while (host_ && enet_host_service(host_, &event, 0) > 0) {
            onEvent(event);
            if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
        }
        if (host_) enet_host_flush(host_);
    }
    ENetHost* host_ = nullptr;
};

class UdpConn : public Conn {
  public:
    UdpConn(const char* from, std::uint16_t port) : host_(from, 1) { peer_ = host_.connect(port); }
    void send(const std::vector<std::uint8_t>& body) override {
        if (!connected_) return;
        enet_peer_send(peer_, 0,
                       enet_packet_create(body.data(), body.size(), ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(host_.host_);
    }
    void poll() override {
        host_.service([this](ENetEvent& e) {
            if (e.type == ENET_EVENT_TYPE_CONNECT) connected_ = true;
            if (e.type == ENET_EVENT_TYPE_DISCONNECT) open = false;
            if (e.type == ENET_EVENT_TYPE_RECEIVE)
                deliver(net::Bytes(e.packet->data, e.packet->dataLength));
        });
    }

  private:
    UdpHost host_;
    ENetPeer* peer_ = nullptr;
    bool connected_ = false;
};

inline std::unique_ptr<Conn> dial(bool udp, const char* from, std::uint16_t port) {
    if (udp) return std::make_unique<UdpConn>(from, port);
    return std::make_unique<TcpConn>(from, port);
}

// A phone as far as the relay sees it: registers when welcomed, notes its
// room and what it was answered.
struct Phone {
    Phone(std::unique_ptr<Conn> c, std::string uid) : conn(std::move(c)), id(std::move(uid)) {
        conn->onRecord = [this](const TwmNetworkMessage& m) {
            last = m.keyCode;
            if (m.keyCode == TwmKeyCodes::OnConnectedToServer) {
                welcomed = true;
                send(TwmKeyCodes::UniqueId, "ClassicVelmora");
            }
            if (m.keyCode == TwmKeyCodes::CountOfPlayersInRoom) registered = true;
            if (m.keyCode == TwmKeyCodes::OnCreatedRoomSuccess) created = true;
            if (m.keyCode == TwmKeyCodes::OnCreatedRoomFailed) refused = true;
            if (m.keyCode == TwmKeyCodes::OnJoinedRoomSuccess) room = m.content.value_or("");
            if (m.keyCode == TwmKeyCodes::OnJoinedRoomFailed) noRoom = true;
            if (m.keyCode == TwmKeyCodes::InRoomMessage && onMove) onMove(m.content.value_or(""));
        };
    }
    void send(std::int32_t code, std::string content, std::string content2 = "") {
        conn->send(record(code, std::move(content), std::move(content2), id));
    }
    bool waitFor(const std::function<bool()>& done, milliseconds limit = kSetUpLimit) {
        const auto end = Clock::now() + limit;
        while (!done() && conn->open && Clock::now() < end) {
            conn->poll();
            std::this_thread::sleep_for(std::chrono::microseconds{500});
        }
        return done();
    }
    std::unique_ptr<Conn> conn;
    std::string id;
    std::int32_t last = 0;
    bool welcomed = false, registered = false, created = false, refused = false, noRoom = false;
    std::string room;
    std::function<void(const std::string&)> onMove;
};

}  // namespace velmora::bench

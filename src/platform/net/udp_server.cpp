#include "platform/net/udp_server.h"

#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "platform/net/connect_rate.h"
#include "platform/net/enet_pump.h"

namespace velmora::net {
namespace {

// ENet's own ceiling on peers of one host.
constexpr std::size_t kMaxPeers = 4095;
constexpr enet_uint32 kTimeoutLimit = 32;
constexpr std::chrono::milliseconds kSweepEvery{500};
// Bytes received between two looks at what the peers hold of records begun.
constexpr std::size_t kBoundEveryBytes = std::size_t{1024} * 1024;
constexpr std::size_t kTrimAfterBytes = std::size_t{16} * 1024 * 1024;

// A connect request: the first command of a datagram whose header names no
// peer yet. Read without ENet's own parsing, as a cheap look before it.
bool isConnectRequest(const ENetHost& host) {
    const auto* data = static_cast<const enet_uint8*>(host.receivedData);
    const std::size_t length = host.receivedDataLength;
    if (length < 2) return false;
    const auto peerField = static_cast<enet_uint16>((data[0] << 8U) | data[1]);
    const std::size_t header = (peerField & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0 ? 4 : 2;
    return length > header &&
           (data[header] & ENET_PROTOCOL_COMMAND_MASK) == ENET_PROTOCOL_COMMAND_CONNECT;
}

// The id a connect request gives its peer, as ENet keeps it: a request sent
// again by a peer already held comes from the same port with the same id.
std::optional<enet_uint32> connectIdOf(const ENetHost& host) {
    const auto* data = static_cast<const enet_uint8*>(host.receivedData);
    const std::size_t length = host.receivedDataLength;
    const auto peerField = static_cast<enet_uint16>((data[0] << 8U) | data[1]);
    const std::size_t header = (peerField & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0 ? 4 : 2;
    ENetProtocolConnect connect{};
    if (length < header + sizeof connect) return std::nullopt;
    std::memcpy(&connect, data + header, sizeof connect);
    const enet_uint32 id = connect.connectID;
    return id;
}

std::string hostText(const ENetAddress& address) {
    char text[64] = {};
    if (enet_address_get_host_ip(&address, text, sizeof text) != 0) return {};
    return text;
}

}  // namespace

struct UdpServer::Impl : std::enable_shared_from_this<Impl> {
    struct Peer {
        ENetPeer* peer = nullptr;
        std::string address;
        // Bytes handed to ENet and not yet acknowledged; the free callback of
        // each packet takes its share off, here and from the total.
        QueuedBytes queued;
        bool closing = false;
        bool reported = false;
        Clock::time_point closeDeadline{};
    };

    Impl(EventLoop& l, NetLimits lim, TransportEvents ev, std::function<ConnectionId()> ids)
        : loop(l), limits(lim), events(std::move(ev)), nextId(std::move(ids)), sweep(l.context()) {
        enet_initialize();
    }
    ~Impl() {
        shutdown();
        enet_deinitialize();
    }

    EventLoop& loop;
    NetLimits limits;
    TransportEvents events;
    std::function<ConnectionId()> nextId;
    ENetHost* host = nullptr;
    std::shared_ptr<EnetPump> pump;
    asio::steady_timer sweep;
    std::unordered_map<ConnectionId, std::unique_ptr<Peer>> peers;
    // Of them, those whose close is reported or about to be: listed while the
    // owner hears of it, no longer counted among the connections.
    std::size_t reported = 0;
    std::unordered_map<ENetPeer*, ConnectionId> byPeer;
    static std::unordered_map<const ENetHost*, Impl*>& listening() {
        static std::unordered_map<const ENetHost*, Impl*> hosts;
        return hosts;
    }
    // Connected peers of each source address.
    std::unordered_map<enet_uint32, std::size_t> perAddress;
    ConnectRate<enet_uint32> connects{limits.connectsPerAddressPerSecond,
                                      limits.maxConnectionsPerAddress};
    // Peers ENet holds of each address, counted once it is full and kept
    // while it stays so: meanwhile only the peers that make room and the
    // requests that take their places change them, and a place found free
    // has them counted again.
    std::unordered_map<enet_uint32, std::size_t> heldBy;
    bool heldCounted = false;
    // Bytes received since the last look at what the peers hold.
    std::size_t sinceBound = 0;
    bool boundPosted = false;
    // Bytes handed to ENet for all the peers and not yet acknowledged, and
    // the most of them at once since the last sweep.
    std::size_t queued = 0;
    std::size_t queuedPeak = 0;

    // Past its share an address's connect requests are dropped before ENet
    // reads them: ENet would count the address's peers one by one for each.
    // One that finds the host full may make room first.
    static int intercept(ENetHost* host, ENetEvent* /*event*/) {
        auto found = listening().find(host);
        if (found == listening().end()) return 0;
        Impl* self = found->second;
        self->sinceBound += host->receivedDataLength;
        if (self->sinceBound >= kBoundEveryBytes && !self->boundPosted) {
            // Looked at once ENet is done with what it reads now.
            self->boundPosted = true;
            asio::post(self->loop.context(), [weak = self->weak_from_this()] {
                auto impl = weak.lock();
                if (!impl) return;
                impl->boundPosted = false;
                if (impl->host != nullptr) impl->boundWaiting();
            });
        }
        if (!isConnectRequest(*host)) return 0;
        const enet_uint32 address = host->receivedAddress.host;
        auto it = self->perAddress.find(address);
        if (it != self->perAddress.end() && it->second >= self->limits.maxConnectionsPerAddress)
            return 1;
        if (!self->connects.take(address, Clock::now())) return 1;
        return self->placeFor(*host) ? 0 : 1;
    }

    // Whether ENet has a place for the connect request it has just received.
    // Full, the newest peer of the address holding most makes room, if that
    // address holds more than the newcomer's would with it. Every peer ENet
    // holds counts, those still connecting too; one of those goes first, as
    // it costs no one a game. A request makes room once at most.
    bool placeFor(ENetHost& h) {
        const ENetAddress from = h.receivedAddress;
        const std::optional<enet_uint32> connectId = connectIdOf(h);
        if (!connectId) return false;
        ENetPeer* const first = h.peers;
        ENetPeer* const last = h.peers + h.peerCount;
        for (const ENetPeer* p = first; p != last; ++p) {
            if (p->state == ENET_PEER_STATE_DISCONNECTED) {
                heldCounted = false;
                return true;
            }
            // Sent again by a peer already held: ENet would not answer it.
            if (p->address.host == from.host && p->address.port == from.port &&
                p->connectID == *connectId)
                return false;
        }
        if (!heldCounted) {
            heldBy.clear();
            for (const ENetPeer* p = first; p != last; ++p) ++heldBy[p->address.host];
            heldCounted = true;
        }
        enet_uint32 most = 0;
        std::size_t mostHeld = 0;
        for (const auto& [address, count] : heldBy) {
            if (count > mostHeld) {
                most = address;
                mostHeld = count;
            }
        }
        std::size_t& own = heldBy[from.host];
        if (mostHeld <= own + 1) {
            if (own == 0) heldBy.erase(from.host);
            return false;
        }
        ++own;
        --heldBy[most];
        ConnectionId newest = 0;
        for (ENetPeer* p = first; p != last; ++p) {
            if (p->address.host != most) continue;
            const auto known = byPeer.find(p);
            if (known == byPeer.end()) {
                enet_peer_reset(p);
                return true;
            }
            newest = std::max(newest, known->second);
        }
        drop(newest);
        return true;
    }

    void countPeer(ENetPeer* peer, bool added) {
        const enet_uint32 address = peer->address.host;
        if (added) {
            ++perAddress[address];
            return;
        }
        auto it = perAddress.find(address);
        if (it != perAddress.end() && --it->second == 0) perAddress.erase(it);
    }

    void shutdown() {
        if (pump) pump->stop();
        pump.reset();
        sweep.cancel();
        if (host != nullptr) {
            // Resetting frees the queued packets, whose callbacks still touch
            // the peers' counts: the peers go after the host.
            listening().erase(host);
            enet_host_destroy(host);
            host = nullptr;
        }
        byPeer.clear();
        perAddress.clear();
    }

    bool onEvent(ENetEvent& event) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                const ConnectionId id = nextId();
                auto peer = std::make_unique<Peer>();
                peer->peer = event.peer;
                peer->address = hostText(event.peer->address);
                peer->queued.total = &queued;
                const auto idle = static_cast<enet_uint32>(limits.idleTimeout.count());
                enet_peer_timeout(event.peer, kTimeoutLimit, idle, idle);
                byPeer[event.peer] = id;
                countPeer(event.peer, true);
                peers.emplace(id, std::move(peer));
                pump->setTicking(true);
                if (events.connected) events.connected(id);
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE: {
                ENetPacket* packet = event.packet;
                auto it = byPeer.find(event.peer);
                if (it != byPeer.end()) {
                    const ConnectionId id = it->second;
                    auto& peer = *peers.at(id);
                    if (packet->dataLength > limits.maxFrameBytes) {
                        drop(id);
                    } else if (!peer.closing && events.message) {
                        events.message(id, Bytes(packet->data, packet->dataLength));
                    }
                }
                enet_packet_destroy(packet);
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT: {
                auto it = byPeer.find(event.peer);
                if (it != byPeer.end()) {
                    const ConnectionId id = it->second;
                    countPeer(event.peer, false);
                    byPeer.erase(it);
                    report(id);
                }
                break;
            }
            case ENET_EVENT_TYPE_NONE:
                break;
        }
        return host != nullptr;
    }

    void report(ConnectionId id) {
        auto it = peers.find(id);
        if (it == peers.end() || it->second->reported) return;
        it->second->reported = true;
        ++reported;
        it->second->peer = nullptr;
        asio::post(loop.context(), [weak = weak_from_this(), id] {
            auto self = weak.lock();
            if (!self) return;
            if (self->events.disconnected) self->events.disconnected(id);
            if (self->peers.erase(id) != 0) --self->reported;
            if (self->pump) self->pump->setTicking(!self->byPeer.empty());
        });
    }

    // At once: the peer's queued packets are freed and it is reported closed.
    void drop(ConnectionId id) {
        auto it = peers.find(id);
        if (it == peers.end() || it->second->peer == nullptr) return;
        ENetPeer* peer = it->second->peer;
        if (byPeer.erase(peer) != 0) countPeer(peer, false);
        enet_peer_reset(peer);
        report(id);
    }

    // ENet keeps a record whole from its first fragment until its last: what
    // the peers hold so is bounded over all of them, as over TCP, and past
    // the bound the peer holding most is dropped.
    void boundWaiting() {
        sinceBound = 0;
        std::size_t total = 0;
        for (const auto& [id, p] : peers) {
            if (p->peer != nullptr) total += p->peer->totalWaitingData;
        }
        while (total > limits.maxUnfinishedBytes) {
            ConnectionId most = 0;
            std::size_t held = 0;
            for (const auto& [id, p] : peers) {
                if (p->peer != nullptr && p->peer->totalWaitingData > held) {
                    most = id;
                    held = p->peer->totalWaitingData;
                }
            }
            if (held == 0) break;
            total -= held;
            drop(most);
        }
    }

    // What ENet holds for the peers until they acknowledge it is bounded over
    // all of them, as over TCP: past the bound the peer holding most is dropped.
    void boundQueued() {
        queuedPeak = std::max(queuedPeak, queued);
        while (queued > limits.maxQueuedBytesTotal) {
            ConnectionId most = 0;
            std::size_t held = 0;
            for (const auto& [id, p] : peers) {
                if (p->peer != nullptr && p->queued.peer > held) {
                    most = id;
                    held = p->queued.peer;
                }
            }
            if (held == 0) break;
            drop(most);
        }
    }

    void armSweep() {
        sweep.expires_after(kSweepEvery);
        sweep.async_wait([weak = weak_from_this()](const std::error_code& ec) {
            auto self = weak.lock();
            if (!self || ec || self->host == nullptr) return;
            const auto now = Clock::now();
            std::vector<ConnectionId> late;
            for (auto& [id, peer] : self->peers) {
                if (peer->closing && peer->peer != nullptr && now > peer->closeDeadline)
                    late.push_back(id);
            }
            for (ConnectionId id : late) self->drop(id);
            self->boundWaiting();
            // Queues of many peers let go leave the heap at its peak: give the
            // free memory back to the system.
            if (self->queuedPeak - self->queued >= kTrimAfterBytes) ::malloc_trim(0);
            self->queuedPeak = self->queued;
            self->armSweep();
        });
    }
};

UdpServer::UdpServer(EventLoop& loop, NetLimits limits, TransportEvents events,
                     std::function<ConnectionId()> nextId)
    : impl_(std::make_shared<Impl>(loop, limits, std::move(events), std::move(nextId))) {}

UdpServer::~UdpServer() {
    impl_->shutdown();
}

std::optional<std::string> UdpServer::listen(const std::string& address, std::uint16_t port) {
    if (impl_->host != nullptr) return std::nullopt;
    ENetAddress where{};
    if (enet_address_set_host(&where, address.c_str()) != 0) {
        return "cannot resolve the address " + address;
    }
    where.port = port;
    impl_->host =
        enet_host_create(&where, std::min(kMaxPeers, impl_->limits.maxConnections), 1, 0, 0);
    if (impl_->host == nullptr) {
        return "cannot listen on UDP " + address + ":" + std::to_string(port) +
               ": the port is in use or the address is not this machine's";
    }
    impl_->host->maximumPacketSize = impl_->limits.maxFrameBytes;
    impl_->host->maximumWaitingData = impl_->limits.maxFrameBytes * 4;
    // ENet counts the peers of one address itself, those still connecting
    // among them, and answers none past the cap.
    impl_->host->duplicatePeers = impl_->limits.maxConnectionsPerAddress;
    Impl::listening()[impl_->host] = impl_.get();
    impl_->host->intercept = &Impl::intercept;
    std::weak_ptr<Impl> weak = impl_;
    impl_->pump =
        std::make_shared<EnetPump>(impl_->loop.context(), impl_->host, [weak](ENetEvent& e) {
            auto self = weak.lock();
            return self && self->onEvent(e);
        });
    impl_->pump->start();
    impl_->armSweep();
    return std::nullopt;
}

void UdpServer::stop() {
    if (impl_->host == nullptr) return;
    std::vector<ConnectionId> all;
    for (auto& [id, peer] : impl_->peers) all.push_back(id);
    for (ConnectionId id : all) impl_->drop(id);
    enet_host_flush(impl_->host);
    impl_->shutdown();
}

bool UdpServer::listening() const {
    return impl_->host != nullptr;
}

std::uint16_t UdpServer::boundPort() const {
    if (impl_->host == nullptr) return 0;
    ENetAddress address{};
    if (enet_socket_get_address(impl_->host->socket, &address) != 0) return 0;
    return address.port;
}

bool UdpServer::send(ConnectionId id, Bytes record) {
    auto it = impl_->peers.find(id);
    if (it == impl_->peers.end() || it->second->peer == nullptr || it->second->closing)
        return false;
    auto& peer = *it->second;
    if (record.size() > impl_->limits.maxFrameBytes) return false;
    if (peer.queued.peer + record.size() > impl_->limits.maxQueuedBytes) {
        impl_->drop(id);
        return false;
    }
    ENetPacket* packet =
        enet_packet_create(record.data(), record.size(), ENET_PACKET_FLAG_RELIABLE);
    if (packet == nullptr) return false;
    packet->userData = &peer.queued;
    packet->freeCallback = &EnetPump::onPacketFreed;
    peer.queued.peer += record.size();
    impl_->queued += record.size();
    if (enet_peer_send(peer.peer, 0, packet) != 0) {
        enet_packet_destroy(packet);
        return false;
    }
    // Dropped itself when it holds most.
    impl_->boundQueued();
    if (peer.peer == nullptr) return false;
    impl_->pump->requestFlush();
    return true;
}

void UdpServer::close(ConnectionId id) {
    auto it = impl_->peers.find(id);
    if (it == impl_->peers.end() || it->second->peer == nullptr || it->second->closing) return;
    it->second->closing = true;
    it->second->closeDeadline = Clock::now() + impl_->limits.closeGrace;
    // Sent after everything already queued for the peer.
    enet_peer_disconnect_later(it->second->peer, 0);
    impl_->pump->requestFlush();
}

bool UdpServer::has(ConnectionId id) const {
    return impl_->peers.count(id) != 0;
}

std::string UdpServer::address(ConnectionId id) const {
    auto it = impl_->peers.find(id);
    return it == impl_->peers.end() ? std::string() : it->second->address;
}

std::size_t UdpServer::connectionCount() const {
    return impl_->peers.size() - impl_->reported;
}

std::size_t UdpServer::queuedTotal() const {
    return impl_->queued;
}

std::size_t UdpServer::queued(ConnectionId id) const {
    return backlog(id).queued;
}

Backlog UdpServer::backlog(ConnectionId id) const {
    auto it = impl_->peers.find(id);
    return it == impl_->peers.end() ? Backlog{} : Backlog{it->second->queued.peer, 0};
}

}  // namespace velmora::net

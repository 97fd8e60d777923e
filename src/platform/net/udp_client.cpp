/*
 * Carries records between one client and one server over ENet, driven by the owner's event loop.
 * connect() builds a host with a single peer and an EnetPump that passes ENet's events to
 * onEvent(), which calls the owner's callbacks. A non-null host is what counts as active;
 * isConnected and closing refine that state. Endings to be reported go through finish(), which
 * tears the host down before it posts the report.
 */
#include "platform/net/udp_client.h"

#include "platform/net/enet_pump.h"

namespace velmora::net {
namespace {

constexpr ConnectionId kClientConnection = 1;
constexpr enet_uint32 kTimeoutLimit = 32;
constexpr std::chrono::milliseconds kConnectTimeout{5000};

}  // namespace

struct UdpClient::Impl : std::enable_shared_from_this<Impl> {
    Impl(EventLoop& l, NetLimits lim, TransportEvents ev)
        : loop(l), limits(lim), events(std::move(ev)), deadline(l.context()) {
        enet_initialize();
    }
    ~Impl() {
        close();
        enet_deinitialize();
    }

    EventLoop& loop;
    NetLimits limits;
    TransportEvents events;
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    std::shared_ptr<EnetPump> pump;
    // Serves two waits in turn, the connect limit and the close grace; setting a new expiry
    // cancels the wait before it.
    asio::steady_timer deadline;
    bool isConnected = false;
    bool closing = false;
    // Packets given to ENet point here until they are freed, so the host has to be destroyed while
    // this member still lives.
    QueuedBytes queued;
    std::optional<double> roundTrip;

    void close() {
        deadline.cancel();
        // The pump works on the host, so it is stopped before the host is destroyed.
        if (pump) pump->stop();
        pump.reset();
        if (host != nullptr) enet_host_destroy(host);
        host = nullptr;
        peer = nullptr;
        isConnected = false;
        closing = false;
    }

    // The host is torn down at once; the report follows from the loop.
    void finish() {
        close();
        // Posted so that the owner never hears of the end from inside its own connect(), send() or
        // disconnect() call; the weak pointer drops the report if the client is gone by then.
        asio::post(loop.context(), [weak = weak_from_this()] {
            auto self = weak.lock();
            if (self && self->events.disconnected) self->events.disconnected(kClientConnection);
        });
    }

    bool onEvent(ENetEvent& event) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                isConnected = true;
                deadline.cancel();
                if (events.connected) events.connected(kClientConnection);
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                roundTrip = static_cast<double>(event.peer->roundTripTime) / 1000.0;
                if (event.packet->dataLength > limits.maxFrameBytes) {
                    enet_packet_destroy(event.packet);
                    enet_peer_reset(peer);
                    finish();
                    return false;
                }
                if (!closing && events.message) {
                    events.message(kClientConnection,
                                   Bytes(event.packet->data, event.packet->dataLength));
                }
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                finish();
                return false;
            case ENET_EVENT_TYPE_NONE:
                break;
        }
        // The message callback may itself have ended the connection, for example by a send() that
        // overflows the queue, so the host is checked again here.
        return host != nullptr;
    }
};

UdpClient::UdpClient(EventLoop& loop, NetLimits limits, TransportEvents events)
    : impl_(std::make_shared<Impl>(loop, limits, std::move(events))) {}

UdpClient::~UdpClient() {
    // Closes without finish(), so destruction reports nothing.
    impl_->close();
}

void UdpClient::connect(const std::string& address, std::uint16_t port) {
    if (active()) return;
    impl_->roundTrip.reset();
    // The previous host is already destroyed here, so none of its packets can still change this
    // count.
    impl_->queued = {};
    ENetAddress where{};
    impl_->host = enet_host_create(nullptr, 1, 1, 0, 0);
    if (impl_->host == nullptr || enet_address_set_host(&where, address.c_str()) != 0) {
        impl_->finish();
        return;
    }
    impl_->host->maximumPacketSize = impl_->limits.maxFrameBytes;
    where.port = port;
    impl_->peer = enet_host_connect(impl_->host, &where, 1, 0);
    if (impl_->peer == nullptr) {
        impl_->finish();
        return;
    }
    const auto idle = static_cast<enet_uint32>(impl_->limits.idleTimeout.count());
    // With minimum and maximum equal, an unacknowledged record ends the connection after the idle
    // time, whatever the retry limit says.
    enet_peer_timeout(impl_->peer, kTimeoutLimit, idle, idle);
    // Impl owns the pump, so a strong pointer in its callback would form a cycle and keep both
    // alive.
    std::weak_ptr<Impl> weak = impl_;
    impl_->pump =
        std::make_shared<EnetPump>(impl_->loop.context(), impl_->host, [weak](ENetEvent& e) {
            auto self = weak.lock();
            return self && self->onEvent(e);
        });
    impl_->pump->start();
    impl_->pump->setTicking(true);
    impl_->pump->requestFlush();
    impl_->deadline.expires_after(kConnectTimeout);
    impl_->deadline.async_wait([weak](const std::error_code& ec) {
        auto self = weak.lock();
        // Cancelling cannot recall a handler already queued, so the state is checked as well as
        // the error code.
        if (!self || ec || self->isConnected || self->host == nullptr) return;
        self->finish();
    });
}

void UdpClient::disconnect() {
    if (impl_->host == nullptr || impl_->closing) return;
    // Nothing can be queued before the connection stands, so there is no delivery to wait for.
    if (!impl_->isConnected) {
        impl_->finish();
        return;
    }
    impl_->closing = true;
    enet_peer_disconnect_later(impl_->peer, 0);
    impl_->pump->requestFlush();
    std::weak_ptr<Impl> weak = impl_;
    impl_->deadline.expires_after(impl_->limits.closeGrace);
    impl_->deadline.async_wait([weak](const std::error_code& ec) {
        auto self = weak.lock();
        if (!self || ec || self->host == nullptr) return;
        self->finish();
    });
}

bool UdpClient::active() const {
    return impl_->host != nullptr;
}

bool UdpClient::connected() const {
    // False while closing although active() stays true, so connect() is ignored until the old host
    // is gone.
    return impl_->isConnected && !impl_->closing;
}

bool UdpClient::send(Bytes record) {
    if (!connected() || record.size() > impl_->limits.maxFrameBytes) return false;
    // With a limit of 1000 and 900 bytes unacknowledged, a record of 100 still fits, while one of
    // 101 ends the connection.
    if (impl_->queued.peer + record.size() > impl_->limits.maxQueuedBytes) {
        enet_peer_reset(impl_->peer);
        impl_->finish();
        return false;
    }
    ENetPacket* packet =
        enet_packet_create(record.data(), record.size(), ENET_PACKET_FLAG_RELIABLE);
    if (packet == nullptr) return false;
    packet->userData = &impl_->queued;
    packet->freeCallback = &EnetPump::onPacketFreed;
    impl_->queued.peer += record.size();
    if (enet_peer_send(impl_->peer, 0, packet) != 0) {
        // ENet did not take the packet, so it is destroyed here, which runs the free callback and
        // takes its bytes off the count again.
        enet_packet_destroy(packet);
        return false;
    }
    impl_->pump->requestFlush();
    return true;
}

std::optional<double> UdpClient::roundTripSeconds() const {
    if (!connected()) return std::nullopt;
    // Until a first record has arrived, ENet's current estimate stands in; 45 milliseconds become
    // 0.045.
    if (impl_->roundTrip) return impl_->roundTrip;
    return static_cast<double>(impl_->peer->roundTripTime) / 1000.0;
}

}  // namespace velmora::net

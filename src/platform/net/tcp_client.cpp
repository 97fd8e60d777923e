/*
 * Resolves an address, connects, and then runs one framed TCP stream, handing records and
 * connection changes to the owner's event functions. An attempt ends in `fail` while no link
 * exists yet, and in the link's closed hook afterwards. Both raise the attempt number and clear
 * `live`, so a handler left over from that attempt finds a number that no longer matches and
 * returns. One timer, armed once a link is up, sends the pings and also ends a silent or overdue
 * link.
 */
#include "platform/net/tcp_client.h"

#include "platform/net/tcp_link.h"

namespace velmora::net {
namespace {

constexpr std::chrono::milliseconds kPingEvery{2000};
// The client id reported with its events; a client has one connection.
constexpr ConnectionId kClientConnection = 1;

// Counted from the steady clock's own epoch, so the number means something only to the side that
// made it; the peer just hands it back.
std::uint64_t nanosSinceEpoch(Clock::time_point t) {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count());
}

}  // namespace

struct TcpClient::Impl : std::enable_shared_from_this<Impl> {
    Impl(EventLoop& l, NetLimits lim, TransportEvents ev)
        : loop(l), limits(lim), events(std::move(ev)), resolver(l.context()), ping(l.context()) {}

    EventLoop& loop;
    NetLimits limits;
    TransportEvents events;
    asio::ip::tcp::resolver resolver;
    asio::steady_timer ping;
    // Held only from a successful resolve until `established` moves it into the link; the pending
    // connect refers to it, so it must stay in place until then.
    std::unique_ptr<asio::ip::tcp::socket> connecting;
    std::shared_ptr<TcpLink> link;
    std::shared_ptr<std::vector<std::uint8_t>> readBuffer =
        std::make_shared<std::vector<std::uint8_t>>(64 * 1024);
    // In seconds; empty until the first usable pong, and kept after a disconnect until the next
    // `connect` clears it.
    std::optional<double> roundTrip;
    // Each connection attempt has its own number, so that the events of an old
    // attempt are not taken for the new one's.
    std::uint64_t attempt = 0;
    // Between `connect` and the report that the connection is gone.
    bool live = false;

    void fail(std::uint64_t which) {
        if (which != attempt) return;
        connecting.reset();
        ++attempt;
        live = false;
        // Posted, because `disconnect` reaches this directly and the owner must not be called back
        // inside its own call.
        asio::post(loop.context(), [weak = weak_from_this()] {
            auto self = weak.lock();
            if (self && self->events.disconnected) self->events.disconnected(kClientConnection);
        });
    }

    void start(const std::string& address, std::uint16_t port) {
        const std::uint64_t which = ++attempt;
        live = true;
        resolver.async_resolve(
            address, std::to_string(port),
            [weak = weak_from_this(), which](const std::error_code& ec,
                                             const asio::ip::tcp::resolver::results_type& results) {
                auto self = weak.lock();
                if (!self || which != self->attempt) return;
                if (ec) return self->fail(which);
                self->connecting = std::make_unique<asio::ip::tcp::socket>(self->loop.context());
                // Tries the resolved endpoints in turn, so an error here means that none of them
                // accepted.
                asio::async_connect(*self->connecting, results,
                                    [weak, which](const std::error_code& cec, const auto&) {
                                        auto again = weak.lock();
                                        if (!again || which != again->attempt) return;
                                        if (cec) return again->fail(which);
                                        again->established(which);
                                    });
            });
    }

    void established(std::uint64_t which) {
        TcpLink::Hooks hooks;
        hooks.frame = [this](FrameKind kind, Bytes body) { return onFrame(kind, body); };
        hooks.closed = [weak = weak_from_this(), which] {
            auto self = weak.lock();
            if (!self || which != self->attempt) return;
            self->link.reset();
            self->ping.cancel();
            ++self->attempt;
            self->live = false;
            if (self->events.disconnected) self->events.disconnected(kClientConnection);
        };
        link =
            std::make_shared<TcpLink>(std::move(*connecting), limits, readBuffer, std::move(hooks));
        connecting.reset();
        link->start();
        // Sent at once, so the first round trip is measured without waiting for the timer.
        sendPing();
        armPing();
        if (events.connected) events.connected(kClientConnection);
    }

    bool onFrame(FrameKind kind, Bytes body) {
        switch (kind) {
            case FrameKind::Record:
                if (events.message) events.message(kClientConnection, body);
                break;
            case FrameKind::Pong:
                if (body.size() == kPingBodyBytes) {
                    std::uint64_t sent = 0;
                    for (std::size_t i = 0; i < kPingBodyBytes; ++i) {
                        // Lowest byte first, as `sendPing` writes it: a body starting 1, 2 with
                        // the rest zero gives 1 + 2 * 256 = 513.
                        sent |= static_cast<std::uint64_t>(body[i]) << (8U * i);
                    }
                    const std::uint64_t now = nanosSinceEpoch(Clock::now());
                    // The unsigned difference would wrap if `sent` lay ahead of `now`, so such a
                    // pong is ignored; 25000000 ns gives 0.025.
                    if (now >= sent) roundTrip = static_cast<double>(now - sent) / 1e9;
                }
                break;
            case FrameKind::Ping:
                if (link) link->send(FrameKind::Pong, body);
                break;
        }
        // The message handler may have disconnected; false then stops the link from handing over
        // further frames of the same read.
        return link && link->open();
    }

    void sendPing() {
        if (!link || !link->open()) return;
        std::uint8_t body[kPingBodyBytes];
        const std::uint64_t now = nanosSinceEpoch(Clock::now());
        for (std::size_t i = 0; i < kPingBodyBytes; ++i) {
            body[i] = static_cast<std::uint8_t>((now >> (8U * i)) & 0xFFU);
        }
        link->send(FrameKind::Ping, Bytes(body, kPingBodyBytes));
    }

    void armPing() {
        ping.expires_after(kPingEvery);
        ping.async_wait([weak = weak_from_this()](const std::error_code& ec) {
            auto self = weak.lock();
            if (!self || ec || !self->link) return;
            const auto now = Clock::now();
            // Checked only at each tick: with the default 15 s limit and ticks every 2 s, a link
            // silent from the start is closed at about 16 s.
            if (self->link->open() && now - self->link->lastReceive() > self->limits.idleTimeout) {
                self->link->close();
            } else if (self->link->closing() && now > self->link->closeDeadline()) {
                self->link->abort();
            } else {
                self->sendPing();
            }
            self->armPing();
        });
    }
};

TcpClient::TcpClient(EventLoop& loop, NetLimits limits, TransportEvents events)
    : impl_(std::make_shared<Impl>(loop, limits, std::move(events))) {}

TcpClient::~TcpClient() {
    // Raised before the abort, so the closed hook, which runs later from the loop, reports nothing
    // to an owner that has let go of the client.
    ++impl_->attempt;
    if (impl_->link) impl_->link->abort();
}

void TcpClient::connect(const std::string& address, std::uint16_t port) {
    if (active()) return;
    impl_->roundTrip.reset();
    impl_->start(address, port);
}

void TcpClient::disconnect() {
    if (impl_->link) {
        // Queued records are still delivered, so `active` stays true until the closed hook runs
        // and a `connect` before that is ignored.
        impl_->link->close();
    } else if (impl_->live) {
        impl_->resolver.cancel();
        impl_->fail(impl_->attempt);
    }
}

bool TcpClient::active() const {
    return impl_->live;
}

bool TcpClient::connected() const {
    // Narrower than `active`, which also holds while resolving, connecting or closing.
    return impl_->link != nullptr && impl_->link->open();
}

bool TcpClient::send(Bytes record) {
    // An oversized record is refused here and the connection lives on, whereas overfilling the
    // link's queue would drop it.
    if (!connected() || record.size() > impl_->limits.maxFrameBytes) return false;
    return impl_->link->send(FrameKind::Record, record);
}

std::optional<double> TcpClient::roundTripSeconds() const {
    return impl_->roundTrip;
}

}  // namespace velmora::net

#include "platform/net/tcp_server.h"

#include <malloc.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <unordered_map>

#include "platform/net/connect_rate.h"
#include "platform/net/tcp_link.h"

namespace velmora::net {
namespace {

constexpr std::size_t kReadBufferBytes = std::size_t{64} * 1024;
constexpr std::chrono::milliseconds kSweepEvery{1000};
// Out of descriptors, accepting fails at once until one is freed: wait before
// trying again instead of spinning on the failure, longer while it lasts.
constexpr std::chrono::milliseconds kFirstAcceptPause{50};
constexpr std::chrono::milliseconds kLongestAcceptPause{1000};
constexpr std::size_t kTrimAfterBytes = std::size_t{16} * 1024 * 1024;

bool outOfDescriptors(const std::error_code& ec) {
    if (ec.category() != asio::error::get_system_category()) return false;
    const int code = ec.value();
    return code == EMFILE || code == ENFILE || code == ENOBUFS || code == ENOMEM;
}

}  // namespace

struct TcpServer::Impl : std::enable_shared_from_this<Impl> {
    Impl(EventLoop& l, NetLimits lim, TransportEvents ev, std::function<ConnectionId()> ids)
        : loop(l),
          limits(lim),
          events(std::move(ev)),
          nextId(std::move(ids)),
          sweep(l.context()),
          acceptPause(l.context()) {}

    EventLoop& loop;
    NetLimits limits;
    TransportEvents events;
    std::function<ConnectionId()> nextId;
    std::unique_ptr<asio::ip::tcp::acceptor> acceptor;
    asio::steady_timer sweep;
    asio::steady_timer acceptPause;
    std::chrono::milliseconds pauseFor = kFirstAcceptPause;
    // One read buffer for every connection: reads happen one at a time on the
    // one thread, so no connection needs its own.
    std::shared_ptr<std::vector<std::uint8_t>> readBuffer =
        std::make_shared<std::vector<std::uint8_t>>(kReadBufferBytes);
    std::unordered_map<ConnectionId, std::shared_ptr<TcpLink>> links;
    // The connections of each source address, oldest first.
    std::unordered_map<std::string, std::set<ConnectionId>> byAddress;
    std::unordered_map<ConnectionId, std::string> addressOf;
    ConnectRate<std::string> connects{limits.connectsPerAddressPerSecond,
                                      limits.maxConnectionsPerAddress};
    std::size_t unfinished = 0;
    // Bytes of unfinished frames let go since the last sweep.
    std::size_t released = 0;
    // Connections whose close is being reported to the owner.
    std::size_t reporting = 0;
    std::size_t queued = 0;
    // The most bytes queued at once since the last sweep.
    std::size_t queuedPeak = 0;

    void accept() {
        if (!acceptor) return;
        acceptor->async_accept(
            [weak = weak_from_this()](const std::error_code& ec, asio::ip::tcp::socket socket) {
                auto self = weak.lock();
                if (!self || !self->acceptor) return;
                if (outOfDescriptors(ec)) {
                    self->pauseAccepting();
                    return;
                }
                self->pauseFor = kFirstAcceptPause;
                if (!ec) self->admit(std::move(socket));
                self->accept();
            });
    }

    void pauseAccepting() {
        acceptPause.expires_after(pauseFor);
        pauseFor = std::min(pauseFor * 2, kLongestAcceptPause);
        acceptPause.async_wait([weak = weak_from_this()](const std::error_code& ec) {
            auto self = weak.lock();
            if (self && !ec) self->accept();
        });
    }

    static void refuse(asio::ip::tcp::socket& socket) {
        // The peer sees its connection reset rather than waiting in the
        // backlog for a turn that may never come; a reset leaves nothing
        // behind here, where a closing handshake would keep the socket
        // waiting a minute after it, one for each refusal.
        std::error_code ec;
        socket.set_option(asio::socket_base::linger(true, 0), ec);
        socket.close(ec);
    }

    void admit(asio::ip::tcp::socket socket) {
        std::error_code ec;
        const auto endpoint = socket.remote_endpoint(ec);
        const std::string address = ec ? std::string() : endpoint.address().to_string();
        auto own = byAddress.find(address);
        const std::size_t held = own == byAddress.end() ? 0 : own->second.size();
        if (held >= limits.maxConnectionsPerAddress) return refuse(socket);
        if (!connects.take(address, Clock::now())) return refuse(socket);
        if (links.size() >= limits.maxConnections && !evictForNewcomer(held)) return refuse(socket);
        adopt(std::move(socket), address);
    }

    // Full: the newest connection of the address holding most makes room, if
    // that address holds more than the newcomer's would with it.
    bool evictForNewcomer(std::size_t newcomerHeld) {
        const std::set<ConnectionId>* most = nullptr;
        for (const auto& [address, ids] : byAddress) {
            if (!most || ids.size() > most->size()) most = &ids;
        }
        if (!most || most->size() <= newcomerHeld + 1) return false;
        auto link = links.find(*most->rbegin());
        if (link == links.end()) return false;
        forget(link->first);
        link->second->abort();
        return true;
    }

    // Takes a connection off its address's count; it stays listed until its
    // close is reported.
    void forget(ConnectionId id) {
        auto it = addressOf.find(id);
        if (it == addressOf.end()) return;
        auto ids = byAddress.find(it->second);
        if (ids != byAddress.end() && ids->second.erase(id) != 0 && ids->second.empty())
            byAddress.erase(ids);
        addressOf.erase(it);
    }

    void onUnfinished(std::ptrdiff_t delta) {
        unfinished = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(unfinished) + delta);
        if (delta < 0) released += static_cast<std::size_t>(-delta);
        if (delta <= 0) return;
        while (unfinished > limits.maxUnfinishedBytes) {
            // The connection holding most goes first: it costs the most and
            // is the likeliest to be trickling on purpose.
            std::shared_ptr<TcpLink> most;
            for (const auto& [id, link] : links) {
                if (link->unfinished() != 0 && (!most || link->unfinished() > most->unfinished()))
                    most = link;
            }
            if (!most) break;
            most->abort();
        }
    }

    void onQueued(std::ptrdiff_t delta) {
        queued = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(queued) + delta);
        if (delta <= 0) return;
        queuedPeak = std::max(queuedPeak, queued);
        while (queued > limits.maxQueuedBytesTotal) {
            // The connection holding most goes first, as one that does not
            // read would at its own cap; of two alike, the one backed up longer.
            std::shared_ptr<TcpLink> most;
            for (const auto& [id, link] : links) {
                if (link->queued() == 0) continue;
                if (!most || link->queued() > most->queued() ||
                    (link->queued() == most->queued() &&
                     link->backedUpSince() < most->backedUpSince()))
                    most = link;
            }
            if (!most) break;
            most->abort();
        }
    }

    void adopt(asio::ip::tcp::socket socket, const std::string& address) {
        const ConnectionId id = nextId();
        TcpLink::Hooks hooks;
        hooks.frame = [this, id](FrameKind kind, Bytes body) { return onFrame(id, kind, body); };
        hooks.closed = [weak = weak_from_this(), id] {
            if (auto self = weak.lock()) self->onClosed(id);
        };
        hooks.unfinished = [this](std::ptrdiff_t delta) { onUnfinished(delta); };
        hooks.queued = [this](std::ptrdiff_t delta) { onQueued(delta); };
        auto link =
            std::make_shared<TcpLink>(std::move(socket), limits, readBuffer, std::move(hooks));
        links.emplace(id, link);
        byAddress[address].insert(id);
        addressOf.emplace(id, address);
        link->start();
        if (events.connected) events.connected(id);
    }

    bool onFrame(ConnectionId id, FrameKind kind, Bytes body) {
        auto it = links.find(id);
        if (it == links.end()) return false;
        switch (kind) {
            case FrameKind::Record:
                if (events.message) events.message(id, body);
                break;
            case FrameKind::Ping:
                if (body.size() != kPingBodyBytes) {
                    it->second->abort();
                    return false;
                }
                it->second->send(FrameKind::Pong, body);
                break;
            case FrameKind::Pong:
                break;
        }
        auto again = links.find(id);
        return again != links.end() && again->second->open();
    }

    void onClosed(ConnectionId id) {
        // Still listed while its owner hears of it, as the owner may ask about
        // it, but no longer counted among the connections.
        ++reporting;
        if (events.disconnected) events.disconnected(id);
        --reporting;
        forget(id);
        links.erase(id);
    }

    void armSweep() {
        sweep.expires_after(kSweepEvery);
        sweep.async_wait([weak = weak_from_this()](const std::error_code& ec) {
            auto self = weak.lock();
            if (!self || ec || !self->acceptor) return;
            self->sweepOnce();
            self->armSweep();
        });
    }

    void sweepOnce() {
        const auto now = Clock::now();
        std::vector<std::shared_ptr<TcpLink>> silent;
        std::vector<std::shared_ptr<TcpLink>> dropped;
        for (auto& [id, link] : links) {
            if (link->open() && now - link->lastReceive() > limits.idleTimeout)
                silent.push_back(link);
            // A trickling sender is not silent, and a peer that does not read
            // cannot be given a farewell it would not read either.
            if (link->frameOverdue(now) || link->stalled(now)) dropped.push_back(link);
            if (link->closing() && now > link->closeDeadline()) dropped.push_back(link);
        }
        for (auto& link : silent) link->close();
        for (auto& link : dropped) link->abort();
        // Frames or queues of many connections let go leave the heap at its
        // peak: give the free memory back to the system.
        if (released >= kTrimAfterBytes || queuedPeak - queued >= kTrimAfterBytes) ::malloc_trim(0);
        released = 0;
        queuedPeak = queued;
    }
};

TcpServer::TcpServer(EventLoop& loop, NetLimits limits, TransportEvents events,
                     std::function<ConnectionId()> nextId)
    : impl_(std::make_shared<Impl>(loop, limits, std::move(events), std::move(nextId))) {}

TcpServer::~TcpServer() {
    impl_->acceptor.reset();
    for (auto& [id, link] : impl_->links) link->abort();
    impl_->links.clear();
}

std::optional<std::string> TcpServer::listen(const std::string& address, std::uint16_t port) {
    if (impl_->acceptor) return std::nullopt;
    std::error_code ec;
    auto ip = asio::ip::make_address(address, ec);
    if (ec) {
        asio::ip::tcp::resolver resolver(impl_->loop.context());
        auto results = resolver.resolve(address, std::to_string(port), ec);
        if (ec || results.empty()) return "cannot resolve the address " + address;
        ip = results.begin()->endpoint().address();
    }
    const asio::ip::tcp::endpoint endpoint(ip, port);
    auto acceptor = std::make_unique<asio::ip::tcp::acceptor>(impl_->loop.context());
    acceptor->open(endpoint.protocol(), ec);
    if (!ec) acceptor->set_option(asio::ip::tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor->bind(endpoint, ec);
    if (!ec) acceptor->listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        return "cannot listen on TCP " + address + ":" + std::to_string(port) + ": " + ec.message();
    }
    impl_->acceptor = std::move(acceptor);
    impl_->accept();
    impl_->armSweep();
    return std::nullopt;
}

void TcpServer::stop() {
    if (!impl_->acceptor) return;
    std::error_code ec;
    impl_->acceptor->close(ec);
    impl_->acceptor.reset();
    impl_->sweep.cancel();
    impl_->acceptPause.cancel();
    std::vector<std::shared_ptr<TcpLink>> all;
    for (auto& [id, link] : impl_->links) all.push_back(link);
    for (auto& link : all) link->abort();
}

bool TcpServer::listening() const {
    return impl_->acceptor != nullptr;
}

std::uint16_t TcpServer::boundPort() const {
    if (!impl_->acceptor) return 0;
    std::error_code ec;
    const auto endpoint = impl_->acceptor->local_endpoint(ec);
    return ec ? std::uint16_t{0} : endpoint.port();
}

bool TcpServer::send(ConnectionId id, Bytes record) {
    auto it = impl_->links.find(id);
    if (it == impl_->links.end()) return false;
    if (record.size() > impl_->limits.maxFrameBytes) return false;
    return it->second->send(FrameKind::Record, record);
}

void TcpServer::close(ConnectionId id) {
    auto it = impl_->links.find(id);
    if (it != impl_->links.end()) it->second->close();
}

bool TcpServer::has(ConnectionId id) const {
    return impl_->links.count(id) != 0;
}

std::string TcpServer::address(ConnectionId id) const {
    auto it = impl_->links.find(id);
    return it == impl_->links.end() ? std::string() : it->second->remoteAddress();
}

std::size_t TcpServer::connectionCount() const {
    return impl_->links.size() - impl_->reporting;
}

std::size_t TcpServer::queuedTotal() const {
    return impl_->queued;
}

std::size_t TcpServer::queued(ConnectionId id) const {
    auto it = impl_->links.find(id);
    return it == impl_->links.end() ? 0 : it->second->queued();
}

Backlog TcpServer::backlog(ConnectionId id) const {
    auto it = impl_->links.find(id);
    if (it == impl_->links.end()) return {};
    return {it->second->queued(), it->second->inSystem()};
}

}  // namespace velmora::net

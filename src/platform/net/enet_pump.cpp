/*
 * Ties an ENet host to an Asio loop through three triggers: a readable socket, a 20 ms tick and a
 * posted flush. The first two call `service` and then arm themselves again. Handlers hold only a
 * weak pointer, so the pump must be owned by a `shared_ptr` before `start`, and a pending wait
 * does not keep it alive. Once `stopped_` is set nothing clears it, and the chains end.
 */
#include "platform/net/enet_pump.h"

#include <unistd.h>

namespace velmora::net {
namespace {

constexpr std::chrono::milliseconds kTick{20};

}  // namespace

EnetPump::EnetPump(asio::io_context& io, ENetHost* host, std::function<bool(ENetEvent&)> onEvent)
    : io_(io), host_(host), onEvent_(std::move(onEvent)), socket_(io), tick_(io) {
    // A duplicate of ENet's socket: the loop waits on it and closes only its own.
    socket_.assign(::dup(host_->socket));
}

EnetPump::~EnetPump() {
    stop();
}

void EnetPump::start() {
    armRead();
}

void EnetPump::stop() {
    if (stopped_) return;
    stopped_ = true;
    std::error_code ec;
    socket_.close(ec);
    tick_.cancel();
}

void EnetPump::armRead() {
    socket_.async_wait(asio::posix::stream_descriptor::wait_read,
                       [weak = weak_from_this()](const std::error_code& ec) {
                           auto self = weak.lock();
                           if (!self || ec || self->stopped_) return;
                           self->service();
                           if (!self->stopped_) self->armRead();
                       });
}

void EnetPump::service() {
    if (stopped_) return;
    ENetEvent event;
    // The zero timeout keeps ENet from blocking the loop. `stopped_` is read again each round
    // because `onEvent_` may stop the pump.
    while (!stopped_ && enet_host_service(host_, &event, 0) > 0) {
        // Leaves without the flush below, since false means the host must not be touched again.
        if (!onEvent_(event)) return;
    }
    if (!stopped_) enet_host_flush(host_);
}

void EnetPump::requestFlush() {
    // Requests made before the posted handler runs share one flush.
    if (flushPosted_ || stopped_) return;
    flushPosted_ = true;
    asio::post(io_, [weak = weak_from_this()] {
        auto self = weak.lock();
        if (!self) return;
        self->flushPosted_ = false;
        if (!self->stopped_) enet_host_flush(self->host_);
    });
}

void EnetPump::setTicking(bool ticking) {
    if (ticking == ticking_) return;
    ticking_ = ticking;
    if (ticking_) {
        armTick();
    } else {
        tick_.cancel();
    }
}

void EnetPump::armTick() {
    tick_.expires_after(kTick);
    tick_.async_wait([weak = weak_from_this()](const std::error_code& ec) {
        auto self = weak.lock();
        // `ticking_` is checked too, because a timer that has already expired can still deliver
        // its handler without an error after a cancel.
        if (!self || ec || self->stopped_ || !self->ticking_) return;
        self->service();
        if (!self->stopped_ && self->ticking_) self->armTick();
    });
}

void EnetPump::onPacketFreed(ENetPacket* packet) {
    auto* queued = static_cast<QueuedBytes*>(packet->userData);
    if (queued == nullptr) return;
    // Clamped so that the unsigned count stops at 0 instead of wrapping: 100 queued less a packet
    // of 150 leaves 0.
    queued->peer -= std::min(queued->peer, packet->dataLength);
    if (queued->total != nullptr) *queued->total -= std::min(*queued->total, packet->dataLength);
}

}  // namespace velmora::net

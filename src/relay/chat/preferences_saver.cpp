#include "relay/chat/preferences_saver.h"

#include <algorithm>

namespace velmora::relay {

PreferencesSaver::PreferencesSaver(engine::FilePreferences& preferences, net::Scheduler& scheduler)
    : preferences_(preferences), scheduler_(scheduler), writer_([this] { run(); }) {}

PreferencesSaver::~PreferencesSaver() {
    flushNow();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    writer_.join();
}

void PreferencesSaver::changed() {
    unsaved_ = true;
    if (pending_) return;
    pending_ = scheduler_.after(kInterval, [this] {
        pending_.reset();
        handOver();
    });
}

void PreferencesSaver::flushNow() {
    if (pending_) {
        scheduler_.cancel(*pending_);
        pending_.reset();
    }
    if (fill_) fill_();
    // Bans and the admin's deletions change the store without `changed()`.
    unsaved_ = unsaved_ || preferences_.dirty();
    handOver();
    waitWritten();
}

std::size_t PreferencesSaver::writes() const {
    std::lock_guard lock(mutex_);
    return writes_;
}

void PreferencesSaver::handOver() {
    if (fill_) fill_();
    if (!unsaved_) return;
    unsaved_ = false;
    // The copy is made here, on the server's thread, which alone changes the
    // store; the writer touches nothing but its copy.
    engine::FilePreferences copy = preferences_;
    {
        std::lock_guard lock(mutex_);
        next_ = std::move(copy);
        ++handed_;
    }
    wake_.notify_one();
}

void PreferencesSaver::waitWritten() {
    std::unique_lock lock(mutex_);
    const std::size_t mine = handed_;
    written_.wait(lock, [this, mine] { return tried_ >= mine; });
}

void PreferencesSaver::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return next_ || stopping_; });
        if (!next_) return;
        engine::FilePreferences copy = std::move(*next_);
        next_.reset();
        const std::size_t number = handed_;
        lock.unlock();
        const bool wrote = copy.dirty();
        const bool ok = copy.flush();
        lock.lock();
        tried_ = std::max(tried_, number);
        written_.notify_all();
        if (ok) {
            if (wrote) ++writes_;
        } else if (!next_ && !stopping_) {
            // Nothing newer came: keep this copy and try it again later.
            next_ = std::move(copy);
            wake_.wait_for(lock, kRetry, [this] { return stopping_; });
        }
    }
}

}  // namespace velmora::relay

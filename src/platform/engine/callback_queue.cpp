/*
 * Callbacks wait in one list behind the mutex until deliver() swaps it out and runs them in
 * posting order.
 */
#include "platform/engine/callback_queue.h"

#include <exception>
#include <string>

#include "platform/engine/log.h"

namespace velmora::engine {

void CallbackQueue::post(std::function<void()> callback) {
    const std::lock_guard lock(mutex_);
    queue_.push_back(std::move(callback));
}

std::size_t CallbackQueue::pending() const {
    const std::lock_guard lock(mutex_);
    return queue_.size();
}

void CallbackQueue::deliver() {
    {
        // Held for the swap only: a callback that calls post() would otherwise deadlock on this
        // mutex.
        const std::lock_guard lock(mutex_);
        running_.swap(queue_);
    }
    for (auto& callback : running_) {
        try {
            if (callback) callback();
        } catch (const std::exception& failure) {
            log_.failure(std::string("A callback failed: ") + failure.what());
        } catch (...) {
            log_.failure("A callback failed");
        }
    }
    // The next swap hands this vector to post(), so callbacks that ran must be gone.
    running_.clear();
}

}  // namespace velmora::engine

#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "platform/net/net_types.h"

namespace velmora::net {

// Timed tasks on the one thread. A task never runs inside the call that made
// it; `post` runs it once the current handler has returned.
class Scheduler {
  public:
    using TaskId = std::uint64_t;
    using Task = std::function<void()>;

    virtual ~Scheduler() = default;
    virtual TaskId after(std::chrono::milliseconds delay, Task task) = 0;
    virtual void cancel(TaskId id) = 0;
    virtual TaskId post(Task task) { return after(std::chrono::milliseconds{0}, std::move(task)); }
    virtual Clock::time_point now() const = 0;
    // Tasks that have not run yet; a test reads it to see that nothing is left.
    virtual std::size_t pending() const = 0;
};

}  // namespace velmora::net

#pragma once

#include <map>
#include <unordered_map>
#include <utility>

#include "platform/net/scheduler.h"

namespace velmora::net {

// A scheduler whose clock moves only when told: tests step it by hand and see
// tasks run in due order, ties in the order they were made.
class ManualScheduler : public Scheduler {
  public:
    TaskId after(std::chrono::milliseconds delay, Task task) override;
    void cancel(TaskId id) override;
    Clock::time_point now() const override { return now_; }
    std::size_t pending() const override { return tasks_.size(); }

    // Moves the clock forward, running every task that falls due on the way.
    void advance(std::chrono::milliseconds by);
    // Runs what is due now, and what those tasks post for now.
    void runReady() { advance(std::chrono::milliseconds{0}); }

  private:
    using Key = std::pair<Clock::time_point, TaskId>;
    Clock::time_point now_{};
    TaskId next_ = 1;
    std::map<Key, Task> tasks_;
    std::unordered_map<TaskId, Clock::time_point> due_;
};

}  // namespace velmora::net

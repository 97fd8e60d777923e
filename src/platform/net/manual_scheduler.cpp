/*
 * Keeps tasks in a map sorted by due time and then id, with `due_` leading from an id back to its
 * key so that `cancel` can find the task.
 */
#include "platform/net/manual_scheduler.h"

namespace velmora::net {

Scheduler::TaskId ManualScheduler::after(std::chrono::milliseconds delay, Task task) {
    const TaskId id = next_++;
    const auto due = now_ + (delay.count() < 0 ? std::chrono::milliseconds{0} : delay);
    tasks_.emplace(Key{due, id}, std::move(task));
    due_.emplace(id, due);
    return id;
}

void ManualScheduler::cancel(TaskId id) {
    auto it = due_.find(id);
    if (it == due_.end()) return;
    tasks_.erase(Key{it->second, id});
    due_.erase(it);
}

void ManualScheduler::advance(std::chrono::milliseconds by) {
    const auto end = now_ + by;
    while (!tasks_.empty() && tasks_.begin()->first.first <= end) {
        // Taken out before it runs, so the task can schedule or cancel others freely.
        auto node = tasks_.extract(tasks_.begin());
        due_.erase(node.key().second);
        // The clock stands at the task's due time while it runs. In `advance(100)`, a task due at
        // 30 that schedules another after 50 sees it run at 80, within the same call.
        if (node.key().first > now_) now_ = node.key().first;
        node.mapped()();
    }
    now_ = end;
}

}  // namespace velmora::net

/*
 * Implements the scheduler on one Asio context. `after` and `post` file their work in tables under
 * an id, and the queued handler looks that id up when it runs, so erasing the entry is what
 * cancels a task. The calls that run the loop first restart a context that was stopped, as Asio
 * would otherwise return at once. Handlers capture the loop itself, so it must outlive any run of
 * them.
 */
#include "platform/net/event_loop.h"

#include <asio.hpp>
#include <unordered_map>

namespace velmora::net {

struct EventLoop::Impl {
    asio::io_context io{1};
    // Keeps `run()` waiting while nothing is pending; without it the context would stop as soon as
    // it ran out of work.
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
    // Timers and posted tasks draw from one counter, so an id is found in at most one of the two
    // tables.
    TaskId next = 1;
    std::unordered_map<TaskId, std::unique_ptr<asio::steady_timer>> timers;
    std::unordered_map<TaskId, Task> posted;
    std::unique_ptr<asio::signal_set> signals;
    std::function<void(int)> onSignal;

    void waitSignal() {
        signals->async_wait([this](const std::error_code& ec, int number) {
            if (ec) return;
            if (onSignal) onSignal(number);
            // One wait delivers one signal, so the next has to be asked for.
            waitSignal();
        });
    }
};

EventLoop::EventLoop() : impl_(std::make_unique<Impl>()) {}

EventLoop::~EventLoop() {
    if (impl_->signals) {
        std::error_code ec;
        impl_->signals->cancel(ec);
        impl_->signals.reset();
    }
    // Pending handlers hold only ids; dropping the tables first makes any that
    // still run find nothing.
    impl_->timers.clear();
    impl_->posted.clear();
}

Scheduler::TaskId EventLoop::after(std::chrono::milliseconds delay, Task task) {
    // A delay of zero or less still goes through the queue; the task does not run inside this
    // call.
    if (delay.count() <= 0) return post(std::move(task));
    const TaskId id = impl_->next++;
    auto timer = std::make_unique<asio::steady_timer>(impl_->io, delay);
    auto* raw = timer.get();
    impl_->timers.emplace(id, std::move(timer));
    raw->async_wait([this, id, task = std::move(task)](const std::error_code& ec) {
        if (ec) return;
        auto it = impl_->timers.find(id);
        // A timer that expired just before `cancel` still delivers its handler without an error;
        // the missing entry is what tells it to do nothing.
        if (it == impl_->timers.end()) return;
        // Removed before the task runs, so the task no longer counts as pending and may add timers
        // of its own.
        impl_->timers.erase(it);
        task();
    });
    return id;
}

Scheduler::TaskId EventLoop::post(Task task) {
    const TaskId id = impl_->next++;
    impl_->posted.emplace(id, std::move(task));
    asio::post(impl_->io, [this, id] {
        auto it = impl_->posted.find(id);
        if (it == impl_->posted.end()) return;
        // Moved out first, because erasing the entry would destroy the task, and the task may
        // itself change the table.
        Task run = std::move(it->second);
        impl_->posted.erase(it);
        run();
    });
    return id;
}

void EventLoop::cancel(TaskId id) {
    if (auto it = impl_->timers.find(id); it != impl_->timers.end()) {
        it->second->cancel();
        impl_->timers.erase(it);
        return;
    }
    impl_->posted.erase(id);
}

std::size_t EventLoop::pending() const {
    return impl_->timers.size() + impl_->posted.size();
}

void EventLoop::run() {
    if (impl_->io.stopped()) impl_->io.restart();
    impl_->io.run();
}

std::size_t EventLoop::poll() {
    if (impl_->io.stopped()) impl_->io.restart();
    return impl_->io.poll();
}

std::size_t EventLoop::pollFor(std::chrono::microseconds budget) {
    if (impl_->io.stopped()) impl_->io.restart();
    const auto end = Clock::now() + budget;
    std::size_t ran = 0;
    // The budget is checked between handlers, so a single long one can overrun it. A budget of
    // zero runs nothing.
    while (Clock::now() < end) {
        const std::size_t one = impl_->io.poll_one();
        if (one == 0) break;
        ran += one;
    }
    return ran;
}

bool EventLoop::runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    if (impl_->io.stopped()) impl_->io.restart();
    while (!done()) {
        if (Clock::now() >= end) return false;
        // Waits 5 ms at most, so `done` and the limit are looked at again even when nothing
        // happens.
        impl_->io.run_one_for(std::chrono::milliseconds{5});
        // A handler that calls `stop()` therefore does not end this wait; only `done` or the limit
        // does.
        if (impl_->io.stopped()) impl_->io.restart();
    }
    return true;
}

void EventLoop::stop() {
    impl_->io.stop();
}

void EventLoop::onSignals(std::initializer_list<int> numbers, std::function<void(int)> handler) {
    // A later call replaces the earlier signal set and its handler.
    impl_->signals = std::make_unique<asio::signal_set>(impl_->io);
    for (int number : numbers) impl_->signals->add(number);
    impl_->onSignal = std::move(handler);
    impl_->waitSignal();
}

asio::io_context& EventLoop::context() {
    return impl_->io;
}

}  // namespace velmora::net

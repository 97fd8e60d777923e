#pragma once

#include <initializer_list>
#include <memory>

#include "platform/net/scheduler.h"

namespace asio {
class io_context;
}

namespace velmora::net {

// The one thread's loop: sockets, timers and posted tasks. A server calls
// `run()` and sleeps in it until something happens; a program that owns another
// loop (a window's) calls `poll()` from it instead.
class EventLoop : public Scheduler {
  public:
    EventLoop();
    ~EventLoop() override;
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    TaskId after(std::chrono::milliseconds delay, Task task) override;
    void cancel(TaskId id) override;
    TaskId post(Task task) override;
    Clock::time_point now() const override { return Clock::now(); }
    std::size_t pending() const override;

    // Runs until `stop()`.
    void run();
    // Runs what is ready now and returns.
    std::size_t poll();
    // Like `poll`, but returns once `budget` is spent, so that a window's loop
    // sharing the thread keeps drawing and answering under load.
    std::size_t pollFor(std::chrono::microseconds budget);
    // Runs until `done` holds or `limit` passes; true when `done` held. For tests.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);
    void stop();
    // Calls `handler` with the signal's number whenever one of `numbers`
    // arrives (SIGTERM, SIGINT), from the loop rather than from the signal.
    void onSignals(std::initializer_list<int> numbers, std::function<void(int)> handler);

    asio::io_context& context();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velmora::net

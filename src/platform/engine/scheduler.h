#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/lifetime.h"

namespace velmora::engine {

class Log;

// A timed task: steps that run one after another across frames, such as "show
// the bar, wait 0.3 s, load, wait until done, fade". Build it, then hand it to
// Scheduler::start.
class Task {
  public:
    Task& call(std::function<void()> action);
    // Waits this many seconds of game time; 0 waits for the next frame.
    Task& wait(float seconds);
    Task& waitUntil(std::function<bool()> condition);
    // Each frame runs `step` until it returns true; then the task goes on.
    Task& everyFrameUntil(std::function<bool()> step);
    // Starts again from the first step: for tasks that repeat while their owner lives.
    Task& repeat();

  private:
    friend class Scheduler;
    enum class Kind { Call, Wait, WaitUntil, EveryFrameUntil, Repeat };
    struct Step {
        Kind kind;
        float seconds = 0.0F;
        std::function<void()> action;
        std::function<bool()> condition;
    };
    std::vector<Step> steps_;
};

using TaskId = std::uint64_t;

// Runs timed tasks between frames, on the frame clock. A task never runs inside
// the call that started it, a task whose owner has gone stops without running
// again, and a step that throws is logged and ends only its own task.
class Scheduler {
  public:
    explicit Scheduler(Log& log) : log_(log) {}

    TaskId start(const Lifetime& owner, Task task);
    TaskId after(const Lifetime& owner, float seconds, std::function<void()> action);
    TaskId when(const Lifetime& owner, std::function<bool()> condition,
                std::function<void()> action);
    void stop(TaskId id);
    bool running(TaskId id) const;
    std::size_t pending() const;

    // Advances every task by one frame of `deltaTime` seconds.
    void resume(float deltaTime);

  private:
    struct Running {
        TaskId id;
        Lifetime::Watch owner;
        Task task;
        std::size_t step = 0;
        double waited = 0.0;   // double, so sixty frames of 1/60 s make a whole second
        bool waiting = false;  // the current wait began in an earlier frame
        bool stopped = false;
    };
    // Runs steps until one must wait for a later frame; false once finished.
    bool advance(Running& running, float deltaTime);

    Log& log_;
    TaskId nextId_ = 1;
    std::vector<std::unique_ptr<Running>> tasks_;
    std::vector<std::unique_ptr<Running>> started_;
};

}  // namespace velmora::engine

/*
 * Builds tasks as lists of steps and runs them frame by frame. start() puts a task into started_;
 * the next resume() moves it to tasks_, where advance() runs its steps until one has to wait or
 * the list ends. Stopped tasks and those whose owner has gone are skipped, and leave tasks_ only
 * at the end of resume(), so a step may start or stop tasks while the loop runs.
 */
#include "platform/engine/scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/log.h"

namespace velmora::engine {

namespace {
// Frame times are floats: a wait of a whole number of frames must not miss its
// frame by a rounding error.
constexpr double kTolerance = 1e-6;
}  // namespace

Task& Task::call(std::function<void()> action) {
    steps_.push_back({Kind::Call, 0.0F, std::move(action), {}});
    return *this;
}

Task& Task::wait(float seconds) {
    steps_.push_back({Kind::Wait, std::max(seconds, 0.0F), {}, {}});
    return *this;
}

Task& Task::waitUntil(std::function<bool()> condition) {
    steps_.push_back({Kind::WaitUntil, 0.0F, {}, std::move(condition)});
    return *this;
}

Task& Task::everyFrameUntil(std::function<bool()> step) {
    steps_.push_back({Kind::EveryFrameUntil, 0.0F, {}, std::move(step)});
    return *this;
}

Task& Task::repeat() {
    steps_.push_back({Kind::Repeat, 0.0F, {}, {}});
    return *this;
}

TaskId Scheduler::start(const Lifetime& owner, Task task) {
    auto running = std::make_unique<Running>();
    // Ids count up from 1 and are not reused, so a kept id of a finished task matches nothing and
    // stop() on it does nothing.
    running->id = nextId_++;
    running->owner = owner.watch();
    running->task = std::move(task);
    const TaskId id = running->id;
    // Kept out of tasks_, because the loop in resume() reads that list's size on each turn and
    // would run a task started by a step within the same frame.
    started_.push_back(std::move(running));
    return id;
}

TaskId Scheduler::after(const Lifetime& owner, float seconds, std::function<void()> action) {
    return start(owner, Task().wait(seconds).call(std::move(action)));
}

TaskId Scheduler::when(const Lifetime& owner, std::function<bool()> condition,
                       std::function<void()> action) {
    return start(owner, Task().waitUntil(std::move(condition)).call(std::move(action)));
}

void Scheduler::stop(TaskId id) {
    for (auto* list : {&tasks_, &started_}) {
        for (auto& running : *list) {
            // Only marks the task: the call may come from one of its own steps, and erasing it
            // here would destroy the function that is still running.
            if (running->id == id) running->stopped = true;
        }
    }
}

bool Scheduler::running(TaskId id) const {
    for (const auto* list : {&tasks_, &started_}) {
        for (const auto& running : *list) {
            if (running->id == id) return !running->stopped && running->owner.alive();
        }
    }
    return false;
}

std::size_t Scheduler::pending() const {
    const auto live = [](const auto& running) {
        return !running->stopped && running->owner.alive();
    };
    return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), live) +
                                    std::count_if(started_.begin(), started_.end(), live));
}

void Scheduler::resume(float deltaTime) {
    // Tasks started from now on, even by a step below, wait for the next frame.
    for (auto& fresh : started_) {
        fresh->waiting = true;  // the time of this frame already counts for them
        tasks_.push_back(std::move(fresh));
    }
    started_.clear();
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        // The reference holds while steps run, since start() adds only to started_ and stop() only
        // sets a mark.
        Running& running = *tasks_[i];
        if (running.stopped || !running.owner.alive()) continue;
        if (!advance(running, deltaTime)) running.stopped = true;
    }
    std::erase_if(tasks_,
                  [](const auto& running) { return running->stopped || !running->owner.alive(); });
}

bool Scheduler::advance(Running& running, float deltaTime) {
    auto& steps = running.task.steps_;
    bool cycled = false;
    while (running.step < steps.size()) {
        // Asked before each step, because the step before it may have stopped this task or ended
        // its owner.
        if (running.stopped || !running.owner.alive()) return false;
        auto& step = steps[running.step];
        try {
            switch (step.kind) {
                case Task::Kind::Call:
                    if (step.action) step.action();
                    break;
                case Task::Kind::Wait:
                    // The frame that enters a wait adds nothing, as its time passed before the
                    // wait began. A wait of 0.05 s entered in one frame, with frames of 0.02 s,
                    // reaches 0.02, 0.04 and 0.06, and goes on in the third frame after.
                    if (running.waiting) {
                        running.waited += static_cast<double>(deltaTime);
                    } else {
                        running.waited = 0.0;
                    }
                    if (!running.waiting ||
                        running.waited < static_cast<double>(step.seconds) - kTolerance) {
                        running.waiting = true;
                        return true;
                    }
                    break;
                // Unlike Wait, a condition that already holds lets the next step run in this same
                // frame; an empty function counts as holding.
                case Task::Kind::WaitUntil:
                case Task::Kind::EveryFrameUntil:
                    // Both test their function each frame; the second's does the work.
                    if (step.condition && !step.condition()) {
                        running.waiting = true;
                        return true;
                    }
                    break;
                case Task::Kind::Repeat:
                    // A loop without any wait would spin for ever inside one frame.
                    if (cycled) {
                        running.step = 0;
                        running.waiting = true;
                        return true;
                    }
                    // The first Repeat in a frame goes round at once: wait(1).call(f).repeat()
                    // enters its wait again in the frame that ran f, so no frame is lost between
                    // rounds. The continue skips the increment below, which would start the round
                    // at the second step.
                    cycled = true;
                    running.step = 0;
                    running.waiting = false;
                    continue;
            }
        } catch (const std::exception& failure) {
            log_.failure(std::string("A timed task failed: ") + failure.what());
            return false;
        } catch (...) {
            log_.failure("A timed task failed");
            return false;
        }
        ++running.step;
        // Makes a Wait that comes next start from zero instead of adding to the time of the one
        // just ended.
        running.waiting = false;
    }
    return false;
}

}  // namespace velmora::engine

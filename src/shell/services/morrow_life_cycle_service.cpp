/*
 * Runs repeated reachability tests as scheduler tasks and passes quit requests and quit listeners
 * on. Each test takes a number, waits, sends a ping and then polls every frame until an answer or
 * the timeout, and report decides by the number whether the result counts.
 */
#include "shell/services/morrow_life_cycle_service.h"

#include "platform/engine/frame_clock.h"
#include "platform/engine/reachability_probe.h"
#include "platform/engine/scheduler.h"

namespace velmora::shell {

MorrowLifeCycleService::MorrowLifeCycleService(engine::Scheduler& tasks, engine::FrameClock& clock,
                                               engine::ReachabilityProbe& probe,
                                               std::function<void()> quitApp,
                                               ReachabilityTiming timing)
    : tasks_(tasks), clock_(clock), probe_(probe), quitApp_(std::move(quitApp)), timing_(timing) {
    // Raising the actions never fails for want of a subscriber.
    onQuit_ += [] {};
    onResume_ += [] {};
}

void MorrowLifeCycleService::Start() {
    engine::Task loop;
    // The wait follows the call, so the first test starts at once. With the default timing, tests
    // start at about 0, 5 and 10 seconds, while the first can run until about 11.
    loop.call([this] { startTest(); }).wait(timing_.intervalPingTime).repeat();
    tasks_.start(lifetime_, std::move(loop));
}

void MorrowLifeCycleService::startTest() {
    const std::uint64_t test = ++testsStarted_;
    struct State {
        std::unique_ptr<engine::ReachabilityProbe::Ping> ping;
        double sentAt = 0.0;
    };
    // Shared, because the sending step and the polling step are separate lambdas that outlive this
    // call.
    auto state = std::make_shared<State>();
    engine::Task task;
    task.wait(ReachabilityTiming::kWaitBeforePing)
        .call([this, state] {
            state->sentAt = clock_.time();
            state->ping = probe_.send();
        })
        .everyFrameUntil([this, state, test] {
            // The answer is checked before the clock, so one seen in the frame where the time runs
            // out still counts. If there is no ping, the test waits out the timeout and reports
            // false.
            if (state->ping && state->ping->answered()) {
                report(test, true);
            } else if (clock_.time() - state->sentAt > timing_.timeOutTime) {
                report(test, false);
            } else {
                return false;
            }
            state->ping.reset();
            return true;
        });
    tasks_.start(lifetime_, std::move(task));
}

void MorrowLifeCycleService::report(std::uint64_t test, bool connected) {
    // If test 3 has reported an answer, a timeout from test 2 is dropped, as 2 is below 3.
    if (test < lastApplied_) return;
    lastApplied_ = test;
    isInternetConnected_ = connected;
}

void MorrowLifeCycleService::ApplicationQuit() {
    // Does not raise onQuit_; that happens when the platform reports a pause or quitting.
    if (quitApp_) quitApp_();
}

model::ILifeCycleService::QuitHandlerId MorrowLifeCycleService::AddListienerOnApplicationQuit(
    std::function<void()> action) {
    // Zero stands for no subscription, and removal ignores it.
    if (!action) return 0;
    return onQuit_.add(std::move(action));
}

void MorrowLifeCycleService::RemoveListienerOnApplicationQuit(QuitHandlerId action) {
    if (action == 0) return;
    onQuit_.remove(action);
}

}  // namespace velmora::shell

/*
 * Drives the task scheduler frame by frame and checks when each step runs. Tasks are started with
 * an owner and advance only inside resume(), which gets the length of the frame as an argument.
 * Their callbacks write to a shared trace or to local counters that the test reads between frames.
 */
#include "platform/engine/scheduler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/log.h"

namespace velmora::engine {
namespace {

constexpr float kFrame = 1.0F / 60.0F;

class SchedulerTest : public ::testing::Test {
  protected:
    void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) scheduler.resume(dt);
    }
    // The order of these members matters: the log is built before the scheduler that is given it,
    // and the owner ends while the scheduler still exists.
    Log log;
    Scheduler scheduler{log};
    Lifetime owner;
    std::vector<std::string> trace;
};

TEST_F(SchedulerTest, NothingRunsInsideTheCallThatStartsIt) {
    scheduler.after(owner, 0.0F, [&] { trace.push_back("ran"); });
    EXPECT_TRUE(trace.empty());
    frames(1);
    EXPECT_EQ(trace, std::vector<std::string>{"ran"});
    // Further frames must not run it again: after() is a single shot.
    frames(3);
    EXPECT_EQ(trace.size(), 1U);
}

TEST_F(SchedulerTest, StepsRunInOrderAcrossFrames) {
    scheduler.start(owner, Task()
                               .call([&] { trace.push_back("show"); })
                               .wait(0.3F)
                               .call([&] { trace.push_back("load"); })
                               .waitUntil([&] { return trace.size() >= 3; })
                               .call([&] { trace.push_back("fade"); }));
    frames(1);
    EXPECT_EQ(trace, std::vector<std::string>{"show"});
    frames(17);  // 0.283 s: not yet
    EXPECT_EQ(trace.size(), 1U);
    // Nineteen frames after "show" make about 0.317 s, which is past the wait of 0.3 s.
    frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"show", "load"}));
    trace.push_back("loaded");
    frames(1);
    EXPECT_EQ(trace.back(), "fade");
    EXPECT_EQ(scheduler.pending(), 0U);
}

TEST_F(SchedulerTest, AStallCountsAsTheTimeItWasGiven) {
    scheduler.after(owner, 1.0F, [&] { trace.push_back("late"); });
    // Two steps make two thirds of a second, short of the delay; the third step brings it to one
    // second.
    frames(2, 1.0F / 3.0F);
    EXPECT_TRUE(trace.empty());
    frames(1, 1.0F / 3.0F);
    EXPECT_EQ(trace.size(), 1U);
}

TEST_F(SchedulerTest, StoppedTasksAndTasksOfAGoneOwnerNeverRunAgain) {
    const TaskId stopped = scheduler.after(owner, 0.1F, [&] { trace.push_back("stopped"); });
    {
        // Three ways to end a task are covered: its owner is destroyed, its owner is ended by
        // hand, or it is stopped by id. The 20 frames below last about 0.33 s, well past the 0.1 s
        // delay.
        Lifetime shortLived;
        scheduler.after(shortLived, 0.1F, [&] { trace.push_back("orphan"); });
    }
    Lifetime ended;
    scheduler.after(ended, 0.1F, [&] { trace.push_back("ended"); });
    ended.end();
    scheduler.stop(stopped);
    frames(20);
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(scheduler.running(stopped));
}

TEST_F(SchedulerTest, RepeatingTaskAndAFailingStepThatEndsOnlyItsOwnTask) {
    int ticks = 0;
    scheduler.start(owner, Task().wait(1.0F).call([&] { ++ticks; }).repeat());
    // The throw ends this task before its second call and is logged once. The repeating task
    // beside it must still reach its three ticks.
    scheduler.start(owner, Task().call([] { throw std::runtime_error("boom"); }).call([&] {
        trace.push_back("after the failure");
    }));
    frames(60 * 3);  // sixty frames of 1/60 s make each second exactly
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(log.errorCount(), 1U);
}

TEST_F(SchedulerTest, EveryFrameUntilRunsOncePerFrame) {
    int calls = 0;
    // The condition counts its own checks, so calls equals the number of frames. It turns true at
    // the fourth check, and the next step runs within that same frame.
    scheduler.start(owner, Task().everyFrameUntil([&] { return ++calls == 4; }).call([&] {
        trace.push_back("done");
    }));
    frames(3);
    EXPECT_EQ(calls, 3);
    frames(1);
    EXPECT_EQ(trace, std::vector<std::string>{"done"});
}

}  // namespace
}  // namespace velmora::engine

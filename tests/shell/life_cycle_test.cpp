#include <gtest/gtest.h>

#include "core_state/core_listeners.h"
#include "shell_app.h"

namespace velmora::shell {
namespace {

using testing::ShellApp;

struct Reachability : core_state::IInternetAvailableListener,
                      core_state::IInternetAvailableRemovedListener {
    void OnInternetAvailable(core_state::CoreEntity&) override { ++added; }
    void OnInternetAvailableRemoved(core_state::CoreEntity&) override { ++removed; }
    int added = 0;
    int removed = 0;
};

struct Watched {
    Watched() {
        app.start();
        core_state::CoreEntity& holder = app.contexts().core.createEntity();
        holder.AddInternetAvailableListener(&events);
        holder.AddInternetAvailableRemovedListener(&events);
    }
    bool available() { return app.contexts().core.isInternetAvailable(); }

    ShellApp app;
    Reachability events;
};

TEST(LifeCycleTest, WithoutANetworkNothingIsEverReported) {
    Watched w;
    w.app.wait(40.0);
    EXPECT_FALSE(w.available());
    EXPECT_EQ(w.events.added + w.events.removed, 0);
    EXPECT_GE(w.app.probe.sent.size(), 7U);  // one ping every 5 s, the first after 1 s
}

TEST(LifeCycleTest, TheFirstAnswerComesAfterOneSecondAndAReturnWithinSix) {
    Watched w;
    w.app.probe.up = true;
    w.app.wait(0.95);
    EXPECT_FALSE(w.available());
    w.app.wait(0.1);
    EXPECT_TRUE(w.available());
    EXPECT_EQ(w.events.added, 1);

    // Gone: shown at the latest after the interval, the wait and the time-out.
    w.app.probe.up = false;
    w.app.wait(16.2);
    EXPECT_FALSE(w.available());
    EXPECT_EQ(w.events.removed, 1);

    w.app.probe.up = true;
    w.app.wait(6.1);
    EXPECT_TRUE(w.available());
    EXPECT_EQ(w.events.added, 2);
}

TEST(LifeCycleTest, AnOldPingTimingOutDoesNotUndoANewerAnswer) {
    Watched w;
    w.app.wait(1.05);  // the first ping is out and will never be answered
    ASSERT_EQ(w.app.probe.sent.size(), 1U);
    w.app.probe.up = true;
    w.app.wait(5.1);  // the second ping is answered at once
    EXPECT_TRUE(w.available());
    w.app.probe.up = false;
    w.app.wait(5.0);  // the first one's time-out falls here, before the third's
    EXPECT_TRUE(w.available());
    EXPECT_EQ(w.events.removed, 0);
    w.app.wait(10.0);  // the third one's own time-out is newer and counts
    EXPECT_FALSE(w.available());
    EXPECT_EQ(w.events.removed, 1);
}

TEST(LifeCycleTest, EveryPauseCountsAsLeavingAndEachResumeIsTold) {
    ShellApp app;
    int quits = 0;
    int resumes = 0;
    app.lifeCycle.OnApplicationQuit() += [&] { ++quits; };
    app.lifeCycle.OnApplicationResume() += [&] { ++resumes; };
    for (int i = 0; i < 3; ++i) {
        app.lifeCycle.ApplicationPaused();
        app.lifeCycle.ApplicationResumed();
    }
    app.lifeCycle.ApplicationQuitting();
    EXPECT_EQ(quits, 4);
    EXPECT_EQ(resumes, 3);
    const auto id = app.lifeCycle.AddListienerOnApplicationQuit([&] { quits += 10; });
    EXPECT_EQ(app.lifeCycle.AddListienerOnApplicationQuit({}), 0U);
    app.lifeCycle.ApplicationPaused();
    app.lifeCycle.RemoveListienerOnApplicationQuit(id);
    app.lifeCycle.ApplicationPaused();
    EXPECT_EQ(quits, 16);
}

}  // namespace
}  // namespace velmora::shell

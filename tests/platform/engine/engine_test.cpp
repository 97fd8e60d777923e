/*
 * Checks the order of work within an engine frame, the two clocks and the stored device id. Time
 * is passed in as numbers or set directly, so no test sleeps. The tests that touch the disk use a
 * temporary folder of their own and remove it at the end.
 */
#include "platform/engine/engine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/device_identity.h"

namespace velmora::engine {
namespace {

namespace fs = std::filesystem;

fs::path freshDir(const std::string& name) {
    // The process id keeps test processes running side by side out of each other's folders. The
    // folder is only cleared here, and creating it is left to the code under test.
    auto dir = fs::temp_directory_path() / ("velmora-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    return dir;
}

TEST(Engine, AFrameRunsCallbacksTasksTweensThenTheWorkInOrder) {
    const auto dir = freshDir("engine");
    Engine engine(dir);
    // Switching the output off does not stop the counting: the error and failure counts below are
    // still expected to rise.
    engine.log().setEnabled(false);
    std::vector<std::string> trace;
    Lifetime owner;
    // Registered first but expected last in the trace, which shows that the phases of a frame set
    // the order and not the order of registration.
    engine.addFrameWork("execute", [&] { trace.push_back("execute"); });
    engine.addFrameWork("broken", [] { throw std::runtime_error("boom"); });
    engine.addFrameWork("cleanup", [&] { trace.push_back("cleanup"); });
    engine.callbacks().post([&] { trace.push_back("callback"); });
    engine.tasks().after(owner, 0.0F, [&] { trace.push_back("task"); });
    TweenSpec spec;
    spec.duration = 0.0F;
    spec.onComplete = [&] { trace.push_back("tween"); };
    engine.tweens().start(owner, spec);

    engine.frame(1.0 / 60.0);
    EXPECT_EQ(trace, (std::vector<std::string>{"callback", "task", "tween", "execute", "cleanup"}));
    EXPECT_EQ(engine.log().errorCount(), 1U);
    // A piece that threw is a failure; an error line the game writes is not.
    engine.log().error("a line of play");
    EXPECT_EQ(engine.log().failureCount(), 1U);
    EXPECT_EQ(engine.log().lastFailure(), "broken failed: boom");
    engine.frame(1.0 / 60.0);
    // The first frame left five entries. The second adds only "execute" and "cleanup", since the
    // callback, the task and the tween were done after one run.
    EXPECT_EQ(trace.size(), 7U);  // the frame work runs again after a failure
    fs::remove_all(dir);
}

TEST(FrameClock, ALongStallIsOneFrameOfAtMostAThirdOfASecond) {
    FrameClock clock;
    clock.advance(1.0 / 60.0);
    EXPECT_FLOAT_EQ(clock.deltaTime(), 1.0F / 60.0F);
    // Twelve seconds count as one frame of a third of a second, and a step backwards, further
    // down, counts as no time.
    clock.advance(12.0);
    EXPECT_FLOAT_EQ(clock.deltaTime(), 1.0F / 3.0F);
    EXPECT_EQ(clock.frameCount(), 2U);
    clock.advance(-1.0);
    EXPECT_EQ(clock.deltaTime(), 0.0F);
}

TEST(CalendarClock, ATestCanSetAndMoveIt) {
    CalendarClock calendar;
    // A fixed moment, 50 times 365 days after the epoch, so the result does not depend on the day
    // of the run.
    const auto at = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 50));
    calendar.set(at);
    EXPECT_EQ(calendar.now(), at);
    calendar.advance(std::chrono::hours(1));
    EXPECT_EQ(calendar.now(), at + std::chrono::hours(1));
}

TEST(DeviceIdentity, MadeOnceAndReadableByItsOwnerOnly) {
    const auto dir = freshDir("device");
    const auto id = loadOrCreateDeviceId(dir);
    EXPECT_EQ(id.size(), 32U);
    // The second call must find the stored id; a newly made one would differ.
    EXPECT_EQ(loadOrCreateDeviceId(dir), id);
    const auto perms = fs::status(dir / "device-id").permissions();
    EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace velmora::engine

/*
 * Feeds made-up times to a notification schedule and collects the titles it shows. Entries are
 * kept in a file, so a second schedule made in the same test stands for a restart of the program.
 * The calls to tick() decide what is due, and the wall clock plays no part.
 */
#include "platform/engine/notification_schedule.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/engine/log.h"

namespace velmora::engine {
namespace {

using namespace std::chrono_literals;

class NotificationScheduleTest : public ::testing::Test {
  protected:
    // The folder name depends on the process id alone, so tests in one process share it. Without
    // this, entries left by one test would be loaded by the next.
    void TearDown() override { std::filesystem::remove_all(dir); }
    NotificationSchedule make() {
        return NotificationSchedule(
            dir / "notifications.json", log,
            [this](const LocalNotification& n) { shown.push_back(n.title); });
    }
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velmora-notify-" + std::to_string(::getpid()));
    Log log;
    std::vector<std::string> shown;
    const NotificationSchedule::TimePoint start{std::chrono::hours(500000)};
};

TEST_F(NotificationScheduleTest, ShowsWhatFallsDueAndRepeats) {
    auto schedule = make();
    schedule.schedule(start, 60s, "once", "b", "", "", NotificationRepeat::None);
    schedule.schedule(start, 30s, "hourly", "b", "", "", NotificationRepeat::EveryHour);
    schedule.tick(start + 29s);
    EXPECT_TRUE(shown.empty());
    schedule.tick(start + 61s);
    // Both are due by 61 s and appear in the order they were scheduled, although "hourly" fell due
    // first, at 30 s.
    EXPECT_EQ(shown, (std::vector<std::string>{"once", "hourly"}));
    // The repeat is due at 1 h 30 s, so a tick at exactly one hour shows nothing yet and the one
    // 31 s later does.
    schedule.tick(start + 1h);
    EXPECT_EQ(shown.size(), 2U);
    schedule.tick(start + 1h + 31s);
    EXPECT_EQ(shown.size(), 3U);
    EXPECT_EQ(schedule.pending().size(), 1U);
}

TEST_F(NotificationScheduleTest, SurvivesARestartAndPassesOverWhatFellDueWhileClosed) {
    {
        auto schedule = make();
        schedule.schedule(start, 10s, "missed", "", "", "", NotificationRepeat::None);
        schedule.schedule(start, 10s, "daily", "", "", "", NotificationRepeat::EveryDay);
        schedule.schedule(start, 1h, "later", "", "", "", NotificationRepeat::None);
    }
    // The first schedule ended with its block, so what this one knows comes from the file.
    auto again = make();
    again.tick(start + 30min);  // the first two fell due while it was closed
    EXPECT_TRUE(shown.empty());
    // "missed" is dropped, "daily" stays for its next turn and "later" is still ahead, which makes
    // two.
    EXPECT_EQ(again.pending().size(), 2U);
    again.tick(start + 1h);
    EXPECT_EQ(shown, std::vector<std::string>{"later"});
}

TEST_F(NotificationScheduleTest, CancelAllAndOne) {
    auto schedule = make();
    schedule.cancelAll();  // nothing pending: nothing happens
    const auto a = schedule.schedule(start, 10s, "a", "", "", "", NotificationRepeat::None);
    schedule.schedule(start, 10s, "b", "", "", "", NotificationRepeat::None);
    schedule.cancel(a);
    schedule.tick(start + 11s);
    EXPECT_EQ(shown, std::vector<std::string>{"b"});
    schedule.schedule(start, 10s, "c", "", "", "", NotificationRepeat::None);
    schedule.cancelAll();
    // Well past the 10 s of "c", so it would be shown here if cancelAll() had left it pending.
    schedule.tick(start + 1h);
    EXPECT_EQ(shown.size(), 1U);
}

}  // namespace
}  // namespace velmora::engine

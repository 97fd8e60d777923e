#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace velmora::engine {

class Log;

// How a local notification repeats, as the phone's facility numbers it.
enum class NotificationRepeat {
    None = 0,
    EveryMinute = 1,
    EveryHour = 2,
    EveryDay = 3,
    EveryWeek = 4
};

struct LocalNotification {
    std::int32_t id = 0;
    std::int64_t dueAt = 0;  // seconds since the epoch
    std::string title;
    std::string body;
    std::string smallIcon;
    std::string largeIcon;
    NotificationRepeat repeat = NotificationRepeat::None;
};

// Local notifications kept as a stored schedule in the data folder. What falls
// due while the game runs goes to `show` (the desktop's notification service);
// what fell due while it was closed is passed over, a repeating one moving on
// to its next time.
class NotificationSchedule {
  public:
    using Show = std::function<void(const LocalNotification&)>;
    using TimePoint = std::chrono::system_clock::time_point;

    NotificationSchedule(std::filesystem::path file, Log& log, Show show);

    std::int32_t schedule(TimePoint now, std::chrono::seconds delay, std::string title,
                          std::string body, std::string smallIcon, std::string largeIcon,
                          NotificationRepeat repeat);
    void cancelAll();
    void cancel(std::int32_t id);
    // Shows what is due at `now`; called every frame with the calendar clock.
    void tick(TimePoint now);

    const std::vector<LocalNotification>& pending() const { return pending_; }

  private:
    void load(TimePoint now);
    void save();

    std::filesystem::path file_;
    Log& log_;
    Show show_;
    std::vector<LocalNotification> pending_;
    std::int32_t nextId_ = 1;
    bool loaded_ = false;
};

}  // namespace velmora::engine

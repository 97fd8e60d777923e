/*
 * Turns a delay into an entry of the notification schedule. The clock is read at the moment of the
 * call, so the delay counts from then, and the caller's repetition number is checked before it
 * becomes a facility value. Both scheduling overloads end in the same call; cancelling goes
 * straight to the schedule.
 */
#include "shell/services/local_notification_service.h"

#include "platform/engine/frame_clock.h"
#include "platform/engine/notification_schedule.h"

namespace velmora::shell {

namespace {

// The facility's repetitions are numbered as the service's callers number them;
// a number it does not know repeats nothing.
engine::NotificationRepeat repeatOf(int type) {
    // The check comes before the cast, since a cast alone would accept a number that matches no
    // enumerator. The number just past EveryWeek gives None; a repetition added after EveryWeek
    // needs this bound moved.
    if (type < static_cast<int>(engine::NotificationRepeat::None) ||
        type > static_cast<int>(engine::NotificationRepeat::EveryWeek)) {
        return engine::NotificationRepeat::None;
    }
    return static_cast<engine::NotificationRepeat>(type);
}

}  // namespace

void LocalNotificationService::ScheduleLocalNotification(std::chrono::seconds delay,
                                                         const std::string& title,
                                                         const std::string& body,
                                                         const std::string& smallIcon,
                                                         const std::string& largeIcon, int type) {
    // An empty icon name leaves the facility's own icon.
    schedule_.schedule(calendar_.now(), delay, title, body, smallIcon, largeIcon, repeatOf(type));
}

void LocalNotificationService::ScheduleLocalNotification(int delaySeconds, const std::string& title,
                                                         const std::string& body,
                                                         const std::string& smallIcon,
                                                         const std::string& largeIcon, int type) {
    // The explicit conversion selects the other overload; passing the bare int would call this one
    // again without end.
    ScheduleLocalNotification(std::chrono::seconds(delaySeconds), title, body, smallIcon, largeIcon,
                              type);
}

void LocalNotificationService::CancelAllPendingLocalNotification() {
    schedule_.cancelAll();
}

void LocalNotificationService::CancelPendingLocalNotification(int id) {
    schedule_.cancel(id);
}

}  // namespace velmora::shell

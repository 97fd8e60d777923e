/*
 * Declares a notification service that borrows a schedule and a calendar clock and owns a fixed
 * set of reminder texts. Scheduling does not read those texts: a caller fetches a title and body
 * through the getters, or brings its own, and passes them in.
 */
#pragma once

#include <string>

#include "model/services/notification_service.h"

namespace velmora::engine {
class CalendarClock;
class NotificationSchedule;
}  // namespace velmora::engine

namespace velmora::shell {

// The reminder texts of the scene and the test-mode switch; fixed for the run.
struct NotificationTexts {
    // Only reported through the getter; the scheduling methods do not consult it.
    bool isNotificationTestMode = false;
    std::string dailyNotificationTitleString = "وقت یک دست بازی است";
    std::string dailyNotificationBodyString = "حریفت منتظر است؛ بیا و یک دست بازی کن!";
    std::string longAbsenceNotificationTitleString = "دلمان برایت تنگ شده";
    std::string longAbsenceNotificationBodyString =
        "مدتی است سر نزده‌ای؛ میز بازی آماده است.";
};

// Local notifications through the phone's facility: a stored schedule of what is
// due when, shown by the desktop while the game runs.
class LocalNotificationService final : public model::INotificationService {
  public:
    // The schedule and the clock are kept as references and must outlive the service. The texts
    // are taken by value and moved in, so later changes to the caller's copy have no effect.
    LocalNotificationService(engine::NotificationSchedule& schedule,
                             engine::CalendarClock& calendar, NotificationTexts texts = {})
        : schedule_(schedule), calendar_(calendar), texts_(std::move(texts)) {}

    // Coarser durations convert by themselves, so std::chrono::hours(24) arrives as 86400 seconds.
    // Milliseconds need an explicit cast, because the conversion could lose a part.
    void ScheduleLocalNotification(std::chrono::seconds delay, const std::string& title,
                                   const std::string& body, const std::string& smallIcon,
                                   const std::string& largeIcon, int type) override;
    // A plain integer argument lands here and counts as seconds, so 3600 means one hour.
    void ScheduleLocalNotification(int delaySeconds, const std::string& title,
                                   const std::string& body, const std::string& smallIcon,
                                   const std::string& largeIcon, int type) override;
    void CancelAllPendingLocalNotification() override;
    void CancelPendingLocalNotification(int id) override;

    // Scene values: their setters do nothing.
    bool isNotificationTestMode() const override { return texts_.isNotificationTestMode; }
    // A value set here is dropped, and the getter keeps returning what the constructor received.
    void isNotificationTestMode(bool) override {}
    // The reference points into texts_, so it is valid only while the service lives.
    const std::string& dailyNotificationTitleString() const override {
        return texts_.dailyNotificationTitleString;
    }
    void dailyNotificationTitleString(const std::string&) override {}
    const std::string& dailyNotificationBodyString() const override {
        return texts_.dailyNotificationBodyString;
    }
    void dailyNotificationBodyString(const std::string&) override {}
    const std::string& longAbsenceNotificationTitleString() const override {
        return texts_.longAbsenceNotificationTitleString;
    }
    void longAbsenceNotificationTitleString(const std::string&) override {}
    const std::string& longAbsenceNotificationBodyString() const override {
        return texts_.longAbsenceNotificationBodyString;
    }
    void longAbsenceNotificationBodyString(const std::string&) override {}

  private:
    engine::NotificationSchedule& schedule_;
    engine::CalendarClock& calendar_;
    // Being const, it keeps the references returned by the getters from changing underneath their
    // holders.
    const NotificationTexts texts_;
};

}  // namespace velmora::shell

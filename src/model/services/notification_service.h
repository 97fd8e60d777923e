/*
 * Lets callers queue and cancel reminders, and holds the test flag and the title and body texts
 * for the daily and long-absence ones.
 */
#pragma once

#include <chrono>
#include <string>

namespace velmora::model {

// Local notifications: scheduled reminders that the device shows later.
class INotificationService {
  public:
    virtual ~INotificationService() = default;

    // Coarser durations convert implicitly, so std::chrono::minutes(2) arrives as 120 seconds;
    // milliseconds need an explicit duration_cast, because the conversion could lose time.
    virtual void ScheduleLocalNotification(std::chrono::seconds delay, const std::string& title,
                                           const std::string& body, const std::string& smallIcon,
                                           const std::string& largeIcon, int type) = 0;
    // A bare number picks this overload, since an int does not convert implicitly to a duration:
    // 90 means 90 seconds.
    virtual void ScheduleLocalNotification(int delaySeconds, const std::string& title,
                                           const std::string& body, const std::string& smallIcon,
                                           const std::string& largeIcon, int type) = 0;
    virtual void CancelAllPendingLocalNotification() = 0;
    // The schedule calls return no handle, so the caller has to know the id already.
    virtual void CancelPendingLocalNotification(int id) = 0;

    virtual bool isNotificationTestMode() const = 0;
    virtual void isNotificationTestMode(bool value) = 0;
    // Returned by reference; copy the text if it must survive a later call to the setter.
    virtual const std::string& dailyNotificationTitleString() const = 0;
    virtual void dailyNotificationTitleString(const std::string& value) = 0;
    virtual const std::string& dailyNotificationBodyString() const = 0;
    virtual void dailyNotificationBodyString(const std::string& value) = 0;
    virtual const std::string& longAbsenceNotificationTitleString() const = 0;
    virtual void longAbsenceNotificationTitleString(const std::string& value) = 0;
    virtual const std::string& longAbsenceNotificationBodyString() const = 0;
    virtual void longAbsenceNotificationBodyString(const std::string& value) = 0;
};

}  // namespace velmora::model

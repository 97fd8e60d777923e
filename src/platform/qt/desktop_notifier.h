#pragma once

#include "platform/engine/notification_schedule.h"

namespace velmora::engine {
class Log;
}

namespace velmora::qt {

// Hands a due notification to the desktop's notification service over the
// session bus. Without one (no desktop session) it is logged once and lost, as
// a phone's facility loses what it cannot show.
class DesktopNotifier {
  public:
    explicit DesktopNotifier(engine::Log& log) : log_(log) {}
    void show(const engine::LocalNotification& notification);

  private:
    engine::Log& log_;
    bool reportedMissing_ = false;
};

}  // namespace velmora::qt

#pragma once

#include <chrono>
#include <optional>

#include "platform/engine/file_preferences.h"
#include "platform/net/scheduler.h"

namespace velmora::relay {

// Writes the server's preferences as soon as they change (bans and stored chat
// messages), so that nothing accepted is lost to a kill.
class PreferencesSaver {
  public:
    static constexpr std::chrono::milliseconds kInterval{200};

    PreferencesSaver(engine::FilePreferences& preferences, net::Scheduler& scheduler)
        : preferences_(preferences), scheduler_(scheduler) {}
    ~PreferencesSaver();
    PreferencesSaver(const PreferencesSaver&) = delete;
    PreferencesSaver& operator=(const PreferencesSaver&) = delete;

    engine::FilePreferences& preferences() { return preferences_; }
    // Call after changing the preferences.
    void changed();
    // Writes now, whatever the interval says.
    void flushNow();

  private:
    engine::FilePreferences& preferences_;
    net::Scheduler& scheduler_;
    std::optional<net::Scheduler::TaskId> pending_;
    std::optional<net::Clock::time_point> lastWrite_;
};

}  // namespace velmora::relay

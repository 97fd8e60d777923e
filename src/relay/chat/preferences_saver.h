#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/engine/file_preferences.h"
#include "platform/net/scheduler.h"

namespace velmora::relay {

// Writes the server's preferences (bans and stored chat messages) off the
// server's thread. Changes are gathered for an interval and then handed, as a
// copy of the store, to a writer thread that replaces the file; the server
// never waits on the disk for a chat message, and a kill loses at most the
// interval and one write. A clean stop writes everything.
class PreferencesSaver {
  public:
    static constexpr std::chrono::milliseconds kInterval{500};
    // After a failed write the writer tries the same copy again this much later.
    static constexpr std::chrono::milliseconds kRetry{1000};

    PreferencesSaver(engine::FilePreferences& preferences, net::Scheduler& scheduler);
    ~PreferencesSaver();
    PreferencesSaver(const PreferencesSaver&) = delete;
    PreferencesSaver& operator=(const PreferencesSaver&) = delete;

    engine::FilePreferences& preferences() { return preferences_; }
    // Run on the server's thread before every copy is taken (and so before
    // every write): an owner that changes what it keeps many times an interval
    // puts it into the store here, once, instead of at each change.
    void beforeCopy(std::function<void()> fill) { fill_ = std::move(fill); }
    // Call after changing the preferences: written within the interval.
    void changed();
    // Writes what changed now and returns once it is on the disk (rare admin
    // actions and the stop).
    void flushNow();

    // Files written so far; tests and the benchmark read it.
    std::size_t writes() const;

  private:
    void handOver();
    void waitWritten();
    void run();

    engine::FilePreferences& preferences_;
    net::Scheduler& scheduler_;
    std::optional<net::Scheduler::TaskId> pending_;
    bool unsaved_ = false;
    std::function<void()> fill_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    // The newest copy waiting for the writer; a newer one replaces it.
    std::optional<engine::FilePreferences> next_;
    bool stopping_ = false;
    // Copies handed over and copies the writer has tried, counted alike: a
    // wait for the disk ends once its copy was tried, written or not.
    std::size_t handed_ = 0;
    std::size_t tried_ = 0;
    std::size_t writes_ = 0;
    std::thread writer_;
};

}  // namespace velmora::relay

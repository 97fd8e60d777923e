#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/analytics.h"
#include "platform/engine/callback_queue.h"
#include "platform/engine/frame_clock.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "platform/engine/random.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/tweener.h"

namespace velmora::engine {

// Everything one running app has of the engine: its clocks, timed tasks, tweens,
// generator, preferences, log and analytics. Nothing of it is process-wide, so
// two phones and a server can run side by side in one process.
class Engine {
  public:
    // The preferences and analytics live in `dataDir`.
    explicit Engine(const std::filesystem::path& dataDir);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Log& log() { return log_; }
    FrameClock& clock() { return clock_; }
    CalendarClock& calendar() { return calendar_; }
    Scheduler& tasks() { return tasks_; }
    Tweener& tweens() { return tweens_; }
    Random& random() { return random_; }
    Preferences& preferences() { return preferences_; }
    Analytics& analytics() { return analytics_; }
    CallbackQueue& callbacks() { return callbacks_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Work that runs every frame after the tweens, in the order added: the
    // game's execute pass, then its cleanup pass.
    void addFrameWork(std::string name, std::function<void()> work);

    // One frame, `realSeconds` after the last: deliver callbacks, resume timed
    // tasks, advance tweens, then the frame work. A failure in one piece is
    // logged and the next piece runs.
    void frame(double realSeconds);

  private:
    struct FrameWork {
        std::string name;
        std::function<void()> work;
    };

    std::filesystem::path dataDir_;
    Log log_;
    FrameClock clock_;
    CalendarClock calendar_;
    CallbackQueue callbacks_{log_};
    Scheduler tasks_{log_};
    Tweener tweens_{log_};
    Random random_;
    Preferences preferences_;
    Analytics analytics_;
    std::vector<FrameWork> frameWork_;
};

}  // namespace velmora::engine

#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace velmora::engine {

class Log;

// Answers from the network, the backend and the ads reach the game here, from
// any thread, and run at the start of the next frame on the main thread: a
// callback never runs inside the call that asked for it.
class CallbackQueue {
  public:
    explicit CallbackQueue(Log& log) : log_(log) {}

    void post(std::function<void()> callback);
    // Runs what was posted before this call; what those callbacks post waits
    // for the next frame. A callback that throws is logged and the next runs.
    void deliver();
    std::size_t pending() const;

  private:
    Log& log_;
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
    std::vector<std::function<void()>> running_;
};

}  // namespace velmora::engine

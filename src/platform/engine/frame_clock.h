#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace velmora::engine {

// Game time. It advances once per frame by the real time that passed, but a long
// stall (a debugger, a suspended window) counts as one frame of at most a third
// of a second, so timers never leap past several of their steps at once.
class FrameClock {
  public:
    static constexpr int kTargetFramesPerSecond = 60;
    static constexpr float kTargetFrameSeconds = 1.0F / kTargetFramesPerSecond;
    static constexpr float kMaxFrameSeconds = 1.0F / 3.0F;

    // Starts the next frame, `realSeconds` after the start of the last one.
    void advance(double realSeconds);

    // Seconds the current frame stands for; timers add this each frame.
    float deltaTime() const { return deltaTime_; }
    // Seconds that really passed since the last frame, a stall included: what
    // a clock the player reads against the other phone's must count.
    float realDeltaTime() const { return realDeltaTime_; }
    // Game seconds since the app started.
    double time() const { return time_; }
    // Frames begun since the app started; the first frame is frame 1.
    std::uint64_t frameCount() const { return frameCount_; }

  private:
    float deltaTime_ = 0.0F;
    float realDeltaTime_ = 0.0F;
    double time_ = 0.0;
    std::uint64_t frameCount_ = 0;
};

// The calendar: the device's wall clock, which a test can set and move by hand.
class CalendarClock {
  public:
    using TimePoint = std::chrono::system_clock::time_point;

    TimePoint now() const {
        return (fixed_ ? *fixed_ : std::chrono::system_clock::now()) + offset_;
    }

    // Freezes the calendar at `at`; it then moves only through advance().
    void set(TimePoint at) {
        fixed_ = at;
        offset_ = {};
    }
    void advance(std::chrono::system_clock::duration by) { offset_ += by; }
    // Back to the device's clock.
    void release() {
        fixed_.reset();
        offset_ = {};
    }

  private:
    std::optional<TimePoint> fixed_;
    std::chrono::system_clock::duration offset_{};
};

}  // namespace velmora::engine

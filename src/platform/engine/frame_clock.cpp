/*
 * Splits each frame's step into a capped game delta and an uncapped real one.
 */
#include "platform/engine/frame_clock.h"

#include <algorithm>

namespace velmora::engine {

void FrameClock::advance(double realSeconds) {
    // A 2 s stall adds 1/3 s to game time; a negative step adds 0.
    const double clamped = std::clamp(realSeconds, 0.0, static_cast<double>(kMaxFrameSeconds));
    deltaTime_ = static_cast<float>(clamped);
    realDeltaTime_ = static_cast<float>(std::max(realSeconds, 0.0));
    time_ += clamped;
    ++frameCount_;
}

}  // namespace velmora::engine

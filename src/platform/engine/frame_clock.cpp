#include "platform/engine/frame_clock.h"

#include <algorithm>

namespace velmora::engine {

void FrameClock::advance(double realSeconds) {
    const double clamped = std::clamp(realSeconds, 0.0, static_cast<double>(kMaxFrameSeconds));
    deltaTime_ = static_cast<float>(clamped);
    time_ += clamped;
    ++frameCount_;
}

}  // namespace velmora::engine

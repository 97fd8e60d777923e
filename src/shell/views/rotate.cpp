/*
 * Advances the angle every frame in a task that does not end by itself.
 */
#include "shell/views/rotate.h"

#include <cmath>

#include "platform/engine/engine.h"

namespace velmora::shell {

void Rotate::started() {
    startTask(engine::Task().everyFrameUntil([this] {
        // Returning false keeps the task alive, so a hidden object pauses at its angle and later
        // turns on from there.
        if (!isActiveAndEnabled()) return false;
        // The remainder keeps the angle below 360: a frame of 0.02 s adds 2 degrees, taking 359 to
        // 1.
        angle_ = std::fmod(angle_ + kDegreesPerSecond * engine().clock().deltaTime(), 360.0);
        emit angleChanged();
        return false;
    }));
}

}  // namespace velmora::shell

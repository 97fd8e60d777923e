#pragma once

namespace velmora::engine {

// Easing curves: each maps the share of a tween's time that has passed (0 to 1)
// onto the share of the way its value has gone. The back eases overshoot by the
// customary 1.70158.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,  // the default
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

float applyEase(Ease ease, float t);

}  // namespace velmora::engine

/*
 * Turns a share of time into a share of progress, with one closed formula per curve. applyEase
 * clamps its input first, so the formulas only meet 0 to 1, and the two-part curves pick their
 * half by that value.
 */
#include "platform/engine/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmora::engine {

namespace {
constexpr float kBack = 1.70158F;
constexpr float kBackInOut = kBack * 1.525F;
constexpr float kPi = std::numbers::pi_v<float>;

// Four arcs of one parabola. Each shift of t centres an arc on its lowest point, and the constant
// added is the height there. At t = 0.5 the second arc applies: t becomes about -0.0455, and
// 7.5625 * 0.00207 + 0.75 is about 0.766.
float outBounce(float t) {
    constexpr float n = 7.5625F;
    constexpr float d = 2.75F;
    if (t < 1.0F / d) return n * t * t;
    if (t < 2.0F / d) {
        t -= 1.5F / d;
        return n * t * t + 0.75F;
    }
    if (t < 2.5F / d) {
        t -= 2.25F / d;
        return n * t * t + 0.9375F;
    }
    t -= 2.625F / d;
    return n * t * t + 0.984375F;
}
}  // namespace

float applyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0F, 1.0F);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0F - t);
        case Ease::InOutQuad:
            return t < 0.5F ? 2.0F * t * t : -1.0F + (4.0F - 2.0F * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0F;
            return u * u * u + 1.0F;
        }
        case Ease::InOutCubic:
            return t < 0.5F ? 4.0F * t * t * t : 1.0F + 4.0F * (t - 1.0F) * (t - 1.0F) * (t - 1.0F);
        case Ease::InSine:
            return 1.0F - std::cos(t * kPi / 2.0F);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0F);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0F) / 2.0F;
        case Ease::InBack:
            // Negative while t is below kBack / (kBack + 1), about 0.63, so the value first moves
            // backwards: at t = 0.5 it is about -0.088.
            return t * t * ((kBack + 1.0F) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1.0F;
            return u * u * ((kBack + 1.0F) * u + kBack) + 1.0F;
        }
        case Ease::InOutBack: {
            // u runs from 0 to 2. The first half ends at 0.5; the second, shifted to -1..0,
            // mirrors it and starts from there.
            float u = t * 2.0F;
            if (u < 1.0F) return 0.5F * (u * u * ((kBackInOut + 1.0F) * u - kBackInOut));
            u -= 2.0F;
            return 0.5F * (u * u * ((kBackInOut + 1.0F) * u + kBackInOut) + 2.0F);
        }
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::OutElastic:
            // At t = 1 the formula would give about 1.0005, so the ends are returned as they are.
            if (t <= 0.0F || t >= 1.0F) return t;
            return std::pow(2.0F, -10.0F * t) *
                       std::sin((t * 10.0F - 0.75F) * (2.0F * kPi / 3.0F)) +
                   1.0F;
    }
    // Reached only by a value outside the enum, which then eases linearly.
    return t;
}

}  // namespace velmora::engine

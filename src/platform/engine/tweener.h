#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/ease.h"
#include "platform/engine/lifetime.h"

namespace velmora::engine {

class Log;

// Up to four numbers a tween moves together: a position, a scale, an angle,
// an alpha or a colour.
using TweenValue = std::array<float, 4>;

// One tween. Move, rotate, scale, fade and colour differ only in what `apply`
// writes to; a punch swings out towards `from + to` and settles back on `from`.
struct TweenSpec {
    TweenValue from{};
    TweenValue to{};
    float duration = 0.0F;
    float delay = 0.0F;
    Ease ease = Ease::OutQuad;
    bool punch = false;
    int vibrato = 10;         // punch: swings over the whole duration
    float elasticity = 1.0F;  // punch: how far each swing goes back past the start
    // Reads the start value when the tween begins, after its delay; without it
    // `from` is used as given.
    std::function<TweenValue()> capture;
    std::function<void(const TweenValue&)> apply;
    std::function<void()> onComplete;
    // What the tween writes to, so that the tweens of one object can be
    // stopped together; null for none.
    const void* target = nullptr;
};

using TweenId = std::uint64_t;

// Advances tweens on the frame clock. A tween of zero length lands on its end
// value in the next frame; a cancelled one stops where it is unless asked to
// complete; a tween whose owner has gone stops without another write.
class Tweener {
  public:
    explicit Tweener(Log& log) : log_(log) {}

    TweenId start(const Lifetime& owner, TweenSpec spec);
    // Stops the tween; with `complete` it first jumps to the end and completes.
    void cancel(TweenId id, bool complete = false);
    // Stops every tween of `target` where it is, without completing any.
    void cancelTarget(const void* target);
    bool active(TweenId id) const;
    std::size_t count() const;

    void advance(float deltaTime);

    // The value of `spec` at share `t` (0 to 1) of its time.
    static TweenValue valueAt(const TweenSpec& spec, float t);

  private:
    struct Running {
        TweenId id;
        Lifetime::Watch owner;
        TweenSpec spec;
        float elapsed = 0.0F;
        bool begun = false;
        bool done = false;
    };
    void finish(Running& running);

    Log& log_;
    TweenId nextId_ = 1;
    std::vector<std::unique_ptr<Running>> tweens_;
    std::vector<std::unique_ptr<Running>> started_;
};

}  // namespace velmora::engine

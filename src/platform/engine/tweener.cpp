/*
 * Moves numbers over time and hands them to callbacks, one frame per `advance`. A new tween waits
 * in `started_` until the next `advance` shifts it to `tweens_`, so the cancels and queries look
 * through both lists. Cancelling only sets `done`; the entry is erased at the end of `advance`,
 * which keeps its index loop steady while callbacks run. `valueAt` works out the numbers from the
 * spec and a share of time alone, and `finish` writes the end value before it reports completion.
 */
#include "platform/engine/tweener.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <string>

#include "platform/engine/log.h"

namespace velmora::engine {

namespace {
// A tween whose owner has gone counts as ended at once, even while its entry still sits in a list
// with `done` unset.
constexpr auto alive = [](const auto& running) { return !running->done && running->owner.alive(); };
}  // namespace

TweenId Tweener::start(const Lifetime& owner, TweenSpec spec) {
    auto running = std::make_unique<Running>();
    running->id = nextId_++;
    running->owner = owner.watch();
    running->spec = std::move(spec);
    const TweenId id = running->id;
    // Queued rather than put in `tweens_`, so a tween started from a callback takes its first step
    // in the next `advance`, not in the pass under way.
    started_.push_back(std::move(running));
    return id;
}

void Tweener::cancel(TweenId id, bool complete) {
    for (auto* list : {&tweens_, &started_}) {
        for (auto& running : *list) {
            // Skipping ended tweens keeps `onComplete` from running twice, also when that callback
            // cancels its own id.
            if (running->id != id || running->done) continue;
            if (complete && running->owner.alive()) {
                finish(*running);
            } else {
                running->done = true;
            }
        }
    }
}

void Tweener::cancelTarget(const void* target) {
    // Null is the default target, so matching it would stop every tween that named none.
    if (target == nullptr) return;
    for (auto* list : {&tweens_, &started_}) {
        for (auto& running : *list) {
            if (running->spec.target == target) running->done = true;
        }
    }
}

bool Tweener::active(TweenId id) const {
    for (const auto* list : {&tweens_, &started_}) {
        for (const auto& running : *list) {
            if (running->id == id) return alive(running);
        }
    }
    return false;
}

std::size_t Tweener::count() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), alive) +
                                    std::count_if(started_.begin(), started_.end(), alive));
}

TweenValue Tweener::valueAt(const TweenSpec& spec, float t) {
    TweenValue value{};
    if (spec.punch) {
        // A damped swing: out along `to`, back past the start by `elasticity`,
        // smaller each time, resting on `from` at the end.
        const float clamped = std::clamp(t, 0.0F, 1.0F);
        // Each unit of `vibrato` is half a sine wave. With 10, `t` = 0.05 gives swing 1 and decay
        // 0.95, so the value is `from + 0.95 * to`; `t` = 0.15 gives swing -1 and, at elasticity
        // 1, `from - 0.85 * to`.
        const float swing = std::sin(clamped * static_cast<float>(std::max(spec.vibrato, 1)) *
                                     std::numbers::pi_v<float>);
        const float scale = swing >= 0.0F ? swing : swing * spec.elasticity;
        const float decay = 1.0F - clamped;
        for (std::size_t i = 0; i < value.size(); ++i) {
            value[i] = spec.from[i] + spec.to[i] * scale * decay;
        }
        return value;
    }
    const float eased = applyEase(spec.ease, t);
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Here `to` is the end value itself, while for a punch it is an offset from `from`.
        value[i] = spec.from[i] + (spec.to[i] - spec.from[i]) * eased;
    }
    return value;
}

void Tweener::finish(Running& running) {
    // Set before the callbacks, so a cancel made from inside them passes this tween over.
    running.done = true;
    try {
        // Both callbacks share one try block: if the last write throws, `onComplete` is not
        // called.
        if (running.spec.apply) running.spec.apply(valueAt(running.spec, 1.0F));
        if (running.spec.onComplete) running.spec.onComplete();
    } catch (const std::exception& failure) {
        log_.failure(std::string("A tween failed: ") + failure.what());
    } catch (...) {
        log_.failure("A tween failed");
    }
}

void Tweener::advance(float deltaTime) {
    for (auto& fresh : started_) tweens_.push_back(std::move(fresh));
    started_.clear();
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Running& running = *tweens_[i];
        // Checked at each step because an earlier callback in this same pass may have cancelled
        // this tween or ended its owner.
        if (!alive(tweens_[i])) continue;
        running.elapsed += deltaTime;
        auto& spec = running.spec;
        if (running.elapsed < spec.delay) continue;
        try {
            if (!running.begun) {
                running.begun = true;
                if (spec.capture) spec.from = spec.capture();
            }
            // `elapsed` includes the delay: with delay 0.5, duration 2 and elapsed 1.5, `t` is
            // 0.5. A zero duration goes straight to 1, which also avoids the division.
            const float t =
                spec.duration > 0.0F ? (running.elapsed - spec.delay) / spec.duration : 1.0F;
            if (t >= 1.0F) {
                finish(running);
            } else if (spec.apply) {
                spec.apply(valueAt(spec, t));
            }
        } catch (const std::exception& failure) {
            // A throwing `capture` or `apply` ends this tween without `onComplete`, and the loop
            // goes on with the others.
            running.done = true;
            log_.failure(std::string("A tween failed: ") + failure.what());
        } catch (...) {
            running.done = true;
            log_.failure("A tween failed");
        }
    }
    std::erase_if(tweens_, [](const auto& running) { return !alive(running); });
}

}  // namespace velmora::engine

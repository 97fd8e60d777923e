#pragma once

#include <QColor>
#include <QPointF>
#include <QQuickItem>
#include <functional>

#include "platform/engine/tweener.h"

namespace velmora::qt {

// Tweens of a scene item's position, angle, scale, alpha and colour. Each reads
// its start value when it begins, writes only while the item exists, and ends
// with `owner` (usually the behaviour that started it).
class ItemTweens {
  public:
    using Done = std::function<void()>;

    ItemTweens(engine::Tweener& tweener, const engine::Lifetime& owner)
        : tweener_(tweener), owner_(owner) {}

    engine::TweenId move(QQuickItem* item, QPointF to, float seconds,
                         engine::Ease ease = engine::Ease::OutQuad, Done done = {});
    engine::TweenId rotate(QQuickItem* item, float degrees, float seconds,
                           engine::Ease ease = engine::Ease::OutQuad, Done done = {});
    engine::TweenId scale(QQuickItem* item, float to, float seconds,
                          engine::Ease ease = engine::Ease::OutQuad, Done done = {});
    engine::TweenId fade(QQuickItem* item, float alpha, float seconds,
                         engine::Ease ease = engine::Ease::OutQuad, Done done = {});
    // Tweens a colour property of the item, such as "color".
    engine::TweenId colour(QQuickItem* item, const char* property, QColor to, float seconds,
                           engine::Ease ease = engine::Ease::OutQuad, Done done = {});
    // Swings the scale out by `by` and back to where it was.
    engine::TweenId punchScale(QQuickItem* item, float by, float seconds, int vibrato = 10,
                               float elasticity = 1.0F, Done done = {});
    // Swings the position out by `by` and back.
    engine::TweenId punchMove(QQuickItem* item, QPointF by, float seconds, int vibrato = 10,
                              float elasticity = 1.0F, Done done = {});

    void delayNext(float seconds) { delay_ = seconds; }

    // Stops every running tween of `item`, whoever started it, without their
    // endings: what shows an item calls this first, so that a hide still on
    // its way cannot hide it again.
    void stop(QQuickItem* item) { tweener_.cancelTarget(item); }

  private:
    engine::TweenId run(QQuickItem* item, engine::TweenSpec spec, Done done);

    engine::Tweener& tweener_;
    const engine::Lifetime& owner_;
    float delay_ = 0.0F;
};

}  // namespace velmora::qt

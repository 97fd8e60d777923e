/*
 * Turns each request into a tween spec whose closures read and write a property of a scene item,
 * then starts it on the shared tweener. Every method takes the same path: basic() sets time and
 * ease, the closures are bound, and run() adds target, delay and ending. Values travel as one, two
 * or four floats, and target, capture and apply must agree on their order.
 */
#include "platform/qt/item_tweens.h"

#include <QPointer>
#include <QVariant>

namespace velmora::qt {

using engine::TweenSpec;
using engine::TweenValue;

namespace {
// Qt works in qreal, usually double; the explicit cast avoids a narrowing conversion inside the
// brace lists.
float f(qreal v) {
    return static_cast<float>(v);
}

TweenSpec basic(float seconds, engine::Ease ease) {
    TweenSpec spec;
    spec.duration = seconds;
    spec.ease = ease;
    return spec;
}

using Getter = qreal (QQuickItem::*)() const;
using Setter = void (QQuickItem::*)(qreal);

// Reads one number of the item when the tween begins and writes it while the
// item exists.
void bindScalar(TweenSpec& spec, QQuickItem* item, Getter get, Setter set) {
    // Becomes null when the item is deleted. Both closures hold a copy, so a tween that outlives
    // its item captures a default value and writes nothing.
    QPointer<QQuickItem> guard(item);
    spec.capture = [guard, get] { return guard ? TweenValue{f(((*guard).*get)())} : TweenValue{}; };
    spec.apply = [guard, set](const TweenValue& v) {
        if (guard) ((*guard).*set)(v[0]);
    };
}

// Both coordinates share one tween and are set in one call, so the item does not move on x and y
// separately.
void bindPosition(TweenSpec& spec, QQuickItem* item) {
    QPointer<QQuickItem> guard(item);
    spec.capture = [guard] {
        return guard ? TweenValue{f(guard->x()), f(guard->y())} : TweenValue{};
    };
    spec.apply = [guard](const TweenValue& v) {
        if (guard) guard->setPosition(QPointF(v[0], v[1]));
    };
}
}  // namespace

engine::TweenId ItemTweens::run(QQuickItem* item, TweenSpec spec, Done done) {
    // The item doubles as the key by which stop() finds its tweens, so every tween has to pass
    // through here.
    spec.target = item;
    // The delay is used up by one tween: after delayNext(0.5), a move waits half a second and a
    // fade started next does not wait.
    spec.delay = delay_;
    delay_ = 0.0F;
    spec.onComplete = std::move(done);
    return tweener_.start(owner_, std::move(spec));
}

engine::TweenId ItemTweens::move(QQuickItem* item, QPointF to, float seconds, engine::Ease ease,
                                 Done done) {
    auto spec = basic(seconds, ease);
    spec.to = {f(to.x()), f(to.y())};
    bindPosition(spec, item);
    return run(item, std::move(spec), std::move(done));
}

engine::TweenId ItemTweens::rotate(QQuickItem* item, float degrees, float seconds,
                                   engine::Ease ease, Done done) {
    auto spec = basic(seconds, ease);
    spec.to = {degrees};
    bindScalar(spec, item, &QQuickItem::rotation, &QQuickItem::setRotation);
    return run(item, std::move(spec), std::move(done));
}

engine::TweenId ItemTweens::scale(QQuickItem* item, float to, float seconds, engine::Ease ease,
                                  Done done) {
    auto spec = basic(seconds, ease);
    spec.to = {to};
    bindScalar(spec, item, &QQuickItem::scale, &QQuickItem::setScale);
    return run(item, std::move(spec), std::move(done));
}

engine::TweenId ItemTweens::fade(QQuickItem* item, float alpha, float seconds, engine::Ease ease,
                                 Done done) {
    auto spec = basic(seconds, ease);
    spec.to = {alpha};
    bindScalar(spec, item, &QQuickItem::opacity, &QQuickItem::setOpacity);
    return run(item, std::move(spec), std::move(done));
}

// `property` is kept as a bare pointer and read on each step, so the string must outlive the
// tween; a literal does.
engine::TweenId ItemTweens::colour(QQuickItem* item, const char* property, QColor to, float seconds,
                                   engine::Ease ease, Done done) {
    QPointer<QQuickItem> guard(item);
    auto spec = basic(seconds, ease);
    // Red, green, blue, alpha: the capture and apply closures below rely on this order.
    spec.to = {f(to.redF()), f(to.greenF()), f(to.blueF()), f(to.alphaF())};
    spec.capture = [guard, property] {
        if (!guard) return TweenValue{};
        const auto c = guard->property(property).value<QColor>();
        return TweenValue{f(c.redF()), f(c.greenF()), f(c.blueF()), f(c.alphaF())};
    };
    // Written by name through Qt's property system, so it works for item types that this code does
    // not know.
    spec.apply = [guard, property](const TweenValue& v) {
        if (guard) guard->setProperty(property, QColor::fromRgbF(v[0], v[1], v[2], v[3]));
    };
    return run(item, std::move(spec), std::move(done));
}

// For a punch, `to` holds the distance to swing, not a final value: 0.2 means 0.2 away from the
// captured scale, not a scale of 0.2.
engine::TweenId ItemTweens::punchScale(QQuickItem* item, float by, float seconds, int vibrato,
                                       float elasticity, Done done) {
    auto spec = basic(seconds, engine::Ease::Linear);
    spec.punch = true;
    spec.vibrato = vibrato;
    spec.elasticity = elasticity;
    spec.to = {by};
    bindScalar(spec, item, &QQuickItem::scale, &QQuickItem::setScale);
    return run(item, std::move(spec), std::move(done));
}

engine::TweenId ItemTweens::punchMove(QQuickItem* item, QPointF by, float seconds, int vibrato,
                                      float elasticity, Done done) {
    // As in punchScale(), the ease is fixed to linear; vibrato and elasticity are the caller's
    // means of shaping the swing.
    auto spec = basic(seconds, engine::Ease::Linear);
    spec.punch = true;
    spec.vibrato = vibrato;
    spec.elasticity = elasticity;
    // An offset from the captured position: (10, 0) swings along x only, wherever the item stands.
    spec.to = {f(by.x()), f(by.y())};
    bindPosition(spec, item);
    return run(item, std::move(spec), std::move(done));
}

}  // namespace velmora::qt

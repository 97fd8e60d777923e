/*
 * Carries a QML behaviour from its building to its start and through its changes between active
 * and inactive. On completion it enlists with its SceneHost; from then on refreshActive compares
 * the present state with the last one seen, so that each change is told once. The start itself is
 * left to the host, which calls runStart in its own pass.
 */
#include "platform/qt/scene_behaviour.h"

#include "platform/qt/scene_host.h"

namespace velmora::qt {

SceneBehaviour::SceneBehaviour(QObject* parent) : QObject(parent) {}

SceneBehaviour::~SceneBehaviour() {
    // The host keeps plain pointers to those waiting to start, so one that dies before its start
    // must be taken out.
    if (host_ != nullptr) host_->forget(this);
}

void SceneBehaviour::componentComplete() {
    complete_ = true;
    item_ = qobject_cast<QQuickItem*>(parent());
    host_ = SceneHost::of(this);
    if (item_) connect(item_, &QQuickItem::visibleChanged, this, &SceneBehaviour::refreshActive);
    created();
    // Enlisting comes before refreshActive, because markReady passes over a behaviour that is not
    // in the waiting list: one shown from the outset would otherwise miss its start.
    if (host_ != nullptr) host_->enlist(this);
    refreshActive();
}

bool SceneBehaviour::isActiveAndEnabled() const {
    // A behaviour outside any item (a service of the scene) counts as shown.
    return complete_ && enabled_ && (item_.isNull() || item_->isVisible());
}

void SceneBehaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    emit enabledChanged();
    refreshActive();
}

void SceneBehaviour::refreshActive() {
    const bool active = isActiveAndEnabled();
    if (active == wasActive_) return;
    // Stored before the signal and the hooks, so that a hook which hides the item again comes back
    // in here and is seen as a new change.
    wasActive_ = active;
    // This only queues the start; enabled() runs below in this same call and so comes before
    // started() the first time.
    if (active && !started_ && host_ != nullptr) host_->markReady(this);
    emit activeChanged();
    if (active) {
        enabled();
    } else {
        disabled();
    }
}

void SceneBehaviour::runStart() {
    if (started_) return;
    started_ = true;
    started();
}

engine::TaskId SceneBehaviour::after(float seconds, std::function<void()> action) {
    // Without a host there is no scheduler to ask, so the action is dropped and the id is 0.
    if (host_ == nullptr) return 0;
    return host_->engine().tasks().after(lifetime_, seconds, std::move(action));
}

engine::TaskId SceneBehaviour::startTask(engine::Task task) {
    if (host_ == nullptr) return 0;
    return host_->engine().tasks().start(lifetime_, std::move(task));
}

}  // namespace velmora::qt

#include "platform/qt/scene_host.h"

#include <QQmlEngine>

#include "platform/qt/scene_behaviour.h"

namespace velmora::qt {

namespace {
constexpr const char* kHostProperty = "velmoraSceneHost";
}

SceneHost::SceneHost(engine::Engine& engine, QQmlEngine& qml) : engine_(engine), qml_(&qml) {
    qml.setProperty(kHostProperty, QVariant::fromValue(static_cast<QObject*>(this)));
}

SceneHost::~SceneHost() {
    if (qml_) qml_->setProperty(kHostProperty, QVariant());
}

SceneHost* SceneHost::of(const QObject* object) {
    const QQmlEngine* qml = qmlEngine(object);
    if (qml == nullptr) return nullptr;
    return qobject_cast<SceneHost*>(qml->property(kHostProperty).value<QObject*>());
}

void SceneHost::enlist(SceneBehaviour* behaviour) {
    behaviour->order_ = nextOrder_++;
    pending_.emplace(behaviour->order_, behaviour);
}

void SceneHost::forget(SceneBehaviour* behaviour) {
    const auto found = pending_.find(behaviour->order_);
    if (found == pending_.end() || found->second != behaviour) return;
    pending_.erase(found);
    ready_.erase(behaviour->order_);
}

void SceneHost::markReady(SceneBehaviour* behaviour) {
    const auto found = pending_.find(behaviour->order_);
    if (found != pending_.end() && found->second == behaviour) ready_.insert(behaviour->order_);
}

void SceneHost::startPending() {
    // Behaviours created by a start step wait for the next frame, as in any
    // frame: only those that were waiting when the pass began are looked at,
    // in their order, so one that a start shows later in the list still
    // starts in this pass, and one earlier in it in the next.
    const std::uint64_t end = nextOrder_;
    std::uint64_t next = 0;
    while (true) {
        const auto ready = ready_.lower_bound(next);
        if (ready == ready_.end() || *ready >= end) break;
        next = *ready + 1;
        const auto found = pending_.find(*ready);
        ready_.erase(ready);
        if (found == pending_.end()) continue;
        SceneBehaviour* behaviour = found->second;
        // Shown and hidden again since: it waits until it is shown once more.
        if (!behaviour->isActiveAndEnabled()) continue;
        pending_.erase(found);
        behaviour->runStart();
    }
}

}  // namespace velmora::qt

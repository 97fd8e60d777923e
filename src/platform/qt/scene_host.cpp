#include "platform/qt/scene_host.h"

#include <QQmlEngine>
#include <algorithm>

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
    pending_.emplace_back(behaviour);
}

void SceneHost::forget(SceneBehaviour* behaviour) {
    // While the starts run, the list keeps its places: the entry only empties.
    if (starting_) {
        for (auto& waiting : pending_) {
            if (waiting == behaviour) waiting = nullptr;
        }
        emptied_ = true;
        return;
    }
    std::erase_if(pending_, [behaviour](const auto& p) { return p == behaviour; });
}

void SceneHost::startPending() {
    // Behaviours created by a start step wait for the next frame, as in any
    // frame: only those that were waiting when the pass began are looked at.
    // Most wait for many frames, so the list is read in place, not copied.
    const std::size_t count = pending_.size();
    emptied_ = false;
    starting_ = true;
    for (std::size_t i = 0; i < count; ++i) {
        SceneBehaviour* behaviour = pending_[i];
        if (behaviour == nullptr || !behaviour->isActiveAndEnabled()) continue;
        pending_[i] = nullptr;
        emptied_ = true;
        behaviour->runStart();
    }
    starting_ = false;
    if (emptied_) std::erase_if(pending_, [](const auto& p) { return p.isNull(); });
}

}  // namespace velmora::qt

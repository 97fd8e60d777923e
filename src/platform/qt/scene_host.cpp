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
    std::erase_if(pending_, [behaviour](const auto& p) { return p == behaviour; });
}

void SceneHost::startPending() {
    // Behaviours created by a start step wait for the next frame, as in any
    // frame: the list is taken whole before the first start runs.
    auto waiting = std::move(pending_);
    pending_.clear();
    for (auto& behaviour : waiting) {
        if (!behaviour) continue;
        if (!behaviour->isActiveAndEnabled()) {
            pending_.push_back(behaviour);
            continue;
        }
        behaviour->runStart();
    }
}

}  // namespace velmora::qt

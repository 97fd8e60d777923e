#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

#include "platform/engine/engine.h"

class QQmlEngine;

namespace velmora::qt {

class SceneBehaviour;

// The bridge between one phone's engine and its scene. Behaviours declared in
// QML find it through their QML engine, register here, and are started at the
// beginning of the first frame in which they are active, before any game work.
class SceneHost : public QObject {
    Q_OBJECT
  public:
    SceneHost(engine::Engine& engine, QQmlEngine& qml);
    ~SceneHost() override;

    // The host of the phone whose scene `object` belongs to; null outside a scene.
    static SceneHost* of(const QObject* object);

    engine::Engine& engine() { return engine_; }

    void enlist(SceneBehaviour* behaviour);
    void forget(SceneBehaviour* behaviour);
    // Starts every behaviour that is active and not started yet; run at the
    // start of each frame.
    void startPending();
    std::size_t waitingToStart() const { return pending_.size(); }

  private:
    engine::Engine& engine_;
    QPointer<QQmlEngine> qml_;
    std::vector<QPointer<SceneBehaviour>> pending_;
};

}  // namespace velmora::qt

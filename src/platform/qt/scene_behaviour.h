#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <cstdint>
#include <functional>

#include "platform/engine/lifetime.h"
#include "platform/engine/scheduler.h"
#include "platform/qt/scene_host.h"

namespace velmora::qt {

// A behaviour on a scene object: the base of every view. Declared inside an
// item in QML, it belongs to that item and is active while the item is shown.
// Its steps, each at most once per change:
//   created()   when the scene has built it,
//   started()   at the start of the first frame in which it is active,
//   enabled()   and disabled() whenever it becomes active or stops being so.
// Its timed tasks and tweens end with it.
class SceneBehaviour : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(Behaviour)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool active READ isActiveAndEnabled NOTIFY activeChanged)

  public:
    explicit SceneBehaviour(QObject* parent = nullptr);
    ~SceneBehaviour() override;

    QQuickItem* item() const { return item_; }
    SceneHost* host() const { return host_.data(); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool hasStarted() const { return started_; }

    // Timed tasks and delays owned by this behaviour.
    engine::TaskId after(float seconds, std::function<void()> action);
    engine::TaskId startTask(engine::Task task);
    const engine::Lifetime& lifetime() const { return lifetime_; }

    void classBegin() override {}
    void componentComplete() override;
    void runStart();

  signals:
    void enabledChanged();
    void activeChanged();

  protected:
    virtual void created() {}
    virtual void started() {}
    virtual void enabled() {}
    virtual void disabled() {}

  private:
    friend class SceneHost;
    void refreshActive();

    QPointer<QQuickItem> item_;
    // The host may go before a behaviour whose item is deleted later.
    QPointer<SceneHost> host_;
    engine::Lifetime lifetime_;
    bool enabled_ = true;
    bool wasActive_ = false;
    bool started_ = false;
    bool complete_ = false;
    std::uint64_t order_ = 0;  // the host's place for it among those waiting to start
};

}  // namespace velmora::qt

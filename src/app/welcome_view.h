#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>

#include "platform/qt/scene_behaviour.h"

namespace velmora::app {

// The first screen until the menus arrive: the title fades in, and the tap
// button counts taps in the label beside it.
class WelcomeView : public velmora::qt::SceneBehaviour {  // spelled in full for the QML tools
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* title MEMBER title_ REQUIRED)
    Q_PROPERTY(QQuickItem* counter MEMBER counter_ REQUIRED)
    Q_PROPERTY(QQuickItem* button MEMBER button_ REQUIRED)

  public:
    using SceneBehaviour::SceneBehaviour;
    Q_INVOKABLE void tap();

  protected:
    void started() override;

  private:
    QQuickItem* title_ = nullptr;
    QQuickItem* counter_ = nullptr;
    QQuickItem* button_ = nullptr;
    int taps_ = 0;
};

}  // namespace velmora::app

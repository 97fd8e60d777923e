#pragma once

#include <QMetaObject>
#include <QObject>

#include "backend/backend_screens.h"
#include "model/contexts.h"
#include "platform/qt/item_tweens.h"
#include "platform/qt/scene_behaviour.h"
#include "platform/qt/scene_host.h"

namespace velmora::backend {

// The base of the backend's views: a scene behaviour that reaches the phone's
// world and engine through its scene, and the screens the systems call.
class BackendView : public velmora::qt::SceneBehaviour {
    Q_OBJECT
  public:
    using SceneBehaviour::SceneBehaviour;

  protected:
    model::Contexts& contexts() const { return *host()->find<model::Contexts>(); }
    BackendScreens* screens() const { return host()->find<BackendScreens>(); }
    engine::Engine& engine() const { return host()->engine(); }
    qt::ItemTweens tweens() const { return qt::ItemTweens(host()->engine().tweens(), lifetime()); }
    bool hasWorld() const {
        return host() != nullptr && host()->find<model::Contexts>() != nullptr;
    }

    // Panels are the shell's popup behaviours, reached by their operations.
    static void openPanel(QObject* panel) {
        if (panel != nullptr) QMetaObject::invokeMethod(panel, "OpenPanel");
    }
    static void closePanel(QObject* panel) {
        if (panel != nullptr) QMetaObject::invokeMethod(panel, "ClosePanel");
    }
};

}  // namespace velmora::backend

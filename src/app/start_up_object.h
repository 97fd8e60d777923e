#pragma once

#include <QtQml/qqmlregistration.h>

#include "model/game_manager.h"
#include "platform/qt/scene_behaviour.h"
#include "platform/qt/scene_host.h"

namespace velmora::app {

// The start-up object of the main scene. When the scene has made it, the
// phone gathers the services on it and starts the feature tree, before any
// other behaviour of the scene starts.
class StartUpObject : public velmora::qt::SceneBehaviour {
    Q_OBJECT
    QML_ELEMENT

  public:
    using SceneBehaviour::SceneBehaviour;

    // The test-win button of test builds: the local seat wins the cards one by one.
    Q_INVOKABLE void TestWinGame() {
        if (auto* manager = host() != nullptr ? host()->find<model::GameManager>() : nullptr)
            manager->TestWinGame();
    }
    // The settings' contact button: the contact form in the browser.
    Q_INVOKABLE void OpenContactUs() {
        if (auto* manager = host() != nullptr ? host()->find<model::GameManager>() : nullptr)
            manager->OpenContactUs();
    }

  protected:
    void created() override {
        if (host() != nullptr) host()->announceStartUp(this);
    }
};

}  // namespace velmora::app

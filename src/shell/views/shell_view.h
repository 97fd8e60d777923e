#pragma once

#include "model/contexts.h"
#include "model/game_manager.h"
#include "platform/qt/item_tweens.h"
#include "platform/qt/scene_behaviour.h"
#include "platform/qt/scene_host.h"

namespace velmora::shell {

// The base of the shell's views: a scene behaviour that reaches the phone's
// world, start-up object and engine through its scene.
class ShellView : public velmora::qt::SceneBehaviour {
    Q_OBJECT
  public:
    using SceneBehaviour::SceneBehaviour;

  protected:
    model::Contexts& contexts() const { return *host()->find<model::Contexts>(); }
    model::GameManager* gameManager() const { return host()->find<model::GameManager>(); }
    engine::Engine& engine() const { return host()->engine(); }
    qt::ItemTweens tweens() const { return qt::ItemTweens(host()->engine().tweens(), lifetime()); }
    bool hasWorld() const {
        return host() != nullptr && host()->find<model::Contexts>() != nullptr;
    }
};

}  // namespace velmora::shell

#pragma once

#include "core_state/core_components.h"
#include "model/contexts.h"
#include "model/game_components.h"
#include "model/game_manager.h"
#include "model/meta_components.h"
#include "model/services/sound_service.h"
#include "model/services/view_service.h"
#include "platform/qt/item_tweens.h"
#include "platform/qt/scene_behaviour.h"
#include "platform/qt/scene_host.h"

namespace velmora::rules {

// The base of the table's views: a scene behaviour that reaches the phone's
// world, start-up object and engine through its scene.
class TableView : public velmora::qt::SceneBehaviour {
    Q_OBJECT
  public:
    using SceneBehaviour::SceneBehaviour;

  protected:
    model::Contexts& contexts() const { return *host()->find<model::Contexts>(); }
    model::GameManager* gameManager() const { return host()->find<model::GameManager>(); }
    engine::Engine& engine() const { return host()->engine(); }
    qt::ItemTweens tweens() const { return qt::ItemTweens(host()->engine().tweens(), lifetime()); }
    model::IMorrowViewService* viewService() const {
        auto& meta = contexts().meta;
        return meta.hasMorrowViewService() ? meta.morrowViewService().instance : nullptr;
    }
    void playSound(model::SoundClip clip) const {
        if (contexts().meta.hasSoundService())
            contexts().meta.soundService().Service->PlaySound(clip);
    }
    // Asks to be told CreateListener at start and after every reset of the table.
    void registerSceneListener(model::ISceneListener& listener) const {
        if (auto* view = viewService()) view->SceneListenersList().push_back(&listener);
    }
    int self() const { return contexts().core.hasSelf() ? contexts().core.self().playerID : 0; }
};

}  // namespace velmora::rules

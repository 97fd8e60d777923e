#pragma once

#include "core_state/core_entity.h"
#include "model/scene_listener.h"
#include "shell/views/shell_view.h"

namespace velmora::shell {

// The base of the views that follow the Game context. It registers with the
// view service when it starts, and the service calls CreateListener at start and
// after every reset of the Game context, which destroys the listener entities.
// A subclass that has its own start step calls this one's first.
class SceneListener : public velmora::shell::ShellView, public model::ISceneListener {
    Q_OBJECT
  public:
    using ShellView::ShellView;

  protected:
    void started() override;

    // The shared Core listener entity the first time this view asks, null after:
    // the Core context is never reset, so listeners hung on it in CreateListener
    // would otherwise be added once more after every reset.
    core_state::CoreEntity* sharedCoreOnce();

  private:
    bool sharedCoreTaken_ = false;
};

}  // namespace velmora::shell

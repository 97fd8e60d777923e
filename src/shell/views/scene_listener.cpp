/*
 * Enters the view in the view service's listener list, if that service exists, and hands out the
 * shared Core entity once.
 */
#include "shell/views/scene_listener.h"

#include "core_state/core_context.h"
#include "model/meta_components.h"
#include "model/services/view_service.h"

namespace velmora::shell {

void SceneListener::started() {
    if (contexts().meta.hasMorrowViewService()) {
        contexts().meta.morrowViewService().instance->SceneListenersList().push_back(this);
    }
}

core_state::CoreEntity* SceneListener::sharedCoreOnce() {
    if (sharedCoreTaken_) return nullptr;
    core_state::CoreEntity* shared = contexts().core.coreAllListenerEntity();
    // Marked as taken only when an entity was found, so a view that asked too early can ask again.
    sharedCoreTaken_ = shared != nullptr;
    return shared;
}

}  // namespace velmora::shell

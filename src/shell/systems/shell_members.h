#pragma once

#include "model/all_feature.h"
#include "shell/systems/shell_hooks.h"

namespace velmora::shell {

// Puts the shell's features into their places of the feature tree: the store,
// service registration and emit bridge, the shared listener entity, scene
// listeners, sound, language and toasts.
model::AllFeature::Builders& addShellMembers(model::AllFeature::Builders& builders,
                                             ShellHooks hooks = {});

}  // namespace velmora::shell

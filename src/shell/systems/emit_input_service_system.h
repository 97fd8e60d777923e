#pragma once

#include "platform/ecs/systems.h"
#include "shell/systems/shell_hooks.h"

namespace velmora::model {
class Contexts;
}

namespace velmora::shell {

// The input emitter: at initialize it subscribes one handler to each of 26
// actions of the input service, and each handler turns its tap into a
// component change. Handlers run when the action is raised, between frames.
ecs::SystemPtr EmitInputServiceSystem(model::Contexts& contexts, const ShellHooks& hooks);

}  // namespace velmora::shell

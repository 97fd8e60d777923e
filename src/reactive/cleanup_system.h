#pragma once

#include <string>

#include "platform/ecs/context.h"
#include "platform/ecs/matcher.h"
#include "platform/ecs/systems.h"

namespace velmora::reactive {

// At the end of every frame, destroys every entity that matches.
ecs::SystemPtr destroyCleanupSystem(std::string name, ecs::ContextBase& context,
                                    const ecs::Matcher& component);

// At the end of every frame, removes the component at `index` from every entity
// that matches and keeps the entity.
ecs::SystemPtr removeCleanupSystem(std::string name, ecs::ContextBase& context,
                                   const ecs::Matcher& component, int index);

}  // namespace velmora::reactive

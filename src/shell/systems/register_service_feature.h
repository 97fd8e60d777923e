#pragma once

#include "platform/ecs/systems.h"

namespace velmora::model {
class Contexts;
struct Service;
}  // namespace velmora::model

namespace velmora::shell {

// Puts the twelve services into the Meta context, one entity each, where every
// system and view reaches them for the whole run.
ecs::SystemPtr RegisterServiceFeature(model::Contexts& contexts, model::Service& service);

}  // namespace velmora::shell

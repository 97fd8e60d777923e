#pragma once

#include "online/online_features.h"
#include "platform/ecs/systems.h"

namespace velmora::online {

// Takes the peer's waiting moves in the order they came, each held to the
// rules this phone holds its own player to, as far as this phone's table can
// take them in this pass.
ecs::SystemPtr ApplyPeerMovesSystem(model::Contexts& contexts, const PlayRef& play);

}  // namespace velmora::online

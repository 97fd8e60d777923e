/*
 * Declares the factory functions for the features of online play. Each returns its feature as a
 * unique_ptr, so the caller owns it, and receives the shared online flow by reference to a
 * shared_ptr. They keep one common signature because addOnlineMembers passes them all through a
 * single function pointer type; a factory with other parameters would not compile there.
 */
#pragma once

#include <memory>

#include "model/all_feature.h"
#include "model/contexts.h"
#include "platform/ecs/systems.h"

namespace velmora::online {

// The name alone is enough, since a shared_ptr to an incomplete type can be declared and passed
// on; this header needs no include of online_play.h.
class OnlinePlay;

// The coin balance below which no random search starts.
inline constexpr int kLowestCreditToSearch = 10;

using PlayRef = std::shared_ptr<OnlinePlay>;

std::unique_ptr<ecs::Feature> PhotonMultiPlayerFeature(model::Contexts& contexts,
                                                       const PlayRef& play);
std::unique_ptr<ecs::Feature> PhotonDisconnectFeature(model::Contexts& contexts,
                                                      const PlayRef& play);
std::unique_ptr<ecs::Feature> RematchFeature(model::Contexts& contexts, const PlayRef& play);
std::unique_ptr<ecs::Feature> PhotonMatchMakingFeature(model::Contexts& contexts,
                                                       const PlayRef& play);
std::unique_ptr<ecs::Feature> PlayWithFriendFeature(model::Contexts& contexts, const PlayRef& play);
std::unique_ptr<ecs::Feature> BluetoothFeature(model::Contexts& contexts, const PlayRef& play);
std::unique_ptr<ecs::Feature> ChatFeature(model::Contexts& contexts, const PlayRef& play);
std::unique_ptr<ecs::Feature> TransferToMirrorFeature(model::Contexts& contexts,
                                                      const PlayRef& play);
std::unique_ptr<ecs::Feature> PhotonSelfHostedServerMiniFeature(model::Contexts& contexts,
                                                                const PlayRef& play);

}  // namespace velmora::online

#pragma once

#include <memory>

#include "backend/systems/backend_state.h"
#include "platform/ecs/systems.h"

namespace velmora::backend {

// The members of the feature tree that the backend fills.
std::unique_ptr<ecs::Feature> PlayfabFeature(model::Contexts& contexts, const SharedState& state);
std::unique_ptr<ecs::Feature> WinsLeaderboardFeature(model::Contexts& contexts,
                                                     const SharedState& state);
std::unique_ptr<ecs::Feature> PlayfabLeaderboardFeature(model::Contexts& contexts,
                                                        const SharedState& state);
std::unique_ptr<ecs::Feature> EmailFeature(model::Contexts& contexts, const SharedState& state);
ecs::SystemPtr SendInstagramAndTelegramAndStateToPlayfabSystem(model::Contexts& contexts,
                                                               const SharedState& state);

// The first member of the table's reset: the win for an opponent who left.
ecs::SystemPtr IncreaseMyWinsWithParticipantLeftSystem(model::Contexts& contexts,
                                                       const SharedState& state);

// The leaderboard panel's request for one board.
void requestLeaderboard(model::Contexts& contexts, const std::string& statisticName);

}  // namespace velmora::backend

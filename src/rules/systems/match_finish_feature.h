#pragma once

#include <memory>

#include "model/contexts.h"
#include "platform/ecs/systems.h"
#include "rules/logic/scoring.h"
#include "rules/rules_env.h"

namespace velmora::rules {

// The running tallies, the leftovers at the end, the pause after the last card,
// the score and the winner; the main-menu control.
std::unique_ptr<ecs::Feature> MatchFinishFeature(model::Contexts& contexts,
                                                 const std::shared_ptr<RulesEnv>& env);

inline constexpr float kResultPauseSeconds = 3.0F;

// The tallies as the Game context holds them now.
Tallies talliesOf(model::Contexts& contexts);

}  // namespace velmora::rules

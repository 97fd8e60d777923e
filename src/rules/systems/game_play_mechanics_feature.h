#pragma once

#include <memory>

#include "model/contexts.h"
#include "platform/ecs/systems.h"
#include "rules/rules_env.h"

namespace velmora::rules {

// Playing a card, captures, the jack's sweep, clearing at a change of turn, the
// later deals and the passes.
std::unique_ptr<ecs::Feature> GamePlayMechanicsFeature(model::Contexts& contexts,
                                                       const std::shared_ptr<RulesEnv>& env);

inline constexpr float kJackPauseSeconds = 0.7F;
inline constexpr float kAutomaticPassSeconds = 1.0F;

}  // namespace velmora::rules

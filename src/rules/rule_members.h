#pragma once

#include "model/all_feature.h"
#include "rules/rules_env.h"

namespace velmora::rules {

// Puts the match rules into their places of the feature tree: the board, play,
// sweep and match-end features, the offline start, the clocks, the quit control,
// auto-collect and the reset.
model::AllFeature::Builders& addRuleMembers(model::AllFeature::Builders& builders, RulesEnv env);

}  // namespace velmora::rules

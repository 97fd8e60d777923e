#pragma once

#include <memory>

#include "model/contexts.h"
#include "platform/ecs/systems.h"
#include "rules/rules_env.h"

namespace velmora::rules {

// Sweeps (a capture that empties the table while the stock can still deal) and
// the pass after a capture.
std::unique_ptr<ecs::Feature> SoorFeature(model::Contexts& contexts,
                                          const std::shared_ptr<RulesEnv>& env);

}  // namespace velmora::rules

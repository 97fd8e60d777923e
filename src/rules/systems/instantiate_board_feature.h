#pragma once

#include <memory>

#include "model/contexts.h"
#include "platform/ecs/systems.h"
#include "rules/rules_env.h"

namespace velmora::rules {

// Deck, first deal, first turn, hand positions and the stock count.
std::unique_ptr<ecs::Feature> InstantiateBoardFeature(model::Contexts& contexts,
                                                      const std::shared_ptr<RulesEnv>& env);

// Renumbers both hands for the card views, in creation order.
void numberHands(model::Contexts& contexts);

}  // namespace velmora::rules

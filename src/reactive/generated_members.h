#pragma once

#include "model/all_feature.h"

namespace velmora::reactive {

// Puts the generated groups into their places of the feature tree: the event
// systems of Core and Game, and the cleanup of Game, Core and Input.
model::AllFeature::Builders& addGeneratedMembers(model::AllFeature::Builders& builders);

}  // namespace velmora::reactive

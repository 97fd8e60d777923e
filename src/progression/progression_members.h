#pragma once

#include "model/all_feature.h"
#include "progression/progression_env.h"

namespace velmora::progression {

// Puts the progression features into their places in the feature tree: coins,
// the abandon counter, card backs, reminders, the New-Year loot, avatars,
// achievements, the name and the profile. The coins for an opponent who left
// stand first in the reset feature, ahead of the reset that `builders` holds
// or that the rules add later.
model::AllFeature::Builders& addProgressionMembers(model::AllFeature::Builders& builders,
                                                   ProgressionEnv env);

}  // namespace velmora::progression

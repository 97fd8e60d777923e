#pragma once

#include "backend/backend_env.h"
#include "model/all_feature.h"

namespace velmora::backend {

// Puts the backend into its places of the feature tree: the login and
// everything that follows it, the win count, the leaderboards, the e-mail and
// the social handles.
model::AllFeature::Builders& addBackendMembers(model::AllFeature::Builders& builders,
                                               BackendEnv env);

}  // namespace velmora::backend

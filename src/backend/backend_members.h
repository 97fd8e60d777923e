#pragma once

#include <functional>
#include <string>

#include "backend/backend_env.h"
#include "model/all_feature.h"

namespace velmora::backend {

// What other work asks of the backend, through the app: the pushes of the
// player's statistics and user data (each held until its pull has merged),
// and the display name. Each does nothing before the tree is built.
struct BackendPushes {
    std::function<void()> statistics;
    std::function<void()> userData;
    std::function<void(const std::string& name)> displayName;
};

// Puts the backend into its places of the feature tree: the login and
// everything that follows it, the win count, the leaderboards, the e-mail and
// the social handles.
BackendPushes addBackendMembers(model::AllFeature::Builders& builders, BackendEnv env);

}  // namespace velmora::backend

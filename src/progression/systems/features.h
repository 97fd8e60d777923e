#pragma once

#include <memory>

#include "model/contexts.h"
#include "platform/ecs/systems.h"
#include "progression/progression_env.h"

namespace velmora::progression {

using Env = std::shared_ptr<ProgressionEnv>;
using model::Contexts;

std::unique_ptr<ecs::Feature> CreditFeature(Contexts& contexts, const Env& env);
std::unique_ptr<ecs::Feature> FreeCoinFeature(Contexts& contexts, const Env& env);
// The coins and win for an opponent who left; it stands first in the reset feature.
ecs::SystemPtr IncreaseCreditWithOpponentLeftOnlineMatchtSystem(Contexts& contexts, const Env& env);
std::unique_ptr<ecs::Feature> AbandonFeature(Contexts& contexts, const Env& env);
std::unique_ptr<ecs::Feature> CardBackFeature(Contexts& contexts, const Env& env);
std::unique_ptr<ecs::Feature> NotificationFeature(Contexts& contexts, const Env& env);
std::unique_ptr<ecs::Feature> Nowruz99Feature(Contexts& contexts, const Env& env);
std::unique_ptr<ecs::Feature> AvatarFeature(Contexts& contexts, const Env& env);
std::unique_ptr<ecs::Feature> AchievementFeature(Contexts& contexts, const Env& env);
std::unique_ptr<ecs::Feature> PlayerNameFeature(Contexts& contexts, const Env& env);
std::unique_ptr<ecs::Feature> ProfileFeature(Contexts& contexts, const Env& env);

// The coin request that every change of the balance goes through.
void requestCoins(Contexts& contexts, int value);
// Appends an id to the owned avatars when it is not there, stores the list and
// says whether it changed.
bool grantAvatar(Contexts& contexts, int id);

}  // namespace velmora::progression

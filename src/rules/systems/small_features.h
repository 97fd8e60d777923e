#pragma once

#include <memory>
#include <string_view>

#include "model/contexts.h"
#include "platform/ecs/systems.h"
#include "rules/rules_env.h"
#include "shell/services/prefs_keys.h"

namespace velmora::rules {

// The clocks: the Core timer of auto-collect, then every Game timer.
std::unique_ptr<ecs::Feature> TimerFeature(model::Contexts& contexts,
                                           const std::shared_ptr<RulesEnv>& env);

// The quit control during a match.
std::unique_ptr<ecs::Feature> QuitCurrentGameFeature(model::Contexts& contexts,
                                                     const std::shared_ptr<RulesEnv>& env);

// The last feature of every frame: the reset of the table and the destruction of
// flagged Game entities.
std::unique_ptr<ecs::Feature> ResetFeature(model::Contexts& contexts,
                                           const std::shared_ptr<RulesEnv>& env);

// The menu's offline button: a match against the bot that starts at once.
std::unique_ptr<ecs::Feature> OfflineGameFeature(model::Contexts& contexts);

// Marks the one capture of the local player's card by itself, when the option is on.
std::unique_ptr<ecs::Feature> AutoCollectFeature(model::Contexts& contexts,
                                                 const std::shared_ptr<RulesEnv>& env);

inline constexpr float kAutoCollectLookSeconds = 0.4F;
inline constexpr std::string_view kAutoCollectKey = shell::PrefsKeys::GetAutoCollectKey();

}  // namespace velmora::rules

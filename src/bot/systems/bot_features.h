#pragma once

#include <memory>
#include <string_view>

#include "bot/bot_env.h"
#include "model/contexts.h"
#include "platform/ecs/systems.h"
#include "shell/services/prefs_keys.h"

namespace velmora::bot {

// The bot match's set-up, the bot's clocks and the normal brain.
std::unique_ptr<ecs::Feature> BotFeature(model::Contexts& contexts,
                                         const std::shared_ptr<BotEnv>& env);

// The smart brain: the club weight, the last deal, the capture options, the
// thirteen-rule ladder and the operate step.
std::unique_ptr<ecs::Feature> SmartBotFeature(model::Contexts& contexts,
                                              const std::shared_ptr<BotEnv>& env);

// The bot hands the turn back this long after a drop.
inline constexpr float kHandBackSeconds = 0.8F;
// A card the bot captures reaches its pile once its clock passes this.
inline constexpr float kCollectSeconds = 1.5F;
inline constexpr std::string_view kSmartBotKey = shell::PrefsKeys::GetSmartBotKey();

}  // namespace velmora::bot

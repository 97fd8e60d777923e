#pragma once

#include "bot/bot_env.h"
#include "model/all_feature.h"

namespace velmora::bot {

// Puts the bot's two features into their places of the feature tree.
model::AllFeature::Builders& addBotMembers(model::AllFeature::Builders& builders, BotEnv env);

}  // namespace velmora::bot

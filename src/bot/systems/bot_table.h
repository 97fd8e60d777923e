#pragma once

// Readings of the table for the bot: its hand, the table and the services.

#include <optional>
#include <string>
#include <vector>

#include "bot/logic/bot_cards.h"
#include "core_state/core_components.h"
#include "core_state/core_context.h"
#include "model/contexts.h"
#include "model/game_components.h"
#include "model/game_context.h"
#include "model/game_entity.h"
#include "model/game_matcher.h"
#include "model/meta_components.h"
#include "model/services/game_config_service.h"
#include "model/services/save_load_service.h"
#include "model/services/sound_service.h"

namespace velmora::bot {

using model::Contexts;
using model::GameEntity;
using model::GameMatcher;

inline constexpr int kBotSeat = 1;
inline constexpr int kPlayerSeat = 2;

inline BotOptionCard faceOf(GameEntity& card) {
    return {card.card().cardNumber, card.card().type};
}

// The bot's hand (seat 1, not on the table) in the group's order.
std::vector<GameEntity*> botHand(Contexts& contexts);
// The table cards in the group's order.
std::vector<GameEntity*> tableCards(Contexts& contexts);
std::vector<BotOptionCard> facesOf(const std::vector<GameEntity*>& cards);

inline model::IGameConfigService* configService(Contexts& contexts) {
    return contexts.meta.hasGameConfigService() ? contexts.meta.gameConfigService().Service
                                                : nullptr;
}
inline model::ISaveLoadService* saveLoadService(Contexts& contexts) {
    return contexts.meta.hasSaveLoadService() ? contexts.meta.saveLoadService().instance : nullptr;
}
inline model::ISoundService* soundService(Contexts& contexts) {
    return contexts.meta.hasSoundService() ? contexts.meta.soundService().Service : nullptr;
}

}  // namespace velmora::bot

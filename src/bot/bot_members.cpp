/*
 * Registers a builder for each of the two bot features, which creates its system when the builder
 * is called with the contexts.
 */
#include "bot/bot_members.h"

#include <memory>

#include "bot/systems/bot_features.h"

namespace velmora::bot {

model::AllFeature::Builders& addBotMembers(model::AllFeature::Builders& builders, BotEnv env) {
    using Member = model::AllFeature::Member;
    // Both builders hold this pointer, so the environment outlives this call and the two features
    // share one copy.
    auto shared = std::make_shared<BotEnv>(std::move(env));
    builders
        .set(Member::BotFeature,
             [shared](model::Contexts& contexts, model::Service&) -> ecs::SystemPtr {
                 return BotFeature(contexts, shared);
             })
        .set(Member::SmartBotFeature,
             [shared](model::Contexts& contexts, model::Service&) -> ecs::SystemPtr {
                 return SmartBotFeature(contexts, shared);
             });
    return builders;
}

}  // namespace velmora::bot

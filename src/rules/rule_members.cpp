/*
 * Registers a builder for each match-rule feature in the table of feature-tree members and hands
 * the same table back. The builders that need the environment share one instance of it, and no
 * feature is constructed until its builder is called with the contexts. The reset entry differs:
 * it wraps whatever builder it finds there, so that one must be registered before this call to be
 * kept.
 */
#include "rules/rule_members.h"

#include <memory>

#include "rules/systems/game_play_mechanics_feature.h"
#include "rules/systems/instantiate_board_feature.h"
#include "rules/systems/match_finish_feature.h"
#include "rules/systems/small_features.h"
#include "rules/systems/soor_feature.h"

namespace velmora::rules {

model::AllFeature::Builders& addRuleMembers(model::AllFeature::Builders& builders, RulesEnv env) {
    using Member = model::AllFeature::Member;
    // The lambdas below copy this pointer, so the environment outlives this call for as long as a
    // builder or a system made from it keeps a copy.
    auto shared = std::make_shared<RulesEnv>(std::move(env));
    auto with = [shared](std::unique_ptr<ecs::Feature> (*make)(model::Contexts&,
                                                               const std::shared_ptr<RulesEnv>&)) {
        return [shared, make](model::Contexts& contexts, model::Service&) -> ecs::SystemPtr {
            return make(contexts, shared);
        };
    };
    builders.set(Member::InstantiateBoardFeature, with(&InstantiateBoardFeature))
        .set(Member::GamePlayMechanicsFeature, with(&GamePlayMechanicsFeature))
        .set(Member::SoorFeature, with(&SoorFeature))
        .set(Member::MatchFinishFeature, with(&MatchFinishFeature))
        .set(Member::OfflineGameFeature,
             [](model::Contexts& contexts, model::Service&) -> ecs::SystemPtr {
                 return OfflineGameFeature(contexts);
             })
        .set(Member::TimerFeature, with(&TimerFeature))
        .set(Member::QuitCurrentGameFeature, with(&QuitCurrentGameFeature))
        .set(Member::AutoCollectFeature, with(&AutoCollectFeature));
    // What later work put into the reset feature before this call runs ahead of
    // the reset, whichever of the two is added first.
    model::AllFeature::Builder before = builders.get(Member::ResetFeature);
    builders.set(
        Member::ResetFeature,
        [shared, before](model::Contexts& contexts, model::Service& service) -> ecs::SystemPtr {
            // With nothing registered earlier, the reset feature goes in bare, without a wrapper.
            if (!before) return ResetFeature(contexts, shared);
            auto feature = std::make_unique<ecs::Feature>("ResetFeature");
            feature->add(before(contexts, service));
            feature->add(ResetFeature(contexts, shared));
            return feature;
        });
    return builders;
}

}  // namespace velmora::rules

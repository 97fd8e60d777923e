/*
 * Registers a builder for each progression feature and wraps the reset builder already present,
 * with one environment shared by them all. No feature is made here: a builder makes its own when
 * it is called, from the contexts it is given then.
 */
#include "progression/progression_members.h"

#include <memory>

#include "progression/systems/features.h"

namespace velmora::progression {

model::AllFeature::Builders& addProgressionMembers(model::AllFeature::Builders& builders,
                                                   ProgressionEnv env) {
    using Member = model::AllFeature::Member;
    // The builders share ownership of this object, so it lives as long as they do. The engine,
    // manager and achievements inside it are references and must outlive it.
    auto shared = std::make_shared<ProgressionEnv>(std::move(env));
    auto with = [shared](std::unique_ptr<ecs::Feature> (*make)(Contexts&, const Env&)) {
        return [shared, make](Contexts& contexts, model::Service&) -> ecs::SystemPtr {
            return make(contexts, shared);
        };
    };
    builders.set(Member::Nowruz99Feature, with(&Nowruz99Feature))
        .set(Member::AbandonFeature, with(&AbandonFeature))
        .set(Member::PlayerNameFeature, with(&PlayerNameFeature))
        .set(Member::FreeCoinFeature, with(&FreeCoinFeature))
        .set(Member::NotificationFeature, with(&NotificationFeature))
        .set(Member::AvatarFeature, with(&AvatarFeature))
        .set(Member::CardBackFeature, with(&CardBackFeature))
        .set(Member::CreditFeature, with(&CreditFeature))
        .set(Member::AchievementFeature, with(&AchievementFeature))
        .set(Member::ProfileFeature, with(&ProfileFeature));
    // Copied before the slot is overwritten below, or the earlier reset builder would be lost.
    model::AllFeature::Builder reset = builders.get(Member::ResetFeature);
    builders.set(
        Member::ResetFeature,
        [shared, reset](Contexts& contexts, model::Service& service) -> ecs::SystemPtr {
            auto feature = std::make_unique<ecs::Feature>("ResetFeature");
            feature->add(IncreaseCreditWithOpponentLeftOnlineMatchtSystem(contexts, shared));
            // With no earlier builder, the feature holds the coin system alone.
            if (reset) feature->add(reset(contexts, service));
            return feature;
        });
    return builders;
}

}  // namespace velmora::progression

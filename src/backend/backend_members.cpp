#include "backend/backend_members.h"

#include <memory>

#include "backend/systems/backend_features.h"

namespace velmora::backend {

BackendPushes addBackendMembers(model::AllFeature::Builders& builders, BackendEnv env) {
    using Member = model::AllFeature::Member;
    // One state per tree: the builders run when the start-up object starts.
    auto shared = std::make_shared<std::shared_ptr<BackendState>>();
    auto state = [shared, env = std::move(env)](model::Contexts& contexts) {
        if (!*shared || &(*shared)->contexts() != &contexts) {
            *shared = std::make_shared<BackendState>(contexts, env);
        }
        return *shared;
    };
    auto with = [state](auto make) {
        return [state, make](model::Contexts& contexts, model::Service&) -> ecs::SystemPtr {
            return make(contexts, state(contexts));
        };
    };
    builders.set(Member::WinsLeaderboardFeature, with(&WinsLeaderboardFeature))
        .set(Member::PlayfabFeature, with(&PlayfabFeature))
        .set(Member::EmailFeature, with(&EmailFeature))
        .set(Member::SendInstagramAndTelegramAndStateToPlayfabSystem,
             with(&SendInstagramAndTelegramAndStateToPlayfabSystem))
        .set(Member::PlayfabLeaderboardFeature, with(&PlayfabLeaderboardFeature));
    // The win for an opponent who left heads the reset, before whatever stands
    // there already (the coins for it, then the reset itself).
    model::AllFeature::Builder reset = builders.get(Member::ResetFeature);
    builders.set(
        Member::ResetFeature,
        [state, reset](model::Contexts& contexts, model::Service& service) -> ecs::SystemPtr {
            auto feature = std::make_unique<ecs::Feature>("ResetFeature");
            feature->add(IncreaseMyWinsWithParticipantLeftSystem(contexts, state(contexts)));
            if (reset) feature->add(reset(contexts, service));
            return feature;
        });

    const auto onState = [shared](auto action) {
        return [shared, action](auto&&... arguments) {
            if (*shared) action(**shared, arguments...);
        };
    };
    BackendPushes pushes;
    pushes.statistics = onState([](BackendState& backend) { backend.SetStatistics(); });
    pushes.userData = onState([](BackendState& backend) { backend.SetUserData(); });
    pushes.displayName = onState([](BackendState& backend, const std::string& name) {
        // The result and a failure alike are of no further use.
        if (backend.loggedIn())
            backend.send(Operation::UpdateUserTitleDisplayName, {{"DisplayName", name}}, {});
    });
    return pushes;
}

}  // namespace velmora::backend

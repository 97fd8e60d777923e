/*
 * Registers a builder for each online feature. A stored builder keeps the shared online flow and
 * the address of one factory; the feature itself is made only when the builder is called with its
 * contexts.
 */
#include "online/online_members.h"

#include "online/online_features.h"
#include "online/online_play.h"

namespace velmora::online {

model::AllFeature::Builders& addOnlineMembers(model::AllFeature::Builders& builders,
                                              const OnlineEnv& env) {
    using Member = model::AllFeature::Member;
    auto play = env.play;
    // Both lambdas capture play by value, so each builder holds its own share of the online flow
    // and works after env is gone. The Service argument is left unnamed because the factories take
    // none.
    auto with = [play](std::unique_ptr<ecs::Feature> (*make)(model::Contexts&, const PlayRef&)) {
        return [play, make](model::Contexts& contexts, model::Service&) -> ecs::SystemPtr {
            return make(contexts, play);
        };
    };
    builders.set(Member::TransferToMirrorFeature, with(&TransferToMirrorFeature))
        .set(Member::PhotonMultiPlayerFeature, with(&PhotonMultiPlayerFeature))
        .set(Member::BluetoothFeature, with(&BluetoothFeature))
        .set(Member::ChatFeature, with(&ChatFeature))
        .set(Member::RematchFeature, with(&RematchFeature))
        .set(Member::PhotonSelfHostedServerMiniFeature, with(&PhotonSelfHostedServerMiniFeature))
        .set(Member::PhotonMatchMakingFeature, with(&PhotonMatchMakingFeature))
        .set(Member::PhotonDisconnectFeature, with(&PhotonDisconnectFeature))
        .set(Member::PlayWithFriendFeature, with(&PlayWithFriendFeature));
    return builders;
}

}  // namespace velmora::online

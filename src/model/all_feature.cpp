/*
 * Fills the system tree in enum order, so one number serves as the Member value, the index in the
 * name table and the position among the children. Each place gets the system of its builder, the
 * built-in TestForCardBack, or an empty feature. No place is skipped, because member() finds a
 * child by its position alone.
 */
#include "model/all_feature.h"

#include <memory>

#include "model/contexts.h"
#include "model/game_matcher.h"
#include "platform/ecs/reactive_builder.h"

namespace velmora::model {
namespace {

// Must list the names in the order of Member. The size comes from kMemberCount, so a forgotten
// name still compiles and shifts the later ones, leaving the last empty.
constexpr std::array<std::string_view, AllFeature::kMemberCount> kNames = {
    "TestForCardBack",
    "CurrentMarketFeature",
    "TransferToMirrorFeature",
    "RegisterServiceFeature",
    "EmitServiceFeature",
    "BasicsFeature",
    "Nowruz99Feature",
    "InstantiateBoardFeature",
    "GamePlayMechanicsFeature",
    "SoorFeature",
    "MatchFinishFeature",
    "PhotonMultiPlayerFeature",
    "BluetoothFeature",
    "AbandonFeature",
    "PlayerNameFeature",
    "SceneListenerFeature",
    "SoundFeature",
    "AdFeature",
    "FreeCoinFeature",
    "BotFeature",
    "SmartBotFeature",
    "NotificationFeature",
    "ChatFeature",
    "AvatarFeature",
    "CardBackFeature",
    "WinsLeaderboardFeature",
    "OfflineGameFeature",
    "CreditFeature",
    "PlayfabFeature",
    "AchievementFeature",
    "ProfileFeature",
    "TimerFeature",
    "QuitCurrentGameFeature",
    "RematchFeature",
    "PhotonSelfHostedServerMiniFeature",
    "PhotonMatchMakingFeature",
    "CrossPromotionFeature",
    "PhotonDisconnectFeature",
    "EmailFeature",
    "PlayWithFriendFeature",
    "SendInstagramAndTelegramAndStateToPlayfabSystem",
    "PlayfabLeaderboardFeature",
    "LocalizedLanguageFeature",
    "AutoCollectFeature",
    "TarnwickGamesNewSelfPromotionFeature",
    "GlobalPopUpsFeature",
    "CoreEventSystems",
    "GameEventSystems",
    "GameCleanupSystems",
    "CoreCleanupSystems",
    "InputCleanupSystems",
    "ResetFeature",
};

}  // namespace

AllFeature::AllFeature(Contexts& contexts, Service& service, const Builders& builders)
    : ecs::Feature("AllFeature") {
    for (std::size_t position = 0; position < kMemberCount; ++position) {
        const auto which = static_cast<Member>(position);
        const Builder& builder = builders.get(which);
        // An unset std::function tests false; a builder that is set wins even for TestForCardBack.
        if (builder) {
            add(builder(contexts, service));
        } else if (which == Member::TestForCardBack) {
            add(TestForCardBack(contexts));
        } else {
            add(std::make_unique<ecs::Feature>(std::string(kNames[position])));
        }
    }
}

std::string_view AllFeature::memberName(Member member) {
    // There is no range check, so the argument must be one of the enumerators.
    return kNames[static_cast<std::size_t>(member)];
}

ecs::SystemPtr TestForCardBack(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::Turn).named("TestForCardBack").each([](GameEntity&) {
    });
}

}  // namespace velmora::model

#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>

#include "platform/ecs/systems.h"

namespace velmora::model {

class Contexts;
struct Service;

// The root of every system of the game. Its one decision is the order: the
// members run in exactly this order in each step (initialize once, then execute
// and cleanup every frame).
//
// Each member is built by the layer that owns it: the app hands in a builder per
// member (the generated event and cleanup groups come from reactive/, the game's
// features from theirs). The game builds every member; a test world that builds
// only some finds an empty feature of its name in place of each of the others.
class AllFeature : public ecs::Feature {
  public:
    enum class Member : std::size_t {
        TestForCardBack,
        CurrentMarketFeature,
        TransferToMirrorFeature,
        RegisterServiceFeature,
        EmitServiceFeature,
        BasicsFeature,
        Nowruz99Feature,
        InstantiateBoardFeature,
        GamePlayMechanicsFeature,
        SoorFeature,
        MatchFinishFeature,
        PhotonMultiPlayerFeature,
        BluetoothFeature,
        AbandonFeature,
        PlayerNameFeature,
        SceneListenerFeature,
        SoundFeature,
        AdFeature,
        FreeCoinFeature,
        BotFeature,
        SmartBotFeature,
        NotificationFeature,
        ChatFeature,
        AvatarFeature,
        CardBackFeature,
        WinsLeaderboardFeature,
        OfflineGameFeature,
        CreditFeature,
        PlayfabFeature,
        AchievementFeature,
        ProfileFeature,
        TimerFeature,
        QuitCurrentGameFeature,
        RematchFeature,
        PhotonSelfHostedServerMiniFeature,
        PhotonMatchMakingFeature,
        CrossPromotionFeature,
        PhotonDisconnectFeature,
        EmailFeature,
        PlayWithFriendFeature,
        SendInstagramAndTelegramAndStateToPlayfabSystem,
        PlayfabLeaderboardFeature,
        LocalizedLanguageFeature,
        AutoCollectFeature,
        TarnwickGamesNewSelfPromotionFeature,
        GlobalPopUpsFeature,
        CoreEventSystems,
        GameEventSystems,
        GameCleanupSystems,
        CoreCleanupSystems,
        InputCleanupSystems,
        ResetFeature,
    };
    static constexpr std::size_t kMemberCount = static_cast<std::size_t>(Member::ResetFeature) + 1;

    // Builds one member; only RegisterServiceFeature uses the service record.
    using Builder = std::function<ecs::SystemPtr(Contexts&, Service&)>;

    class Builders {
      public:
        Builders& set(Member member, Builder builder) {
            builders_[static_cast<std::size_t>(member)] = std::move(builder);
            return *this;
        }
        const Builder& get(Member member) const {
            return builders_[static_cast<std::size_t>(member)];
        }

      private:
        std::array<Builder, kMemberCount> builders_;
    };

    AllFeature(Contexts& contexts, Service& service, const Builders& builders = {});

    static std::string_view memberName(Member member);
    ecs::System& member(Member member) const { return at(static_cast<std::size_t>(member)); }
};

// A reactive system on Turn that does nothing: the first member of the tree.
ecs::SystemPtr TestForCardBack(Contexts& contexts);

}  // namespace velmora::model

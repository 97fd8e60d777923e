/*
 * Connects the input service's actions to the contexts: handlers are added during initialize, and
 * a raised action then runs its handler, which sets a flag, replaces a value, creates an entity or
 * calls a hook. The input service is read from Meta, so its registration has to have run by then.
 * Handlers hold references to the contexts and to this object's own copy of the hooks, so both
 * must stay alive for as long as actions can be raised.
 */
#include "shell/systems/emit_input_service_system.h"

#include <memory>

#include "core_state/core_components.h"
#include "model/contexts.h"
#include "model/game_components.h"
#include "model/game_matcher.h"
#include "model/meta_components.h"
#include "model/services/avatar_service.h"
#include "model/services/input_service.h"

namespace velmora::shell {

namespace {

using model::CardType;

class EmitInputService final : public ecs::InitializeSystem {
  public:
    EmitInputService(model::Contexts& contexts, ShellHooks hooks)
        : contexts_(contexts), hooks_(std::move(hooks)) {
        // The play handlers search the cards for the one tapped.
        contexts_.game.getGroup(model::GameMatcher::Card);
    }

    std::string_view name() const override { return "EmitInputServiceSystem"; }

    void initialize() override {
        // Fetched here and not in the constructor, because registration itself happens in an
        // initialize step.
        model::IInputService& input = *contexts_.meta.inputService().instance;
        model::Contexts& c = contexts_;
        // Refers to the member hooks_, not to a local copy, so the handlers that capture it stay
        // valid after initialize returns.
        const PlayHandlers& play = hooks_.play;
        auto& core = c.core;
        auto& game = c.game;

        // Calling an empty std::function throws std::bad_function_call, so the play hook is tested
        // before use.
        input.OnCardClickedAction() += [&c, &play](int number, CardType type) {
            if (play.onCardClicked) play.onCardClicked(c, number, type);
        };
        input.OnMidCardClickedForFishingAction() += [&c, &play](int number, CardType type) {
            if (play.onMidCardClickedForFishing) play.onMidCardClickedForFishing(c, number, type);
        };
        input.OnSelectedForFishingCardClickedAction() += [&c, &play](int number, CardType type) {
            if (play.onSelectedForFishingCardClicked) {
                play.onSelectedForFishingCardClicked(c, number, type);
            }
        };
        input.OnChangeTurnButtonClickedAction() += [&c, &play] {
            if (play.onChangeTurnButtonClicked) play.onChangeTurnButtonClicked(c);
        };
        input.OnNameInputFieldClickedAction() +=
            [&core](const std::string& name) { core.ReplacePlayerName(name); };
        input.OnMainMenuClickedAction() += [&game] { game.isMainMenuClicked(true); };
        input.OnCreateSceneListenerAction() += [&game] {
            // A flag already up gives no new addition when set to true, so it is lowered first;
            // the reaction to CreateSceneListener then runs again on a second request.
            game.isCreateSceneListener(false);
            game.isCreateSceneListener(true);
        };
        input.OnSoundButtonClickedAction() += [&core](bool isOn) { core.isSfxSoundEnable(isOn); };
        input.OnMusicButtonClickedAction() += [&core](bool isOn) { core.isMusicEnable(isOn); };
        input.OnChatMuteAction() += [&core](bool isOn) {
            if (isOn) {
                // Clearing first would deliver the removal after the addition
                // and leave the icon unmuted on a muted chat; an already muted
                // chat stays as it is.
                core.isMuteChat(true);
            } else {
                // Raising the flag first makes sure there is something to remove, so unmuting a
                // chat that was not muted still gives a removal; the final state is unmuted either
                // way.
                core.isMuteChat(true);
                core.isMuteChat(false);
            }
        };
        input.OnCardBackNotificationClickedAction() += [&core, this](bool isOn) {
            core.isCardBackNotificationAllowed(isOn);
            if (hooks_.logEvent) {
                hooks_.logEvent(isOn ? "CardBackNotifAllowed" : "CardBackNotifDisAllowed");
            }
        };
        input.OnLoserExitClickedAction() +=
            [&game] { game.createEntity().isLoserExitClicked(true); };
        input.OnCardBackSelectAction() += [&core](int id) { core.ReplaceCurrentCardBack(id); };
        input.OnRateClickedAction() += [&core, this] {
            core.createEntity().isRateFreeCoin(true);
            if (hooks_.openRatePage) hooks_.openRatePage();
        };
        input.OnBuyAvatarAcceptAction() += [&c] {
            // Without an avatar service there is no request id to read, and the acceptance is
            // dropped.
            if (!c.meta.hasAvatarService()) return;
            c.core.ReplaceBuyAvatarSuccessful(
                c.meta.avatarService().instance->currentAvatarRequestID());
        };
        input.OnOfflineMatchClickedAction() += [&core] {
            // Same lowering and raising as for the scene listeners, so a second tap counts as a
            // new request.
            core.isOfflineGameClicked(false);
            core.isOfflineGameClicked(true);
        };
        input.OnGooglePlayGamesDownloadClickedAction() += [this] {
            if (hooks_.openGooglePlayGamesPage) hooks_.openGooglePlayGamesPage();
        };
        input.OnPhotonMatchMakingClickedAction() +=
            [&core] { core.createEntity().isPhotonMatchmakingClicked(true); };
        input.OnPhotonCancelMatchMakingClickedAction() +=
            [&core] { core.createEntity().isPhotonCancelMatchmakingClicked(true); };
        input.OnEmojiSendClicked() += [&game](const model::EmojiChoice& emoji) {
            model::GameEntity& message = game.createEntity();
            message.AddEmojiChat(emoji.packIndex, emoji.emojiIndex);
            message.isSend(true);
            // A face emoji wins when both marks are set, and with neither the message stays
            // without a kind flag.
            if (emoji.isFaceEmoji) {
                message.isFaceEmoji(true);
            } else if (emoji.isTextEmoji) {
                message.isTextEmoji(true);
            }
        };
        input.OnCardBackPanelAction() += [&core] { core.isCardBackPanel(true); };
        input.OnAchievementButtonClickedAction() += [] {};
        input.OnInstagramClickedAction() +=
            [&core](const std::string& text) { core.ReplaceInstagramClicked(text); };
        input.OnTelegramClickedAction() +=
            [&core](const std::string& text) { core.ReplaceTelegramClicked(text); };
        input.OnStateClickedAction() += [&core](int number) { core.ReplaceStateClicked(number); };
        input.OnPublicProfileClickedAction() +=
            [&core](bool isOn) { core.isMyProfilePublic(isOn); };
    }

  private:
    model::Contexts& contexts_;
    const ShellHooks hooks_;
};

}  // namespace

// The hooks are copied into the system, so the caller's object need not outlive this call.
ecs::SystemPtr EmitInputServiceSystem(model::Contexts& contexts, const ShellHooks& hooks) {
    return std::make_unique<EmitInputService>(contexts, hooks);
}

}  // namespace velmora::shell

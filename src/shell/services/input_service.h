/*
 * Gives screen events their own multicast actions, and pairs the accessors that hand these out
 * with Invoke methods for controls to call. A subscriber takes an action by reference and adds its
 * handler; when the action is raised, the handler gets the arguments that the action's type lists.
 * The actions are plain members, so they start without handlers and live as long as the service. A
 * second group of methods stands outside the interface and has no action here to subscribe to.
 * Both groups can reach the contexts and the relay callback given at construction.
 */
#pragma once

#include <functional>
#include <string>

#include "model/services/input_service.h"

namespace velmora::model {
// A forward declaration is enough because only a reference is stored; code that reaches into the
// contexts needs the full type.
class Contexts;
}

namespace velmora::shell {

// The one place that screen controls call. The operations of the interface
// raise their actions, which the input emitter turns into components; the
// further operations below write components themselves.
class InputService final : public model::IInputService {
  public:
    // `disconnectRelay` ends the relay connection; empty while there is none.
    explicit InputService(model::Contexts& contexts, std::function<void()> disconnectRelay = {})
        : contexts_(contexts), disconnectRelay_(std::move(disconnectRelay)) {}

    // The alias only shortens model::MulticastAction, so the accessors still return the very types
    // the interface declares. An override with a different argument list in its return type would
    // not compile.
    template <class... Args>
    using Action = model::MulticastAction<Args...>;
    using CardType = model::CardType;

    // The accessor returns the member itself, not a copy, so a handler added through the reference
    // is there when the action is raised. The three card accessors share one type: returning the
    // wrong member would still compile and would send clicks to the wrong handlers.
    Action<int, CardType>& OnCardClickedAction() override { return cardClicked_; }
    Action<int, CardType>& OnMidCardClickedForFishingAction() override { return midClicked_; }
    Action<int, CardType>& OnSelectedForFishingCardClickedAction() override {
        return selectedClicked_;
    }
    // The text is passed by reference and is only sure to exist while the action is being raised,
    // so a handler that keeps it must copy it.
    Action<const std::string&>& OnNameInputFieldClickedAction() override { return name_; }
    Action<const std::string&>& OnInstagramClickedAction() override { return instagram_; }
    Action<const std::string&>& OnTelegramClickedAction() override { return telegram_; }
    Action<int>& OnStateClickedAction() override { return state_; }
    Action<bool>& OnPublicProfileClickedAction() override { return publicProfile_; }
    // This action carries a panel pointer, while OnPlayWithFriendClickedAction carries nothing, so
    // a handler written for one does not fit the other.
    Action<model::ScenePanel*>& OnMenuPlayWithFriendClickedAction() override {
        return menuPlayWithFriend_;
    }
    Action<>& OnCardBackPanelAction() override { return cardBackPanel_; }
    Action<>& OnLeaderboardClickedAction() override { return leaderboard_; }
    Action<>& OnChangeTurnButtonClickedAction() override { return changeTurn_; }
    // Separate from OnMainMenuAction: the two return different members, and a handler added to one
    // does not run when the other is raised.
    Action<>& OnMainMenuClickedAction() override { return mainMenuClicked_; }
    Action<>& OnCreateSceneListenerAction() override { return createSceneListener_; }
    Action<>& OnWinerExitClickedAction() override { return winerExit_; }
    Action<>& OnLoserExitClickedAction() override { return loserExit_; }
    Action<>& OnMainMenuAction() override { return mainMenu_; }
    Action<const model::EmojiChoice&>& OnEmojiSendClicked() override { return emojiSend_; }
    Action<bool>& OnSoundButtonClickedAction() override { return sound_; }
    Action<bool>& OnMusicButtonClickedAction() override { return music_; }
    Action<bool>& OnCardBackNotificationClickedAction() override { return cardBackNotification_; }
    Action<bool>& OnChatMuteAction() override { return chatMute_; }
    Action<>& OnRateClickedAction() override { return rate_; }
    Action<>& OnBuyAvatarAcceptAction() override { return buyAvatarAccept_; }
    Action<>& OnPlayWithFriendClickedAction() override { return playWithFriend_; }
    Action<>& OnOfflineMatchClickedAction() override { return offlineMatch_; }
    Action<>& OnAchievementButtonClickedAction() override { return achievement_; }
    Action<>& OnGooglePlayGamesDownloadClickedAction() override { return playGamesDownload_; }
    Action<int>& OnCardBackSelectAction() override { return cardBackSelect_; }
    Action<int>& OnCardBackUnlockAction() override { return cardBackUnlock_; }
    Action<>& OnPhotonMatchMakingClickedAction() override { return matchMaking_; }
    Action<>& OnPhotonCancelMatchMakingClickedAction() override { return cancelMatchMaking_; }

    // The arguments keep the order of Action<int, CardType>. Both are needed, since the number
    // alone leaves the card's type open.
    void OnCardClickedActionInvoke(int cardNumber, CardType cardType) override;
    void OnMidCardClickedForFishingActionInvoke(int cardNumber, CardType cardType) override;
    void OnChangeTurnButtonClickedActionInvoke() override;
    void OnSelectedForFishingCardClickedActionInvoke(int cardNumber, CardType cardType) override;
    void OnNameInputFieldClickedActionInvoke(const std::string& name) override;
    void OnMainMenuClickedActionInvoke() override;
    // The name does not mirror OnEmojiSendClicked, so a search by name misses the pair; the link
    // is the EmojiChoice argument, which no other action here takes.
    void OnSendEmojiButtonClickedInvoke(const model::EmojiChoice& emoji) override;
    // The argument is a state and not a request to flip, so repeating a call with the same value
    // names the same state again.
    void OnSoundButtonClickedActionInvoke(bool isOn) override;
    void OnMusicButtonClickedActionInvoke(bool isOn) override;
    void OnChatButtonClickedActionInvoke(bool isOn) override;
    void OnCardBackNotificationClickedActionInvoke(bool isOn) override;
    void OnWinerExitClickedActionInvoke() override;
    void OnLoserExitClickedActionInvoke() override;
    void OnLeaderboardClickedActionInvoke() override;
    void OnRateClickedActionInvoke() override;
    void OnPlayWithFriendClickedActionInvoke() override;
    void OnMenuPlayWithFriendClickedActionInvoke(model::ScenePanel* cnvs) override;
    void OnBuyAvatarAcceptActionInvoke() override;
    void OnOfflineMatchClickedActionInvoke() override;
    void OnMainMenuActionInvoke() override;
    // The id is a plain int, as it is for unlocking and for OnStateClickedActionInvoke, so the
    // compiler cannot catch an id of one kind passed as another.
    void OnCardBackSelectActionInvoke(int id) override;
    void OnCardBackUnlockActionInvoke(int id) override;
    void OnGooglePlayGamesDownloadClickedActionInvoke() override;
    void OnCardBackPanelActionInvoke() override;
    void OnAchievementButtonClickedActionInvoke() override;
    void OnInstagramClickedActionInvoke(const std::string& id) override;
    void OnTelegramClickedActionInvoke(const std::string& id) override;
    void OnStateClickedActionInvoke(int id) override;
    void OnPublicProfileClickedActionInvoke(bool isAllowed) override;
    void OnPhotonMatchMakingClickedActionInvoke() override;
    void OnPhotonCancelMatchMakingClickedActionInvoke() override;

    // The operations bound to scene controls that write components directly.
    void OnQuitCurrentGameClickedActionInvoke();
    // Not part of IInputService, like the operations around it: a control needs the concrete
    // InputService to call it.
    void OnRematchRequestClickedActionInvoke();
    void OnRematchAcceptClickedActionInvoke();
    void OnRematchDeclineClickedActionInvoke();
    void OnPlayerEmailInputClickedActionInvoke(const std::string& emailAddress);
    void OnPlayfabFriendPanelStartGameClickedActionInvoke();
    void OnIngameStatisticsClickedActionInvoke();
    void OnPhotonConnectingToServerCancelClickedActionInvoke();
    void OnLeaderboardRefreshClickedActionInvoke();
    void OnLanguageClickedActionInvoke();
    void OnQuitBluetoothMatchClickedActionInvoke();
    void OnBlueToothDisconnectOkClickedActionInvoke();
    // Takes the wanted mode from the caller, unlike the auto-collect operation, whose caller
    // cannot say which state it wants.
    void OnSmartBotModeClickedActionInvoke(bool isOnSmart);
    void OnAutoCollectModeClickedActionInvoke();
    void OnLocalNotificationClickedActionInvoke();
    void OnCollectorNotificationClickedActionInvoke();

  private:
    // Borrowed, so the contexts must outlive the service.
    model::Contexts& contexts_;
    // May be empty, and calling an empty std::function throws, so it has to be tested before each
    // call.
    std::function<void()> disconnectRelay_;

    Action<int, CardType> cardClicked_, midClicked_, selectedClicked_;
    Action<const std::string&> name_, instagram_, telegram_;
    Action<int> state_, cardBackSelect_, cardBackUnlock_;
    Action<bool> publicProfile_, sound_, music_, cardBackNotification_, chatMute_;
    Action<model::ScenePanel*> menuPlayWithFriend_;
    Action<const model::EmojiChoice&> emojiSend_;
    Action<> cardBackPanel_, leaderboard_, changeTurn_, mainMenuClicked_, createSceneListener_,
        winerExit_, loserExit_, mainMenu_, rate_, buyAvatarAccept_, playWithFriend_, offlineMatch_,
        achievement_, playGamesDownload_, matchMaking_, cancelMatchMaking_;
};

}  // namespace velmora::shell

/*
 * Separates screen controls from the code that reacts to them: a control calls an Invoke method,
 * and the arguments go to the handlers of the matching action. Subscribers reach that action
 * through its accessor and must add their handler beforehand, since a raise reaches only handlers
 * already present. Handlers run inside the raising call, so a slow one holds up the control that
 * made it.
 */
#pragma once

#include <string>

#include "model/card_type.h"
#include "model/multicast_action.h"
#include "model/scene_listener.h"

namespace velmora::model {

// What an emoji button of the chat panel tells the input service.
struct EmojiChoice {
    int packIndex = 0;
    int emojiIndex = 0;
    // The kind of pack is told by two separate flags that both start false, so a default choice
    // names no kind and the sender has to set one. For example, packIndex 2, emojiIndex 5 and
    // isFaceEmoji true mean emoji 5 of face pack 2.
    bool isFaceEmoji = false;
    bool isTextEmoji = false;
};

// The one place that screen controls call. Each operation raises the action of
// its name, which the input emitter turns into a component change.
class IInputService {
  public:
    virtual ~IInputService() = default;

    // Returned by reference so that handlers land in the service's own list; a plain auto variable
    // would copy the action, and handlers added to the copy would not be raised. Use add rather
    // than += for a handler that must be removed later, because only add gives back its id.
    virtual MulticastAction<int, CardType>& OnCardClickedAction() = 0;
    virtual MulticastAction<int, CardType>& OnMidCardClickedForFishingAction() = 0;
    virtual MulticastAction<int, CardType>& OnSelectedForFishingCardClickedAction() = 0;
    // The text comes by reference and is sure to last only for the raise, so a handler that needs
    // it later has to copy it.
    virtual MulticastAction<const std::string&>& OnNameInputFieldClickedAction() = 0;
    virtual MulticastAction<const std::string&>& OnInstagramClickedAction() = 0;
    virtual MulticastAction<const std::string&>& OnTelegramClickedAction() = 0;
    virtual MulticastAction<int>& OnStateClickedAction() = 0;
    virtual MulticastAction<bool>& OnPublicProfileClickedAction() = 0;
    // ScenePanel is only declared to the model, so a handler can pass the pointer on or compare it
    // but can't look inside.
    virtual MulticastAction<ScenePanel*>& OnMenuPlayWithFriendClickedAction() = 0;
    virtual MulticastAction<>& OnCardBackPanelAction() = 0;
    virtual MulticastAction<>& OnLeaderboardClickedAction() = 0;
    virtual MulticastAction<>& OnChangeTurnButtonClickedAction() = 0;
    virtual MulticastAction<>& OnMainMenuClickedAction() = 0;
    // This action has no Invoke method in the interface; it is raised by calling invoke on the
    // returned action.
    virtual MulticastAction<>& OnCreateSceneListenerAction() = 0;
    virtual MulticastAction<>& OnWinerExitClickedAction() = 0;
    virtual MulticastAction<>& OnLoserExitClickedAction() = 0;
    // Separate from OnMainMenuClickedAction: raising one does not run the handlers of the other.
    virtual MulticastAction<>& OnMainMenuAction() = 0;
    virtual MulticastAction<const EmojiChoice&>& OnEmojiSendClicked() = 0;
    virtual MulticastAction<bool>& OnSoundButtonClickedAction() = 0;
    virtual MulticastAction<bool>& OnMusicButtonClickedAction() = 0;
    virtual MulticastAction<bool>& OnCardBackNotificationClickedAction() = 0;
    virtual MulticastAction<bool>& OnChatMuteAction() = 0;
    virtual MulticastAction<>& OnRateClickedAction() = 0;
    virtual MulticastAction<>& OnBuyAvatarAcceptAction() = 0;
    virtual MulticastAction<>& OnPlayWithFriendClickedAction() = 0;
    virtual MulticastAction<>& OnOfflineMatchClickedAction() = 0;
    virtual MulticastAction<>& OnAchievementButtonClickedAction() = 0;
    virtual MulticastAction<>& OnGooglePlayGamesDownloadClickedAction() = 0;
    virtual MulticastAction<int>& OnCardBackSelectAction() = 0;
    virtual MulticastAction<int>& OnCardBackUnlockAction() = 0;
    virtual MulticastAction<>& OnPhotonMatchMakingClickedAction() = 0;
    virtual MulticastAction<>& OnPhotonCancelMatchMakingClickedAction() = 0;

    virtual void OnCardClickedActionInvoke(int cardNumber, CardType cardType) = 0;
    // Shares its signature with the other two card calls, so the compiler can't notice a control
    // wired to the wrong one.
    virtual void OnMidCardClickedForFishingActionInvoke(int cardNumber, CardType cardType) = 0;
    virtual void OnChangeTurnButtonClickedActionInvoke() = 0;
    virtual void OnSelectedForFishingCardClickedActionInvoke(int cardNumber, CardType cardType) = 0;
    virtual void OnNameInputFieldClickedActionInvoke(const std::string& name) = 0;
    virtual void OnMainMenuClickedActionInvoke() = 0;
    // Raises OnEmojiSendClicked.
    virtual void OnSendEmojiButtonClickedInvoke(const EmojiChoice& emoji) = 0;
    virtual void OnSoundButtonClickedActionInvoke(bool isOn) = 0;
    virtual void OnMusicButtonClickedActionInvoke(bool isOn) = 0;
    // Raises OnChatMuteAction.
    virtual void OnChatButtonClickedActionInvoke(bool isOn) = 0;
    virtual void OnCardBackNotificationClickedActionInvoke(bool isOn) = 0;
    virtual void OnWinerExitClickedActionInvoke() = 0;
    virtual void OnLoserExitClickedActionInvoke() = 0;
    // Raises nothing: it makes the Core request OnLeaderboardClicked.
    virtual void OnLeaderboardClickedActionInvoke() = 0;
    virtual void OnRateClickedActionInvoke() = 0;
    virtual void OnPlayWithFriendClickedActionInvoke() = 0;
    virtual void OnMenuPlayWithFriendClickedActionInvoke(ScenePanel* cnvs) = 0;
    virtual void OnBuyAvatarAcceptActionInvoke() = 0;
    virtual void OnOfflineMatchClickedActionInvoke() = 0;
    virtual void OnMainMenuActionInvoke() = 0;
    virtual void OnCardBackSelectActionInvoke(int id) = 0;
    virtual void OnCardBackUnlockActionInvoke(int id) = 0;
    virtual void OnGooglePlayGamesDownloadClickedActionInvoke() = 0;
    virtual void OnCardBackPanelActionInvoke() = 0;
    virtual void OnAchievementButtonClickedActionInvoke() = 0;
    virtual void OnInstagramClickedActionInvoke(const std::string& id) = 0;
    virtual void OnTelegramClickedActionInvoke(const std::string& id) = 0;
    virtual void OnStateClickedActionInvoke(int id) = 0;
    virtual void OnPublicProfileClickedActionInvoke(bool isAllowed) = 0;
    virtual void OnPhotonMatchMakingClickedActionInvoke() = 0;
    virtual void OnPhotonCancelMatchMakingClickedActionInvoke() = 0;
};

}  // namespace velmora::model

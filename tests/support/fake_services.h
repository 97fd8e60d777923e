/*
 * Each class here fills in one service interface with the least that compiles: commands do
 * nothing, and queries give zero, false, null, an empty value or a reference to a public member.
 * Event getters hand out real action objects, so code under test can subscribe, but no method here
 * raises one; a test does that through the member. FakeServices owns one of each, and record()
 * ties them together for the feature tree. To watch or change a service, a test derives from its
 * fake or fills its public members.
 */
#pragma once

// Services that do nothing, for tests that need the twelve of them; a test
// overrides what it watches.

#include <string>
#include <vector>

#include "model/game_entity.h"
#include "model/service.h"
#include "model/services/avatar_service.h"
#include "model/services/bluetooth_service.h"
#include "model/services/card_back_service.h"
#include "model/services/chat_service.h"
#include "model/services/game_config_service.h"
#include "model/services/idle_view_service.h"
#include "model/services/input_service.h"
#include "model/services/life_cycle_service.h"
#include "model/services/notification_service.h"
#include "model/services/profile_service.h"
#include "model/services/save_load_service.h"
#include "model/services/sound_service.h"
#include "model/services/view_service.h"

namespace velmora::model::testing {

// Services that answer nothing, for the tests that do not watch them.
class FakeAvatarService : public IAvatarService {
  public:
    // Refers to the public member, so entries a test adds to AvatarList_ show up at the next call.
    // The underscore is needed because a data member and a method of one class cannot share a
    // name.
    const std::vector<AvatarItem>& AvatarList() const override { return AvatarList_; }
    int currentAvatarRequestID() const override { return 0; }
    // The ID is dropped: after setting 5 the getter above still answers 0.
    void currentAvatarRequestID(int) override {}
    // Buying does not raise the success action. A test of what follows a purchase raises
    // AvatarPurchaseSuccessfulAction_ itself.
    void BuyCurrentRequestedAvatar() override {}
    MulticastAction<int>& AvatarPurchaseSuccessfulAction() override {
        return AvatarPurchaseSuccessfulAction_;
    }
    // There is no panel to give, so code running on this fake has to cope with null.
    ScenePanel* AvatarPanel() override { return nullptr; }

    std::vector<AvatarItem> AvatarList_;
    MulticastAction<int> AvatarPurchaseSuccessfulAction_;
};

// No call here leads to a connection. Code that waits for one after connect() or initServer() goes
// on waiting until the test raises the matching action.
class FakeBluetoothService : public IBluetoothService {
  public:
    void TurnOnBluetooth() override {}
    void TurnOffBluetooth() override {}
    void showDevices() override {}
    void SetPanelToDefaultState() override {}
    void connect() override {}
    void disconnect() override {}
    // The message is discarded and does not come back as a received one; a test that checks
    // outgoing traffic overrides this.
    void send(const std::string&) override {}
    void initServer() override {}
    // Non-const references, so a handler added by the code under test lands in the member the test
    // later raises. The four actions are separate objects, and raising one does not reach handlers
    // on another.
    MulticastAction<>& OnPeersConnectedAction() override { return OnPeersConnectedAction_; }
    MulticastAction<>& OnPeersDisconnectedAction() override { return OnPeersDisconnectedAction_; }
    MulticastAction<>& OnConnectToServerAction() override { return OnConnectToServerAction_; }
    MulticastAction<>& OnConnectAsServerAction() override { return OnConnectAsServerAction_; }

    MulticastAction<> OnPeersConnectedAction_;
    MulticastAction<> OnPeersDisconnectedAction_;
    MulticastAction<> OnConnectToServerAction_;
    MulticastAction<> OnConnectAsServerAction_;
};

// The list starts empty, so code that picks a card back by index needs the test to add items
// first.
class FakeCardBackService : public ICardBackService {
  public:
    const std::vector<CardBackItem>& cardBackList() const override { return cardBackList_; }

    std::vector<CardBackItem> cardBackList_;
};

class FakeChatService : public IChatService {
  public:
    // The handlers receive a reference to the raiser's string. One that needs the text after the
    // call has to copy it.
    MulticastAction<const std::string&>& OnEmojiRecievedAction() override {
        return OnEmojiRecievedAction_;
    }
    // Face and text packs are two independent lists of different types; filling one leaves the
    // other empty.
    const std::vector<FaceEmojiPack>& faceEmojiPackList() const override {
        return faceEmojiPackList_;
    }
    const std::vector<TextEmojiPack>& textEmojiPackList() const override {
        return textEmojiPackList_;
    }

    MulticastAction<const std::string&> OnEmojiRecievedAction_;
    std::vector<FaceEmojiPack> faceEmojiPackList_;
    std::vector<TextEmojiPack> textEmojiPackList_;
};

// Can be empty because its interface leaves no pure virtual method open. Should one be added
// there, the profile member of FakeServices stops compiling until it is implemented here.
class FakeProfileService : public IProfileService {
  public:
};

// All numbers are zero, so turns and delays have no length. A test in which time matters has to
// override them.
class FakeGameConfigService : public IGameConfigService {
  public:
    const std::vector<std::string>& botNameList() const override { return botNameList_; }
    int defaultCardOrder() const override { return 0; }
    int turnTime() const override { return 0; }
    int timeBeforeMatchVSBOt() const override { return 0; }
    float botPlayDelay() const override { return 0; }
    void SetRandomSeed(int) override {}
    // Gives 0 on each call, whatever the seed. That is the low end of the range the shell's own
    // generator is tested for, but a loop that draws until it gets a different number would not
    // end.
    int GiveRandom() override { return 0; }
    // The braces give the enumerator whose value is zero, which need not be the default that the
    // shell's config service reports.
    core_state::GameLanguages DefaultLanguage() const override { return {}; }

    std::vector<std::string> botNameList_;
};

// The getters and the Invoke methods are not connected: calling an Invoke method reaches no
// subscriber. To simulate a click, a test raises the action member directly.
class FakeInputService : public IInputService {
  public:
    MulticastAction<int, CardType>& OnCardClickedAction() override { return OnCardClickedAction_; }
    MulticastAction<int, CardType>& OnMidCardClickedForFishingAction() override {
        return OnMidCardClickedForFishingAction_;
    }
    MulticastAction<int, CardType>& OnSelectedForFishingCardClickedAction() override {
        return OnSelectedForFishingCardClickedAction_;
    }
    MulticastAction<const std::string&>& OnNameInputFieldClickedAction() override {
        return OnNameInputFieldClickedAction_;
    }
    MulticastAction<const std::string&>& OnInstagramClickedAction() override {
        return OnInstagramClickedAction_;
    }
    MulticastAction<const std::string&>& OnTelegramClickedAction() override {
        return OnTelegramClickedAction_;
    }
    MulticastAction<int>& OnStateClickedAction() override { return OnStateClickedAction_; }
    MulticastAction<bool>& OnPublicProfileClickedAction() override {
        return OnPublicProfileClickedAction_;
    }
    // Carries a panel, unlike OnPlayWithFriendClickedAction further down, which has no argument.
    // They are two actions with their own handlers.
    MulticastAction<ScenePanel*>& OnMenuPlayWithFriendClickedAction() override {
        return OnMenuPlayWithFriendClickedAction_;
    }
    MulticastAction<>& OnCardBackPanelAction() override { return OnCardBackPanelAction_; }
    MulticastAction<>& OnLeaderboardClickedAction() override { return OnLeaderboardClickedAction_; }
    MulticastAction<>& OnChangeTurnButtonClickedAction() override {
        return OnChangeTurnButtonClickedAction_;
    }
    MulticastAction<>& OnMainMenuClickedAction() override { return OnMainMenuClickedAction_; }
    // Has no Invoke method in this class, so going through the action is the only way to raise it
    // here.
    MulticastAction<>& OnCreateSceneListenerAction() override {
        return OnCreateSceneListenerAction_;
    }
    MulticastAction<>& OnWinerExitClickedAction() override { return OnWinerExitClickedAction_; }
    MulticastAction<>& OnLoserExitClickedAction() override { return OnLoserExitClickedAction_; }
    // Distinct from OnMainMenuClickedAction although both take no argument; the compiler cannot
    // notice a handler put on the wrong one.
    MulticastAction<>& OnMainMenuAction() override { return OnMainMenuAction_; }
    MulticastAction<const EmojiChoice&>& OnEmojiSendClicked() override {
        return OnEmojiSendClicked_;
    }
    MulticastAction<bool>& OnSoundButtonClickedAction() override {
        return OnSoundButtonClickedAction_;
    }
    MulticastAction<bool>& OnMusicButtonClickedAction() override {
        return OnMusicButtonClickedAction_;
    }
    MulticastAction<bool>& OnCardBackNotificationClickedAction() override {
        return OnCardBackNotificationClickedAction_;
    }
    MulticastAction<bool>& OnChatMuteAction() override { return OnChatMuteAction_; }
    MulticastAction<>& OnRateClickedAction() override { return OnRateClickedAction_; }
    MulticastAction<>& OnBuyAvatarAcceptAction() override { return OnBuyAvatarAcceptAction_; }
    MulticastAction<>& OnPlayWithFriendClickedAction() override {
        return OnPlayWithFriendClickedAction_;
    }
    MulticastAction<>& OnOfflineMatchClickedAction() override {
        return OnOfflineMatchClickedAction_;
    }
    MulticastAction<>& OnAchievementButtonClickedAction() override {
        return OnAchievementButtonClickedAction_;
    }
    MulticastAction<>& OnGooglePlayGamesDownloadClickedAction() override {
        return OnGooglePlayGamesDownloadClickedAction_;
    }
    // Select and unlock both pass a plain int, so mixing them up compiles. Tests should check
    // which of the two was raised.
    MulticastAction<int>& OnCardBackSelectAction() override { return OnCardBackSelectAction_; }
    MulticastAction<int>& OnCardBackUnlockAction() override { return OnCardBackUnlockAction_; }
    MulticastAction<>& OnPhotonMatchMakingClickedAction() override {
        return OnPhotonMatchMakingClickedAction_;
    }
    MulticastAction<>& OnPhotonCancelMatchMakingClickedAction() override {
        return OnPhotonCancelMatchMakingClickedAction_;
    }
    // From here on the Invoke methods are empty, so code under test may report clicks freely
    // without setting off handlers. A test that wants to see such a report overrides the one
    // method.
    void OnCardClickedActionInvoke(int, CardType) override {}
    void OnMidCardClickedForFishingActionInvoke(int, CardType) override {}
    void OnChangeTurnButtonClickedActionInvoke() override {}
    void OnSelectedForFishingCardClickedActionInvoke(int, CardType) override {}
    void OnNameInputFieldClickedActionInvoke(const std::string&) override {}
    void OnMainMenuClickedActionInvoke() override {}
    void OnSendEmojiButtonClickedInvoke(const EmojiChoice&) override {}
    void OnSoundButtonClickedActionInvoke(bool) override {}
    void OnMusicButtonClickedActionInvoke(bool) override {}
    void OnChatButtonClickedActionInvoke(bool) override {}
    void OnCardBackNotificationClickedActionInvoke(bool) override {}
    void OnWinerExitClickedActionInvoke() override {}
    void OnLoserExitClickedActionInvoke() override {}
    void OnLeaderboardClickedActionInvoke() override {}
    void OnRateClickedActionInvoke() override {}
    void OnPlayWithFriendClickedActionInvoke() override {}
    void OnMenuPlayWithFriendClickedActionInvoke(ScenePanel*) override {}
    void OnBuyAvatarAcceptActionInvoke() override {}
    void OnOfflineMatchClickedActionInvoke() override {}
    void OnMainMenuActionInvoke() override {}
    void OnCardBackSelectActionInvoke(int) override {}
    void OnCardBackUnlockActionInvoke(int) override {}
    void OnGooglePlayGamesDownloadClickedActionInvoke() override {}
    void OnCardBackPanelActionInvoke() override {}
    void OnAchievementButtonClickedActionInvoke() override {}
    void OnInstagramClickedActionInvoke(const std::string&) override {}
    void OnTelegramClickedActionInvoke(const std::string&) override {}
    void OnStateClickedActionInvoke(int) override {}
    void OnPublicProfileClickedActionInvoke(bool) override {}
    void OnPhotonMatchMakingClickedActionInvoke() override {}
    void OnPhotonCancelMatchMakingClickedActionInvoke() override {}

    // One action per getter above, with matching argument types. They start without handlers in
    // each new fake, so subscriptions do not carry over between tests that build their own.
    MulticastAction<int, CardType> OnCardClickedAction_;
    MulticastAction<int, CardType> OnMidCardClickedForFishingAction_;
    MulticastAction<int, CardType> OnSelectedForFishingCardClickedAction_;
    MulticastAction<const std::string&> OnNameInputFieldClickedAction_;
    MulticastAction<const std::string&> OnInstagramClickedAction_;
    MulticastAction<const std::string&> OnTelegramClickedAction_;
    MulticastAction<int> OnStateClickedAction_;
    MulticastAction<bool> OnPublicProfileClickedAction_;
    MulticastAction<ScenePanel*> OnMenuPlayWithFriendClickedAction_;
    MulticastAction<> OnCardBackPanelAction_;
    MulticastAction<> OnLeaderboardClickedAction_;
    MulticastAction<> OnChangeTurnButtonClickedAction_;
    MulticastAction<> OnMainMenuClickedAction_;
    MulticastAction<> OnCreateSceneListenerAction_;
    MulticastAction<> OnWinerExitClickedAction_;
    MulticastAction<> OnLoserExitClickedAction_;
    MulticastAction<> OnMainMenuAction_;
    MulticastAction<const EmojiChoice&> OnEmojiSendClicked_;
    MulticastAction<bool> OnSoundButtonClickedAction_;
    MulticastAction<bool> OnMusicButtonClickedAction_;
    MulticastAction<bool> OnCardBackNotificationClickedAction_;
    MulticastAction<bool> OnChatMuteAction_;
    MulticastAction<> OnRateClickedAction_;
    MulticastAction<> OnBuyAvatarAcceptAction_;
    MulticastAction<> OnPlayWithFriendClickedAction_;
    MulticastAction<> OnOfflineMatchClickedAction_;
    MulticastAction<> OnAchievementButtonClickedAction_;
    MulticastAction<> OnGooglePlayGamesDownloadClickedAction_;
    MulticastAction<int> OnCardBackSelectAction_;
    MulticastAction<int> OnCardBackUnlockAction_;
    MulticastAction<> OnPhotonMatchMakingClickedAction_;
    MulticastAction<> OnPhotonCancelMatchMakingClickedAction_;
};

// Represents an app that is offline and is not quitting. Quitting and resuming happen only when a
// test raises the two actions.
class FakeLifeCycleService : public ILifeCycleService {
  public:
    bool isInternetConnected() const override { return false; }
    // The value is dropped, so the query above stays false even after this is called with true.
    // Code for the connected case needs an override of the query.
    void isInternetConnected(bool) override {}
    MulticastAction<>& OnApplicationQuit() override { return OnApplicationQuit_; }
    MulticastAction<>& OnApplicationResume() override { return OnApplicationResume_; }
    // Does not raise OnApplicationQuit_, so code that saves on quitting is not triggered by this
    // call.
    void ApplicationQuit() override {}
    // The handler is not kept and will not run. Every caller gets the ID 0, so IDs from this fake
    // cannot tell two handlers apart.
    QuitHandlerId AddListienerOnApplicationQuit(std::function<void()>) override { return 0; }
    void RemoveListienerOnApplicationQuit(QuitHandlerId) override {}

    MulticastAction<> OnApplicationQuit_;
    MulticastAction<> OnApplicationResume_;
};

class FakeNotificationService : public INotificationService {
  public:
    // The delay comes either as chrono seconds or as a plain int, and both forms have to be
    // implemented. If a derived class overrides just one, the other is hidden for calls on that
    // class's own type, though calls through the interface still find both.
    void ScheduleLocalNotification(std::chrono::seconds, const std::string&, const std::string&,
                                   const std::string&, const std::string&, int) override {}
    void ScheduleLocalNotification(int, const std::string&, const std::string&, const std::string&,
                                   const std::string&, int) override {}
    void CancelAllPendingLocalNotification() override {}
    void CancelPendingLocalNotification(int) override {}
    bool isNotificationTestMode() const override { return false; }
    void isNotificationTestMode(bool) override {}
    // The text is returned by reference and therefore has to live in a member; a temporary would
    // be gone before the caller could read it.
    const std::string& dailyNotificationTitleString() const override {
        return dailyNotificationTitleString_;
    }
    // Like the other text setters in this class it ignores its argument. A test that needs a
    // certain text assigns the member below.
    void dailyNotificationTitleString(const std::string&) override {}
    const std::string& dailyNotificationBodyString() const override {
        return dailyNotificationBodyString_;
    }
    void dailyNotificationBodyString(const std::string&) override {}
    const std::string& longAbsenceNotificationTitleString() const override {
        return longAbsenceNotificationTitleString_;
    }
    void longAbsenceNotificationTitleString(const std::string&) override {}
    const std::string& longAbsenceNotificationBodyString() const override {
        return longAbsenceNotificationBodyString_;
    }
    void longAbsenceNotificationBodyString(const std::string&) override {}

    std::string dailyNotificationTitleString_;
    std::string dailyNotificationBodyString_;
    std::string longAbsenceNotificationTitleString_;
    std::string longAbsenceNotificationBodyString_;
};

// Behaves like a store that forgets at once: a key just written is still reported absent, so code
// under test sees a first run each time. Tests about saved values need a store that keeps them.
class FakeSaveLoadService : public ISaveLoadService {
  public:
    void PrefsSetString(const std::string&, const std::string&) override {}
    std::string PrefsGetString(const std::string&) override { return {}; }
    bool PrefsHasKey(const std::string&) override { return false; }
    void PrefsSetInt(const std::string&, int) override {}
    int PrefsGetInt(const std::string&) override { return 0; }
    // The caller's fallback is ignored. Asking for an absent key with 7 gives 0 here, whereas
    // SaveLoadService gives 7.
    int PrefsGetInt(const std::string&, int) override { return 0; }
    // Here too the fallback is lost: with "x" passed in, the answer is still an empty string.
    std::string PrefsGetString(const std::string&, const std::string&) override { return {}; }
    void PrefsDeleteKey(const std::string&) override {}
};

// Keeps no trace of what was asked for. A test that counts sounds or checks muting derives from it
// and overrides the methods concerned.
class FakeSoundService : public ISoundService {
  public:
    void PlaySound(SoundClip) override {}
    void MuteSfxSound(bool) override {}
    void MuteMusic(bool) override {}
    void PlayCardDropSFX() override {}
    void PlayCardPlaceSFX() override {}
    void PlayWonByPlayerSFX() override {}
};

// The view service of the game's phone without a scene.
using FakeMorrowViewService = IdleMorrowViewService;

// One of each, and the record that hands them to the feature tree.
struct FakeServices {
    // The fakes are held by value and live exactly as long as this struct. Records point to them,
    // so the struct must outlive each record and must not be moved while one is in use.
    FakeGameConfigService gameConfig;
    FakeMorrowViewService view;
    FakeInputService input;
    FakeSaveLoadService saveLoad;
    FakeSoundService sound;
    FakeLifeCycleService lifeCycle;
    FakeNotificationService notification;
    FakeChatService chat;
    FakeAvatarService avatar;
    FakeCardBackService cardBack;
    FakeBluetoothService bluetooth;
    FakeProfileService profile;

    // Each call builds a new record over the same twelve fakes. Replacing a pointer in one record,
    // as ShellApp does with its own services, leaves other records unchanged, while a change
    // inside a fake is seen through all of them.
    Service record() {
        // The order follows the parameters of Service. The twelve interfaces are unrelated types,
        // so two swapped arguments fail to compile.
        return Service(gameConfig, view, input, saveLoad, sound, lifeCycle, notification, chat,
                       avatar, cardBack, bluetooth, profile);
    }
};

}  // namespace velmora::model::testing

/*
 * Turns taps and other input into signals that the rest of the game can react to. Most methods
 * hand their arguments unchanged to an event member, and whoever subscribed does the work. Others
 * write to the core or game world instead: a new entity with a flag stands for a single request,
 * while a flag or value on the context itself holds a lasting state. A few choose between these
 * ways by the current state or reach a service.
 */
#include "shell/services/input_service.h"

#include "core_state/core_components.h"
#include "model/contexts.h"
#include "model/game_components.h"
#include "model/meta_components.h"
#include "model/services/bluetooth_service.h"

namespace velmora::shell {

using core_state::CurrentMarketEnum;
using core_state::GameLanguages;

void InputService::OnCardClickedActionInvoke(int cardNumber, CardType cardType) {
    cardClicked_.invoke(cardNumber, cardType);
}
void InputService::OnMidCardClickedForFishingActionInvoke(int cardNumber, CardType cardType) {
    midClicked_.invoke(cardNumber, cardType);
}
void InputService::OnChangeTurnButtonClickedActionInvoke() {
    changeTurn_.invoke();
}
void InputService::OnSelectedForFishingCardClickedActionInvoke(int cardNumber, CardType cardType) {
    selectedClicked_.invoke(cardNumber, cardType);
}
void InputService::OnNameInputFieldClickedActionInvoke(const std::string& name) {
    name_.invoke(name);
}
void InputService::OnMainMenuClickedActionInvoke() {
    mainMenuClicked_.invoke();
}
void InputService::OnSendEmojiButtonClickedInvoke(const model::EmojiChoice& emoji) {
    emojiSend_.invoke(emoji);
}
void InputService::OnSoundButtonClickedActionInvoke(bool isOn) {
    sound_.invoke(isOn);
}
void InputService::OnMusicButtonClickedActionInvoke(bool isOn) {
    music_.invoke(isOn);
}
void InputService::OnChatButtonClickedActionInvoke(bool isOn) {
    chatMute_.invoke(isOn);
}
void InputService::OnCardBackNotificationClickedActionInvoke(bool isOn) {
    cardBackNotification_.invoke(isOn);
}
void InputService::OnWinerExitClickedActionInvoke() {
    winerExit_.invoke();
}
void InputService::OnLoserExitClickedActionInvoke() {
    loserExit_.invoke();
}
void InputService::OnLeaderboardClickedActionInvoke() {
    // A new entity for each tap keeps requests apart: two taps make two entities rather than
    // setting one flag twice.
    contexts_.core.createEntity().isOnLeaderboardClicked(true);
}
void InputService::OnRateClickedActionInvoke() {
    rate_.invoke();
}
void InputService::OnPlayWithFriendClickedActionInvoke() {
    playWithFriend_.invoke();
}
void InputService::OnMenuPlayWithFriendClickedActionInvoke(model::ScenePanel* cnvs) {
    // The pointer is only passed on and not used here, so a null would reach the subscribers.
    menuPlayWithFriend_.invoke(cnvs);
}
void InputService::OnBuyAvatarAcceptActionInvoke() {
    buyAvatarAccept_.invoke();
}
void InputService::OnOfflineMatchClickedActionInvoke() {
    offlineMatch_.invoke();
}
// A different event from the one in OnMainMenuClickedActionInvoke; a subscriber to one does not
// hear the other.
void InputService::OnMainMenuActionInvoke() {
    mainMenu_.invoke();
}
void InputService::OnCardBackSelectActionInvoke(int id) {
    cardBackSelect_.invoke(id);
}
void InputService::OnCardBackUnlockActionInvoke(int id) {
    cardBackUnlock_.invoke(id);
}
void InputService::OnGooglePlayGamesDownloadClickedActionInvoke() {
    playGamesDownload_.invoke();
}
void InputService::OnCardBackPanelActionInvoke() {
    cardBackPanel_.invoke();
}
void InputService::OnAchievementButtonClickedActionInvoke() {
    achievement_.invoke();
}
void InputService::OnInstagramClickedActionInvoke(const std::string& id) {
    instagram_.invoke(id);
}
void InputService::OnTelegramClickedActionInvoke(const std::string& id) {
    telegram_.invoke(id);
}
void InputService::OnStateClickedActionInvoke(int id) {
    state_.invoke(id);
}
void InputService::OnPublicProfileClickedActionInvoke(bool isAllowed) {
    publicProfile_.invoke(isAllowed);
}
void InputService::OnPhotonMatchMakingClickedActionInvoke() {
    matchMaking_.invoke();
}
void InputService::OnPhotonCancelMatchMakingClickedActionInvoke() {
    cancelMatchMaking_.invoke();
}

void InputService::OnQuitCurrentGameClickedActionInvoke() {
    contexts_.core.createEntity().isOnCurrentGameQuitClicked(true);
}
void InputService::OnRematchRequestClickedActionInvoke() {
    contexts_.core.createEntity().isRematchRequestClicked(true);
}
void InputService::OnRematchAcceptClickedActionInvoke() {
    contexts_.core.createEntity().isRematchAcceptClicked(true);
}
void InputService::OnRematchDeclineClickedActionInvoke() {
    contexts_.core.createEntity().isRematchDeclinedClicked(true);
}
void InputService::OnPlayerEmailInputClickedActionInvoke(const std::string& emailAddress) {
    // The address is kept once for the whole core world, so a later entry overwrites the earlier
    // one.
    contexts_.core.ReplacePlayerEmail(emailAddress);
}
void InputService::OnPlayfabFriendPanelStartGameClickedActionInvoke() {
    contexts_.core.createEntity().isPhotonSendOnlineRandomSeed(true);
    // Lowered first so that the next line is a real change from false to true, even when an
    // earlier game left the flag set.
    contexts_.core.isPhotonOnlineGameStarting(false);
    contexts_.core.isPhotonOnlineGameStarting(true);
    contexts_.core.isOnFriendGame(true);
}
void InputService::OnIngameStatisticsClickedActionInvoke() {
    // Goes to the game world, not the core world like the requests above, because
    // IngameStatisticsView listens there.
    contexts_.game.createEntity().isOnIngameStatisticsClicked(true);
}
void InputService::OnPhotonConnectingToServerCancelClickedActionInvoke() {
    // The flag falls before the relay runs, so code called by the relay already finds the attempt
    // ended. The relay is optional; without one, cancelling only lowers the flag.
    contexts_.core.isPhotonTryingToConnectTomaster(false);
    if (disconnectRelay_) disconnectRelay_();
}
void InputService::OnLeaderboardRefreshClickedActionInvoke() {
    contexts_.core.createEntity().isLeaderboardRefresh(true);
}
void InputService::OnLanguageClickedActionInvoke() {
    // A language that was not set yet counts as not Persian. So Persian turns to English, while
    // English or no language at all turns to Persian.
    const bool persian = contexts_.core.hasCurrentLanguage() &&
                         contexts_.core.currentLanguage().value == GameLanguages::Persian;
    contexts_.core.ReplaceCurrentLanguage(persian ? GameLanguages::English
                                                  : GameLanguages::Persian);
}
void InputService::OnQuitBluetoothMatchClickedActionInvoke() {
    // Outside a Bluetooth game the tap does nothing, so the flag for leaving is not raised for
    // another kind of match.
    if (contexts_.core.isBluetoothGame()) contexts_.core.isILeftBluetoothGame(true);
}
void InputService::OnBlueToothDisconnectOkClickedActionInvoke() {
    if (!contexts_.meta.hasBluetoothService()) return;
    contexts_.meta.bluetoothService().instance->TurnOffBluetooth();
}
void InputService::OnSmartBotModeClickedActionInvoke(bool isOnSmart) {
    // Raised before the offline match is announced below, so that its subscribers already see the
    // smart mode when they run.
    contexts_.core.isSmartBotMode(true);
    if (isOnSmart) {
        // Only this market starts a match at once. With another market, or none set, the mode
        // stays on and nothing else happens.
        if (contexts_.core.hasCurrentMarket() &&
            contexts_.core.currentMarket().Market == CurrentMarketEnum::Bazaar) {
            offlineMatch_.invoke();
        }
        return;
    }
    // Reached only when isOnSmart is false. The flag was raised at the top, so it goes from true
    // to false here even if the mode was already off.
    contexts_.core.isSmartBotMode(false);
}
void InputService::OnAutoCollectModeClickedActionInvoke() {
    // Flips the stored flag, as the caller passes no wanted state: off, on, off after two taps.
    // The sound and music methods differ in that they are given the state.
    contexts_.core.isAutoCollectMode(!contexts_.core.isAutoCollectMode());
}
void InputService::OnLocalNotificationClickedActionInvoke() {
    contexts_.core.isLocalNotificationAllowed(!contexts_.core.isLocalNotificationAllowed());
}
void InputService::OnCollectorNotificationClickedActionInvoke() {
    contexts_.core.isCollectorNotificationAllowed(!contexts_.core.isCollectorNotificationAllowed());
}

}  // namespace velmora::shell

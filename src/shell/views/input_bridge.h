/*
 * Forwards calls from QML to the input service in the meta context, by two routes. The inline
 * methods hand a small lambda to call(), which applies it to the service through its interface;
 * the methods declared after them are defined in the source file and reach the concrete class.
 * Both routes find the service at the moment of the call and drop the call when there is no world
 * or no service. Nothing is queued or returned, so a control cannot learn from the call whether it
 * took effect.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include "model/meta_components.h"
#include "model/services/input_service.h"
#include "shell/views/shell_view.h"

namespace velmora::shell {

// What the scene's controls call: each button, toggle and field names one
// operation of the input service, which turns it into a component change.
class InputBridge : public velmora::shell::ShellView {
    Q_OBJECT
    QML_ELEMENT

  public:
    using ShellView::ShellView;

    // The lambda takes auto&, so it needs no name for the service's type. call() is declared
    // further down, which works because bodies inside a class are compiled as if they stood after
    // it.
    Q_INVOKABLE void offlineMatch() {
        call([](auto& s) { s.OnOfflineMatchClickedActionInvoke(); });
    }
    Q_INVOKABLE void matchmaking() {
        call([](auto& s) { s.OnPhotonMatchMakingClickedActionInvoke(); });
    }
    Q_INVOKABLE void cancelMatchmaking() {
        call([](auto& s) { s.OnPhotonCancelMatchMakingClickedActionInvoke(); });
    }
    Q_INVOKABLE void playWithFriend() {
        call([](auto& s) { s.OnPlayWithFriendClickedActionInvoke(); });
    }
    // The new state comes from the control and is passed on as it is; the bridge keeps no copy to
    // toggle.
    Q_INVOKABLE void sound(bool isOn) {
        call([isOn](auto& s) { s.OnSoundButtonClickedActionInvoke(isOn); });
    }
    Q_INVOKABLE void music(bool isOn) {
        call([isOn](auto& s) { s.OnMusicButtonClickedActionInvoke(isOn); });
    }
    // The flag is not inverted on its way to the chat operation, although the two names read
    // differently.
    Q_INVOKABLE void chatMute(bool isOn) {
        call([isOn](auto& s) { s.OnChatButtonClickedActionInvoke(isOn); });
    }
    Q_INVOKABLE void cardBackNotification(bool isOn) {
        call([isOn](auto& s) { s.OnCardBackNotificationClickedActionInvoke(isOn); });
    }
    Q_INVOKABLE void rate() {
        call([](auto& s) { s.OnRateClickedActionInvoke(); });
    }
    Q_INVOKABLE void leaderboard() {
        call([](auto& s) { s.OnLeaderboardClickedActionInvoke(); });
    }
    Q_INVOKABLE void mainMenu() {
        call([](auto& s) { s.OnMainMenuClickedActionInvoke(); });
    }
    Q_INVOKABLE void changeTurn() {
        call([](auto& s) { s.OnChangeTurnButtonClickedActionInvoke(); });
    }
    Q_INVOKABLE void winnerExit() {
        call([](auto& s) { s.OnWinerExitClickedActionInvoke(); });
    }
    Q_INVOKABLE void loserExit() {
        call([](auto& s) { s.OnLoserExitClickedActionInvoke(); });
    }
    Q_INVOKABLE void cardBackPanel() {
        call([](auto& s) { s.OnCardBackPanelActionInvoke(); });
    }
    // The id is passed on as given; this class knows nothing of which card backs exist.
    Q_INVOKABLE void cardBackSelect(int id) {
        call([id](auto& s) { s.OnCardBackSelectActionInvoke(id); });
    }
    Q_INVOKABLE void achievements() {
        call([](auto& s) { s.OnAchievementButtonClickedActionInvoke(); });
    }
    // Capturing the name by reference is enough because call() runs the lambda before it returns.
    // A lambda kept for later would need a copy. The text reaches the service as UTF-8.
    Q_INVOKABLE void playerName(const QString& name) {
        call([&name](auto& s) { s.OnNameInputFieldClickedActionInvoke(name.toStdString()); });
    }
    Q_INVOKABLE void instagram(const QString& id) {
        call([&id](auto& s) { s.OnInstagramClickedActionInvoke(id.toStdString()); });
    }
    Q_INVOKABLE void telegram(const QString& id) {
        call([&id](auto& s) { s.OnTelegramClickedActionInvoke(id.toStdString()); });
    }
    Q_INVOKABLE void state(int id) {
        call([id](auto& s) { s.OnStateClickedActionInvoke(id); });
    }
    Q_INVOKABLE void publicProfile(bool isAllowed) {
        call([isAllowed](auto& s) { s.OnPublicProfileClickedActionInvoke(isAllowed); });
    }
    Q_INVOKABLE void buyAvatarAccept() {
        call([](auto& s) { s.OnBuyAvatarAcceptActionInvoke(); });
    }
    Q_INVOKABLE void googlePlayGamesDownload() {
        call([](auto& s) { s.OnGooglePlayGamesDownloadClickedActionInvoke(); });
    }

    // The operations that write components without an action.
    Q_INVOKABLE void language();
    // These cannot go through call(), which offers just the interface; their definitions cast to
    // the concrete service first.
    Q_INVOKABLE void smartBotMode(bool isOnSmart);
    Q_INVOKABLE void autoCollectMode();
    Q_INVOKABLE void localNotification();
    Q_INVOKABLE void collectorNotification();
    Q_INVOKABLE void quitCurrentGame();
    Q_INVOKABLE void ingameStatistics();
    Q_INVOKABLE void playerEmail(const QString& address);
    Q_INVOKABLE void leaderboardRefresh();

  private:
    // Runs f at once, on the caller's thread, or not at all.
    template <typename F>
    void call(F&& f) {
        // The order matters: contexts() is evaluated only once hasWorld() has held.
        if (!hasWorld() || !contexts().meta.hasInputService()) return;  // a tap before start-up
        f(*contexts().meta.inputService().instance);
    }
};

}  // namespace velmora::shell

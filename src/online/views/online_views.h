/*
 * Exposes online search, friend rooms, Bluetooth play, rematch offers and emoji chat to QML. The
 * values of a view share its one changed() signal, so a single emit has QML read all of them
 * again. Panels come in from QML as required properties, and the views only open, close or watch
 * them. The search, friend and Bluetooth views build on OnlineView and register their listeners in
 * started(), while the rematch and chat views build on SceneListener and do so in
 * CreateListener().
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>
#include <QStringList>

#include "core_state/core_listeners.h"
#include "model/contexts.h"
#include "model/game_listeners.h"
#include "online/bluetooth_service.h"
#include "online/chat_service.h"
#include "online/online_play.h"
#include "platform/qt/scene_behaviour.h"
#include "platform/qt/scene_host.h"
#include "shell/views/my_custom_panel.h"
#include "shell/views/scene_listener.h"

namespace velmora::online {

// The base of the online views: the phone's world and its online flow.
class OnlineView : public velmora::qt::SceneBehaviour {
    Q_OBJECT
  public:
    using SceneBehaviour::SceneBehaviour;

  protected:
    // Dereferences both the host and the lookup untested, so it may be called only once the view
    // has a host that holds the contexts. A getter that QML can read earlier must test host()
    // first.
    model::Contexts& contexts() const { return *host()->find<model::Contexts>(); }
    // Null without a host or without an online flow; callers test it on each use, as nothing is
    // cached.
    OnlinePlay* play() const { return host() ? host()->find<OnlinePlay>() : nullptr; }
};

// The search for a random opponent: the connecting panel, the searching panel
// with its way out, and the note that somebody was found.
class PhotonSearchingForOpponentView
    : public velmora::online::OnlineView,
      public core_state::IPhotonSearchingForOpponentListener,
      public core_state::IPhotonInRoomListener,
      public core_state::IPhotonOpponentJoinedRoomListener,
      public core_state::IOnMainMenuRemovedListener,
      public core_state::IPhotonTryingToConnectTomasterListener,
      public core_state::IPhotonTryingToConnectTomasterRemovedListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::shell::MyCustomPanel* panel MEMBER panel_ REQUIRED)
    Q_PROPERTY(velmora::shell::MyCustomPanel* connectingPanel MEMBER connecting_ REQUIRED)
    Q_PROPERTY(bool exitShown READ exitShown NOTIFY changed)
    Q_PROPERTY(bool opponentFound READ opponentFound NOTIFY changed)
  public:
    // Counted from the start of a search. Entering a room shows the exit sooner.
    static constexpr float kExitAfterSeconds = 10.0F;
    using OnlineView::OnlineView;
    bool exitShown() const { return exitShown_; }
    bool opponentFound() const { return found_; }

    // For the searching panel: raises the cancel event, stops the exit timer and closes the panel.
    Q_INVOKABLE void cancel();
    // For the connecting panel: gives up the connection attempt and the matchmaking together.
    Q_INVOKABLE void cancelConnecting();
    // Stops the pending exit timer only; exitShown_ keeps its value.
    void StopCloseButtonCr();

    // Starts each search afresh: panel open, both flags off, a new exit timer.
    void OnPhotonSearchingForOpponent(core_state::CoreEntity&) override;
    void OnPhotonInRoom(core_state::CoreEntity&) override;
    void OnPhotonOpponentJoinedRoom(core_state::CoreEntity&) override;
    void OnOnMainMenuRemoved(core_state::CoreEntity&) override;
    void OnPhotonTryingToConnectTomaster(core_state::CoreEntity&) override;
    void OnPhotonTryingToConnectTomasterRemoved(core_state::CoreEntity&) override;

  signals:
    void changed();

  protected:
    // Needs the host, since it reaches the core context to register.
    void started() override;

  private:
    // The one place that writes the two flags, so that no change goes out without a signal.
    void set(bool exit, bool found);
    // Set from QML and used without a null test, which the REQUIRED mark of the property makes
    // possible.
    velmora::shell::MyCustomPanel* panel_ = nullptr;
    velmora::shell::MyCustomPanel* connecting_ = nullptr;
    bool exitShown_ = false;
    bool found_ = false;
    // Id of the latest exit timer, 0 before the first search.
    engine::TaskId closeButton_ = 0;
};

// The friends panel and the room panel: the code, both names, the start
// button of seat 1, the copy note and the chat bubbles.
class PlayWithFriendView : public velmora::online::OnlineView,
                           public core_state::IFriendNameListener,
                           public core_state::IHostingGameUsingFriendSectionListener,
                           public core_state::IFriendLeftRoomListener,
                           public core_state::IBothFriendsInRoomListener,
                           public core_state::ISelfListener,
                           public core_state::IPhotonOnlineGameStartingListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::shell::MyCustomPanel* friendsPanel MEMBER friends_ REQUIRED)
    Q_PROPERTY(velmora::shell::MyCustomPanel* roomPanel MEMBER room_ REQUIRED)
    Q_PROPERTY(QString myName READ myName NOTIFY changed)
    Q_PROPERTY(QString friendName READ friendName NOTIFY changed)
    Q_PROPERTY(QString roomState READ roomState NOTIFY changed)
    Q_PROPERTY(bool startShown READ startShown NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool pleaseNumber READ pleaseNumber NOTIFY changed)
    Q_PROPERTY(bool copied READ copied NOTIFY changed)
    Q_PROPERTY(QString myChat READ myChat NOTIFY changed)
    Q_PROPERTY(QString friendChat READ friendChat NOTIFY changed)
    Q_PROPERTY(QString myCode READ myCode NOTIFY changed)
  public:
    using OnlineView::OnlineView;
    QString myName() const { return myName_; }
    QString friendName() const { return friendName_; }
    // One of "waiting", "joined" or "left". QML receives these words as they are, so changing one
    // changes what the page has to compare with.
    QString roomState() const { return state_; }
    // Decided in OnSelf, and taken back when a room is opened or the friend leaves.
    bool startShown() const { return start_; }
    bool loading() const { return loading_; }
    bool pleaseNumber() const { return pleaseNumber_; }
    bool copied() const { return copied_; }
    // Empty while no bubble is up; the same goes for friendChat().
    QString myChat() const { return myChat_; }
    QString friendChat() const { return friendChat_; }
    // Looked up in the core state on each read, not stored, so it is right as soon as QML is told
    // to read again.
    QString myCode() const;

    Q_INVOKABLE void playWithCode(const QString& code);
    Q_INVOKABLE void copyMyCode();
    Q_INVOKABLE void sendChat(const QString& text);
    // Raises an input event only; the panels close later, in OnPhotonOnlineGameStarting.
    Q_INVOKABLE void start();
    Q_INVOKABLE void leave();
    // Called whenever the friends panel opens or closes, and callable from QML too.
    Q_INVOKABLE void panelShown(bool shown);

    void OnFriendName(core_state::CoreEntity&, const std::string& name) override;
    void OnHostingGameUsingFriendSection(core_state::CoreEntity&) override;
    void OnFriendLeftRoom(core_state::CoreEntity&) override;
    // Changes the state word only; whether the start button shows is left to OnSelf.
    void OnBothFriendsInRoom(core_state::CoreEntity&) override;
    void OnSelf(core_state::CoreEntity&, int playerID) override;
    // Closes both panels, clears the friends panel flag in the core state and ends the loading
    // mark.
    void OnPhotonOnlineGameStarting(core_state::CoreEntity&) override;

  signals:
    void changed();

  protected:
    void started() override;

  private:
    // Shared timer of the notes and bubbles: a new call on the same slot replaces the one still
    // waiting.
    void later(engine::TaskId& task, float seconds, std::function<void()> action);
    velmora::shell::MyCustomPanel* friends_ = nullptr;
    velmora::shell::MyCustomPanel* room_ = nullptr;
    // The starting values equal those that hosting a room sets, except for the name, which is
    // filled in only then.
    QString myName_, friendName_ = "?", state_ = "waiting", myChat_, friendChat_;
    bool start_ = false, loading_ = false, pleaseNumber_ = false, copied_ = false;
    // One slot for each timed effect, so that a chat line, for example, cannot cut the copy note
    // short.
    engine::TaskId numberTask_ = 0, myBubble_ = 0, friendBubble_ = 0, copiedTask_ = 0;
};

// The Bluetooth page: radio, hosting, the device picker, connect and reset,
// and the panel that tells that the other phone has gone.
class BluetoothPanelView : public velmora::online::OnlineView,
                           public core_state::IOpponentLeftBluetoothGameListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::shell::MyCustomPanel* panel MEMBER panel_ REQUIRED)
    Q_PROPERTY(velmora::shell::MyCustomPanel* disconnectedPanel MEMBER disconnected_ REQUIRED)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(bool connectShown READ connectShown NOTIFY changed)
    Q_PROPERTY(QStringList devices READ devices NOTIFY changed)
    Q_PROPERTY(bool hosting READ hosting NOTIFY changed)
    Q_PROPERTY(bool english MEMBER english_ NOTIFY changed)
  public:
    using OnlineView::OnlineView;
    // In the service's own words, or in English when english_ is set and the line has a
    // translation. Empty without a service.
    QString status() const;
    // False without a service, as is hosting().
    bool connectShown() const;
    // Names only, in the order of the service's list; empty without a service.
    QStringList devices() const;
    bool hosting() const;

    Q_INVOKABLE void radioOn();
    Q_INVOKABLE void hostGame();
    Q_INVOKABLE void showDevices();
    // Takes a position in devices(). One that is out of range is ignored.
    Q_INVOKABLE void pick(int index);
    Q_INVOKABLE void connectToHost();
    // Puts the service back to its default state; also run when the page closes without a
    // Bluetooth game.
    Q_INVOKABLE void reset();
    Q_INVOKABLE void quitMatch();
    // Confirms the notice that the other phone has gone, and closes it even if there is no input
    // service.
    Q_INVOKABLE void disconnectedOk();

    // Opens the notice only while the match is undecided and this phone was not the one that left
    // first.
    void OnOpponentLeftBluetoothGame(core_state::CoreEntity&) override;

  signals:
    void changed();

  protected:
    void started() override;

  private:
    velmora::shell::MyCustomPanel* panel_ = nullptr;
    // Looked up on each call and possibly null, so each user tests it. QML can therefore read the
    // getters before there is a host.
    BluetoothService* service() const {
        return host() ? host()->find<BluetoothService>() : nullptr;
    }
    velmora::shell::MyCustomPanel* disconnected_ = nullptr;
    // Written straight from QML. The change emits changed(), which has status() read again in the
    // other language.
    bool english_ = false;
};

// The rematch offer of the result: the request sent and received panels, and
// the mark that it is off.
class RematchView : public velmora::shell::SceneListener,
                    public model::IWinerListener,
                    public core_state::IRematchRequestClickedListener,
                    public core_state::IRematchRequestRecievedListener,
                    public core_state::IRematchAcceptedByBothPlayersListener,
                    public core_state::IOpponentLeftScoreScreenListener,
                    public core_state::IYouLeftOnlineMatchListener,
                    public core_state::IOnMainMenuListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::shell::MyCustomPanel* sentPanel MEMBER sent_ REQUIRED)
    Q_PROPERTY(velmora::shell::MyCustomPanel* receivedPanel MEMBER received_ REQUIRED)
    Q_PROPERTY(bool offered READ offered NOTIFY changed)
    Q_PROPERTY(bool declined READ declined NOTIFY changed)
    Q_PROPERTY(bool atResult READ atResult NOTIFY changed)
  public:
    using SceneListener::SceneListener;
    // True only at the result of a match with a peer, until the offer is declined, withdrawn or
    // accepted by both.
    bool offered() const { return offered_; }
    bool declined() const { return declined_; }
    // Stays true from the winner until SetDefaults(), so it outlasts the offer itself.
    bool atResult() const { return atResult_; }

    Q_INVOKABLE void request();
    Q_INVOKABLE void accept();
    Q_INVOKABLE void decline();
    // Run on the main menu, so that the next match starts without the marks of the last.
    void SetDefaults();

    void CreateListener() override;
    // Decides whether a rematch is offered. The winner's id plays no part in it.
    void OnWiner(model::GameEntity&, int winerPlayerID) override;
    void OnRematchRequestClicked(core_state::CoreEntity&) override;
    // Opens the received panel unless both players have already accepted.
    void OnRematchRequestRecieved(core_state::CoreEntity&) override;
    void OnRematchAcceptedByBothPlayers(core_state::CoreEntity&) override;
    // Counts as a refusal: closes both panels and sets declined_.
    void OnOpponentLeftScoreScreen(core_state::CoreEntity&) override;
    void OnYouLeftOnlineMatch(core_state::CoreEntity&) override;
    void OnOnMainMenu(core_state::CoreEntity&) override;

  signals:
    void changed();

  private:
    void closeBoth();
    velmora::shell::MyCustomPanel* sent_ = nullptr;
    velmora::shell::MyCustomPanel* received_ = nullptr;
    // Never true together with declined_: each place that sets declined_ clears this one, and
    // OnWiner offers only while declined_ is false.
    bool offered_ = false;
    bool declined_ = false;
    bool atResult_ = false;
};

// The emoji chat of a match: the four bubbles, the packs of the panel.
class ChatView : public velmora::shell::SceneListener, public model::IEmojiChatListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool english MEMBER english_ NOTIFY changed)
    Q_PROPERTY(QStringList faces READ faces NOTIFY changed)
    Q_PROPERTY(QStringList phrases READ phrases NOTIFY changed)
    Q_PROPERTY(QString myFace READ myFace NOTIFY changed)
    Q_PROPERTY(QString myText READ myText NOTIFY changed)
    Q_PROPERTY(QString opponentFace READ opponentFace NOTIFY changed)
    Q_PROPERTY(QString opponentText READ opponentText NOTIFY changed)
    Q_PROPERTY(bool myFaceShown READ myFaceShown NOTIFY changed)
    Q_PROPERTY(bool myTextShown READ myTextShown NOTIFY changed)
    Q_PROPERTY(bool opponentFaceShown READ opponentFaceShown NOTIFY changed)
    Q_PROPERTY(bool opponentTextShown READ opponentTextShown NOTIFY changed)
  public:
    // Each bubble counts for itself, and a new emoji in the same bubble starts the count again:
    // emojis at 0 and 2 seconds keep it up until 4.5.
    static constexpr float kShownSeconds = 2.5F;
    using SceneListener::SceneListener;
    QStringList faces() const;
    // The phrases in the chosen language, with Persian wherever an English one is lacking.
    QStringList phrases() const;
    // The content outlasts the bubble, so QML must go by the matching shown flag, not by an empty
    // string.
    QString myFace() const { return bubbles_[0].content; }
    QString myText() const { return bubbles_[1].content; }
    QString opponentFace() const { return bubbles_[2].content; }
    QString opponentText() const { return bubbles_[3].content; }
    bool myFaceShown() const { return bubbles_[0].shown; }
    bool myTextShown() const { return bubbles_[1].shown; }
    bool opponentFaceShown() const { return bubbles_[2].shown; }
    bool opponentTextShown() const { return bubbles_[3].shown; }

    // Takes a position in faces(), as sendText() does in phrases(). The range is not checked on
    // sending but in OnEmojiChat.
    Q_INVOKABLE void sendFace(int index);
    Q_INVOKABLE void sendText(int index);

    void CreateListener() override;
    // Drops an emoji of unknown direction, kind, pack or index without touching a bubble.
    void OnEmojiChat(model::GameEntity& entity, int packIndex, int emojiIndex) override;

  signals:
    void changed();

  private:
    struct Bubble {
        QString content;
        bool shown = false;
        // Task that hides this bubble, 0 until it is first shown; stopped whenever a new emoji
        // takes the bubble over.
        engine::TaskId hide = 0;
    };
    void send(int pack, int index, bool face);
    // Null without a host or a chat service; the lists are then empty.
    model::IChatService* chat() const;
    bool english_ = false;
    // In order: own face, own text, opponent's face, opponent's text. The hide tasks hold
    // references to these elements, so the storage must not move, as that of a growing vector
    // would.
    std::array<Bubble, 4> bubbles_;
};

}  // namespace velmora::online

/*
 * Turns changes in the shared game state and in the online and Bluetooth services into values and
 * open or closed panels for QML, and turns taps back into input events or service calls. Each view
 * registers itself as a listener once at its start hook; the callbacks that follow update its
 * fields, move its panels and emit changed(), upon which QML reads the getters again. Timed
 * effects run as engine tasks whose ids are kept, so that a newer event can stop the timer of an
 * older one.
 */
#include "online/views/online_views.h"

#include <map>

#include "core_state/core_components.h"
#include "model/game_components.h"
#include "model/meta_components.h"
#include "model/services/input_service.h"
#include "platform/engine/engine.h"
#include "shell/services/input_service.h"

namespace velmora::online {
namespace {

// How long the number note, the chat bubbles and the copy note of the friend view stay up, counted
// from the latest time each was raised.
constexpr float kPleaseNumberSeconds = 3.0F;
constexpr float kBubbleSeconds = 4.0F;
constexpr float kCopiedSeconds = 1.6F;

// Reads the bytes as UTF-8, which the Persian status lines and phrases need.
QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// Gives null when no input service is set and also when the one set is not a shell::InputService,
// since the cast then fails. Callers have to test the result before they raise an event on it.
shell::InputService* input(model::Contexts& contexts) {
    if (!contexts.meta.hasInputService()) return nullptr;
    return dynamic_cast<shell::InputService*>(contexts.meta.inputService().instance);
}

}  // namespace

// -- search ------------------------------------------------------------------------

void PhotonSearchingForOpponentView::started() {
    // One new entity carries all the registrations of this view; nothing else is stored on it
    // here.
    core_state::CoreEntity& e = contexts().core.createEntity();
    e.AddPhotonSearchingForOpponentListener(this);
    e.AddPhotonInRoomListener(this);
    e.AddPhotonOpponentJoinedRoomListener(this);
    e.AddOnMainMenuRemovedListener(this);
    e.AddPhotonTryingToConnectTomasterListener(this);
    e.AddPhotonTryingToConnectTomasterRemovedListener(this);
}

// Writes both flags and announces them with one signal. A caller that means to change only one
// passes the present value of the other.
void PhotonSearchingForOpponentView::set(bool exit, bool found) {
    exitShown_ = exit;
    found_ = found;
    emit changed();
}

void PhotonSearchingForOpponentView::cancel() {
    if (auto* in = input(contexts())) in->OnPhotonCancelMatchMakingClickedActionInvoke();
    // The timer must go along with the panel, or it would still turn the exit on after the search
    // has ended.
    StopCloseButtonCr();
    panel_->ClosePanel();
}

// Raises the event of the connecting panel, then marks matchmaking as cancelled on a new core
// entity, which happens even without an input service. The connecting panel is not closed here but
// in OnPhotonTryingToConnectTomasterRemoved.
void PhotonSearchingForOpponentView::cancelConnecting() {
    if (auto* in = input(contexts())) in->OnPhotonConnectingToServerCancelClickedActionInvoke();
    // The search ends with the attempt: no bot waits for it.
    contexts().core.createEntity().isPhotonCancelMatchmakingClicked(true);
}

void PhotonSearchingForOpponentView::StopCloseButtonCr() {
    // The id is not cleared afterwards, so this also runs with 0 before the first search and with
    // the id of a task that has already finished.
    host()->engine().tasks().stop(closeButton_);
}

void PhotonSearchingForOpponentView::OnPhotonSearchingForOpponent(core_state::CoreEntity&) {
    panel_->OpenPanel();
    set(false, false);
    // Without this stop, a search begun 7 seconds after another would get its exit from the old
    // timer after 3 seconds instead of 10.
    StopCloseButtonCr();
    // found_ is read when the timer fires, not when it is set, so an opponent who joined in the
    // meantime is not wiped out.
    closeButton_ = after(kExitAfterSeconds, [this] { set(true, found_); });
}

// Inside a room the way out shows at once. The timer is left running; when it fires it only sets
// the same values again.
void PhotonSearchingForOpponentView::OnPhotonInRoom(core_state::CoreEntity&) {
    set(true, found_);
}

void PhotonSearchingForOpponentView::OnPhotonOpponentJoinedRoom(core_state::CoreEntity&) {
    set(exitShown_, true);
}

// Takes the search off the screen as cancel() does, but raises no cancel event.
void PhotonSearchingForOpponentView::OnOnMainMenuRemoved(core_state::CoreEntity&) {
    StopCloseButtonCr();
    panel_->ClosePanel();
}

void PhotonSearchingForOpponentView::OnPhotonTryingToConnectTomaster(core_state::CoreEntity&) {
    connecting_->OpenPanel();
}

void PhotonSearchingForOpponentView::OnPhotonTryingToConnectTomasterRemoved(
    core_state::CoreEntity&) {
    connecting_->ClosePanel();
}

// -- friend room -------------------------------------------------------------------

void PlayWithFriendView::started() {
    core_state::CoreEntity& e = contexts().core.createEntity();
    e.AddFriendNameListener(this);
    e.AddHostingGameUsingFriendSectionListener(this);
    e.AddFriendLeftRoomListener(this);
    e.AddBothFriendsInRoomListener(this);
    e.AddSelfListener(this);
    e.AddPhotonOnlineGameStartingListener(this);
    // The mark follows the panel itself, however it closes: its close button,
    // its X, a tap beside it or the start of the match.
    QObject::connect(friends_, &velmora::shell::MyCustomPanel::isOpenChanged, this,
                     [this] { panelShown(friends_->IsOpen()); });
    // The friend service reports through these callbacks. They are hung up once, here, so without
    // an OnlinePlay at this moment the notes, bubbles and the end of loading stay silent.
    if (OnlinePlay* online = play()) {
        PlayWithFriendService::Panel& panel = online->friends().panel;
        panel.pleasePutNumber = [this] {
            pleaseNumber_ = true;
            emit changed();
            // later() emits changed() after the action, so the action only has to put the field
            // back.
            later(numberTask_, kPleaseNumberSeconds, [this] { pleaseNumber_ = false; });
        };
        panel.copied = [this] {
            copied_ = true;
            emit changed();
            later(copiedTask_, kCopiedSeconds, [this] { copied_ = false; });
        };
        // A bubble has no flag of its own: its text being empty is what marks it as gone.
        panel.myChat = [this](const std::string& text) {
            myChat_ = q(text);
            emit changed();
            later(myBubble_, kBubbleSeconds, [this] { myChat_.clear(); });
        };
        panel.friendChat = [this](const std::string& text) {
            friendChat_ = q(text);
            emit changed();
            later(friendBubble_, kBubbleSeconds, [this] { friendChat_.clear(); });
        };
        // Ends the loading mark that OnHostingGameUsingFriendSection set; the start of the match
        // ends it as well.
        panel.closeRoomLoading = [this] {
            loading_ = false;
            emit changed();
        };
    }
}

// Runs the action after the given seconds and then emits changed(). The task before it in the same
// slot is stopped first, so a repeat gets its full time: chat lines at 0 and 3 seconds leave the
// bubble up until 7, not 4. The slot must be a member, as it receives the new id.
void PlayWithFriendView::later(engine::TaskId& task, float seconds, std::function<void()> action) {
    host()->engine().tasks().stop(task);
    task = after(seconds, [this, action = std::move(action)] {
        action();
        emit changed();
    });
}

QString PlayWithFriendView::myCode() const {
    // contexts() dereferences the host without a test, and QML may read this property before there
    // is one. An absent backend entity or id likewise gives an empty string.
    if (host() == nullptr) return {};
    auto& core = contexts().core;
    const core_state::CoreEntity* backend = core.playfabEntity();
    if (backend == nullptr || !backend->hasPlayfabId()) return {};
    return q(backend->playfabId().value);
}

void PlayWithFriendView::playWithCode(const QString& code) {
    if (OnlinePlay* online = play()) online->friends().OnPlayWithFriendClicked(code.toStdString());
}
void PlayWithFriendView::copyMyCode() {
    if (OnlinePlay* online = play()) online->friends().CopyMyCode();
}
void PlayWithFriendView::sendChat(const QString& text) {
    if (OnlinePlay* online = play()) online->friends().SendInroomTextMessage(text.toStdString());
}
void PlayWithFriendView::start() {
    if (auto* in = input(contexts())) in->OnPlayfabFriendPanelStartGameClickedActionInvoke();
}
// Closes the room panel even when there is no online flow to leave; the friends panel stays as it
// is.
void PlayWithFriendView::leave() {
    if (OnlinePlay* online = play()) online->matchMaking().LeaveRoom();
    room_->ClosePanel();
}
// Opening and closing are treated alike. myCode() looks its value up afresh and has no listener of
// its own here, so this signal is what has it read again.
void PlayWithFriendView::panelShown(bool /*shown*/) {
    emit changed();  // the id may have come since the panel was last shown
}

void PlayWithFriendView::OnFriendName(core_state::CoreEntity&, const std::string& name) {
    friendName_ = q(name);
    emit changed();
}

// Puts the room back to its first state, so that nothing of an earlier room shows: no start
// button, loading on, and "?" until OnFriendName brings the name.
void PlayWithFriendView::OnHostingGameUsingFriendSection(core_state::CoreEntity&) {
    start_ = false;
    loading_ = true;
    state_ = "waiting";
    auto& core = contexts().core;
    myName_ = core.hasPlayerName() ? q(core.playerName().value) : QString();
    friendName_ = "?";
    room_->OpenPanel();
    emit changed();
}

// The friend's name is kept; only the state and the start button change.
void PlayWithFriendView::OnFriendLeftRoom(core_state::CoreEntity&) {
    start_ = false;
    state_ = "left";
    emit changed();
}

void PlayWithFriendView::OnBothFriendsInRoom(core_state::CoreEntity&) {
    state_ = "joined";
    emit changed();
}

void PlayWithFriendView::OnSelf(core_state::CoreEntity&, int playerID) {
    // Both conditions must hold: player 2 gets no start button, and neither does player 1 of a
    // game formed outside the friends section. The flag is read only now, so a later change of it
    // does not move the button.
    start_ = playerID == 1 && contexts().core.isFormingOnlineGameUsingFriendsSection();
    emit changed();
}

void PlayWithFriendView::OnPhotonOnlineGameStarting(core_state::CoreEntity&) {
    room_->ClosePanel();
    friends_->ClosePanel();
    // The friends panel is gone, and with it the forming of a friend room.
    if (contexts().core.isOnFriendsPanel()) contexts().core.isOnFriendsPanel(false);
    loading_ = false;
    emit changed();
}

// -- Bluetooth ---------------------------------------------------------------------

void BluetoothPanelView::started() {
    core_state::CoreEntity& e = contexts().core.createEntity();
    e.AddOpponentLeftBluetoothGameListener(this);
    // The page gone without a game (its close, its X, a tap beside it) ends
    // what it had begun: a host hosts no more and a picked host is forgotten.
    QObject::connect(panel_, &velmora::shell::MyCustomPanel::isOpenChanged, this, [this] {
        // Opening changes nothing. Closing resets the service unless a Bluetooth game is on, so
        // the game flag has to be set before the panel closes for a match; otherwise the reset
        // would hit the connection just made.
        if (!panel_->IsOpen() && !contexts().core.isBluetoothGame()) reset();
    });
    if (BluetoothService* bt = service()) {
        // The arguments are dropped on purpose: the getters ask the service itself, so no second
        // copy of its state can fall behind.
        bt->panel.status = [this](const std::string&) { emit changed(); };
        bt->panel.connectButton = [this](bool) { emit changed(); };
        bt->panel.devicesChanged = [this] { emit changed(); };
    }
}

QString BluetoothPanelView::status() const {
    BluetoothService* bt = service();
    if (bt == nullptr) return {};
    if (english_) {
        // The service keeps its lines in Persian; the English page says the same.
        static const std::map<std::string, QString> kEnglish = {
            {"سرور ساخته شد", "Server created"},
            {"جستجوی موفق", "Host found"},
            {"لطفا صبور باشید...", "Please wait..."},
            {"اتصال برقرار شد", "Connected"},
            {"اتصال قطع شد", "Connection lost"},
            {"خطای اتصال به سرور", "Could not reach the host"},
        };
        // The match is on the exact text. A line that is not in the table falls through and shows
        // in the service's own words, so a status reworded there needs its key changed here too.
        if (const auto found = kEnglish.find(bt->status()); found != kEnglish.end()) {
            return found->second;
        }
    }
    return q(bt->status());
}
bool BluetoothPanelView::connectShown() const {
    BluetoothService* bt = service();
    return bt != nullptr && bt->connectButtonShown();
}
QStringList BluetoothPanelView::devices() const {
    QStringList names;
    if (BluetoothService* bt = service()) {
        // The order is kept, because pick() takes a position in this list.
        for (const BluetoothDevice& device : bt->devices()) names << q(device.name);
    }
    return names;
}
bool BluetoothPanelView::hosting() const {
    BluetoothService* bt = service();
    return bt != nullptr && bt->isServer();
}
void BluetoothPanelView::radioOn() {
    if (BluetoothService* bt = service()) bt->TurnOnBluetooth();
}
void BluetoothPanelView::hostGame() {
    if (BluetoothService* bt = service()) bt->initServer();
    // Has hosting() and status() read again right after the server call.
    emit changed();
}
void BluetoothPanelView::showDevices() {
    if (BluetoothService* bt = service()) bt->showDevices();
}
void BluetoothPanelView::pick(int index) {
    BluetoothService* bt = service();
    // The index comes from a list QML read earlier, and the service may hold fewer devices by now.
    // With 2 devices, 0 and 1 pass, while -1 and 2 are ignored.
    if (bt == nullptr || index < 0 || static_cast<std::size_t>(index) >= bt->devices().size()) {
        return;
    }
    bt->pick(bt->devices()[static_cast<std::size_t>(index)]);
}
void BluetoothPanelView::connectToHost() {
    if (BluetoothService* bt = service()) bt->connect();
}
// Serves both the page and the handler that watches the panel close.
void BluetoothPanelView::reset() {
    if (BluetoothService* bt = service()) bt->SetPanelToDefaultState();
    emit changed();
}
void BluetoothPanelView::quitMatch() {
    if (auto* in = input(contexts())) in->OnQuitBluetoothMatchClickedActionInvoke();
}
void BluetoothPanelView::disconnectedOk() {
    if (auto* in = input(contexts())) in->OnBlueToothDisconnectOkClickedActionInvoke();
    disconnected_->ClosePanel();
}

void BluetoothPanelView::OnOpponentLeftBluetoothGame(core_state::CoreEntity&) {
    model::Contexts& world = contexts();
    // Once there is a winner or the winner panel is up, the other phone's leaving is no longer
    // news and opens nothing.
    if (world.game.hasWiner() || world.core.isOnWinnerPanel()) return;
    // Who left first is told nothing of the other's leave.
    if (world.core.isILeftBluetoothGame()) return;
    disconnected_->OpenPanel();
}

// -- rematch -----------------------------------------------------------------------

void RematchView::CreateListener() {
    // The winner is heard on the game context, the rest on the core context. A null from
    // sharedCoreOnce() skips the core registrations, while the winner listener is added on each
    // call.
    contexts().game.createEntity().AddWinerListener(this);
    if (core_state::CoreEntity* e = sharedCoreOnce()) {
        e->AddRematchRequestClickedListener(this);
        e->AddRematchRequestRecievedListener(this);
        e->AddRematchAcceptedByBothPlayersListener(this);
        e->AddOpponentLeftScoreScreenListener(this);
        e->AddYouLeftOnlineMatchListener(this);
        e->AddOnMainMenuListener(this);
    }
    if (OnlinePlay* online = host()->find<OnlinePlay>()) {
        // Withdraws the offer and leaves the mark declined_, which also keeps OnWiner from
        // offering again until SetDefaults() clears it.
        online->rematchPanel.off = [this] {
            offered_ = false;
            declined_ = true;
            emit changed();
        };
    }
}

void RematchView::closeBoth() {
    sent_->ClosePanel();
    received_->ClosePanel();
}

void RematchView::request() {
    if (auto* in = input(contexts())) in->OnRematchRequestClickedActionInvoke();
}
void RematchView::accept() {
    if (auto* in = input(contexts())) in->OnRematchAcceptClickedActionInvoke();
    // Only the received panel closes here; the sent one waits for OnRematchAcceptedByBothPlayers.
    received_->ClosePanel();
}
// Withdraws the offer on this side. declined_ is not touched: the off callback and
// OnOpponentLeftScoreScreen are what set it.
void RematchView::decline() {
    if (auto* in = input(contexts())) in->OnRematchDeclineClickedActionInvoke();
    closeBoth();
    offered_ = false;
    emit changed();
}

void RematchView::SetDefaults() {
    // Were this mark kept, no later match could offer a rematch.
    declined_ = false;
    offered_ = false;
    atResult_ = false;
    emit changed();
}

void RematchView::OnWiner(model::GameEntity&, int) {
    model::Contexts& world = contexts();
    OnlinePlay* online = host()->find<OnlinePlay>();
    // A peer is another phone over Bluetooth or in an online room. The null test comes first
    // because a Bluetooth game may have no online flow.
    const bool peer =
        world.core.isBluetoothGame() || (online != nullptr && online->mirror().InRoom());
    // A room played against a bot has a peer yet gets no offer: offered_ stays false while
    // atResult_ still becomes true.
    offered_ = peer && !world.game.isVsBotGame() && !world.game.isOfflineGame() && !declined_;
    atResult_ = true;
    emit changed();
}

void RematchView::OnRematchRequestClicked(core_state::CoreEntity&) {
    sent_->OpenPanel();
}

void RematchView::OnRematchRequestRecieved(core_state::CoreEntity&) {
    // A request that arrives after both sides have agreed must not open the panel again.
    if (!contexts().core.isRematchAcceptedByBothPlayers()) received_->OpenPanel();
}

void RematchView::OnRematchAcceptedByBothPlayers(core_state::CoreEntity&) {
    closeBoth();
    offered_ = false;
    emit changed();
}

void RematchView::OnOpponentLeftScoreScreen(core_state::CoreEntity&) {
    closeBoth();
    offered_ = false;
    declined_ = true;
    emit changed();
}

// No signal is needed, since no property of this view changes.
void RematchView::OnYouLeftOnlineMatch(core_state::CoreEntity&) {
    closeBoth();
}

void RematchView::OnOnMainMenu(core_state::CoreEntity&) {
    closeBoth();
    SetDefaults();
}

// -- emoji chat --------------------------------------------------------------------

model::IChatService* ChatView::chat() const {
    // QML may read the lists before there is a host, and contexts() would then dereference null.
    if (host() == nullptr) return nullptr;
    model::Contexts& world = contexts();
    return world.meta.hasChatService() ? world.meta.chatService().instance : nullptr;
}

QStringList ChatView::faces() const {
    QStringList list;
    // Only the first pack is used, and front() on an empty list is undefined, hence the test.
    if (model::IChatService* service = chat(); service && !service->faceEmojiPackList().empty()) {
        for (const std::string& face : service->faceEmojiPackList().front().packSpriteList)
            list << q(face);
    }
    return list;
}

QStringList ChatView::phrases() const {
    QStringList list;
    model::IChatService* service = chat();
    if (service == nullptr || service->textEmojiPackList().empty()) return list;
    const auto& persian = service->textEmojiPackList().front().packStringList;
    const auto& english = ChatService::englishPhrases();
    for (std::size_t i = 0; i < persian.size(); ++i) {
        // The Persian list sets the length and English replaces it position by position. With 10
        // Persian and 8 English phrases, the last two stay Persian. An index thus means the same
        // phrase in both languages, which matters because only the index is sent.
        list << q(english_ && i < english.size() ? english[i] : persian[i]);
    }
    return list;
}

void ChatView::CreateListener() {
    contexts().game.createEntity().AddEmojiChatListener(this);
    // The lists read as empty while there was no host; this has QML read them again.
    emit changed();
}

// Fills in a choice with exactly one of the two kind flags set and hands it to the input service.
// It shows no bubble itself; that is left to OnEmojiChat.
void ChatView::send(int pack, int index, bool face) {
    model::EmojiChoice choice;
    choice.packIndex = pack;
    choice.emojiIndex = index;
    choice.isFaceEmoji = face;
    choice.isTextEmoji = !face;
    if (contexts().meta.hasInputService()) {
        contexts().meta.inputService().instance->OnSendEmojiButtonClickedInvoke(choice);
    }
}

void ChatView::sendFace(int index) {
    send(0, index, true);
}
void ChatView::sendText(int index) {
    // The pack number must stay the one OnEmojiChat tests for, or the texts would be dropped
    // there.
    send(500, index, false);
}

void ChatView::OnEmojiChat(model::GameEntity& entity, int packIndex, int emojiIndex) {
    const bool received = entity.isRecieved();
    // An entity marked neither received nor sent is ignored; one marked both counts as received.
    if (!received && !entity.isSend()) return;
    const bool face = entity.isFaceEmoji();
    if (!face && !entity.isTextEmoji()) return;
    QString content;
    if (face) {
        const QStringList list = faces();
        // The index may come from the other phone, so it is checked against the local list.
        // Without a chat service that list is empty and no emoji passes.
        if (packIndex != 0 || emojiIndex < 0 || emojiIndex >= list.size()) return;
        content = list[emojiIndex];
    } else {
        const QStringList list = phrases();
        if (packIndex != 500 || emojiIndex < 0 || emojiIndex >= list.size()) return;
        content = list[emojiIndex];
    }
    // Own bubbles are 0 and 1, the opponent's 2 and 3, the face before the text: a received text
    // gives 2 + 1 = 3. The getters in the header rely on this order.
    Bubble& bubble = bubbles_[(received ? 2U : 0U) + (face ? 0U : 1U)];
    bubble.content = content;
    bubble.shown = true;
    // Without this, the timer of an earlier emoji would hide the new one too soon.
    host()->engine().tasks().stop(bubble.hide);
    // The reference stays good because the bubble is an element of a fixed member array. Only
    // shown is cleared; the content stays until the next emoji replaces it.
    bubble.hide = after(kShownSeconds, [this, &bubble] {
        bubble.shown = false;
        emit changed();
    });
    emit changed();
}

}  // namespace velmora::online

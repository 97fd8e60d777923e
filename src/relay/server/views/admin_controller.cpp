/*
 * Keeps the screen's copy of the relay's state and passes the screen's commands on to the server.
 * News comes in through the two view interfaces and the ban callback: rows go into the keyed
 * models, and single values are stored here and then announced by a signal, on which QML reads the
 * property again. Ban and chat commands store nothing here; their effect shows when it is reported
 * back. The constructor signs this object up with the bans, the master and the chat server, and
 * the destructor signs it off from each.
 */
#include "relay/server/views/admin_controller.h"

namespace velmora::relay {
namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// What a row of the stored messages shows of a label: a message may run to
// 64 KB, and a row that lays out all of it holds the server's thread up. The
// row shows the label's start, cut at a letter, and marks the cut.
QString rowOfLabel(const std::string& text) {
    constexpr std::size_t kShownBytes = 1000;
    if (text.size() <= kShownBytes) return q(text);
    // text[end] is the first byte left out, and it exists because the text is longer than the
    // limit. A UTF-8 continuation byte there means the cut would split a letter, so the cut moves
    // back: for a letter in bytes 998 to 1000 it goes 1000, 999, 998, and the row keeps bytes 0 to
    // 997.
    std::size_t end = kShownBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U) --end;
    return q(text.substr(0, end)) + QStringLiteral("\u2026");
}

}  // namespace

// The role names fix the order of the values: the lists given to upsert below must follow the
// order named here.
AdminController::AdminController(RelayServerApp& app, QObject* parent)
    : QObject(parent),
      app_(app),
      rooms_({"roomName", "isOpen", "isVisible", "maxPlayers", "currentPlayers", "players"}),
      players_({"data1Text", "data2Text", "data3Text", "data4Text"}),
      chatters_({"seq", "idText", "statusText", "friendsText", "channelText"}) {
    // storedLabelChanged writes only into slots that exist, so the list gets its full length
    // before the chat server is given this view.
    for (std::size_t i = 0; i < TarnwickMirrorServer_CHAT::kStoredMessages; ++i)
        storedLabels_.append(QString());
    app_.bans().onChanged([this] { emit bansChanged(); });
    // The number sent with an action is used as a chatter's seq, the key of its row; an action of
    // another name is ignored.
    connect(&chatters_, &KeyedRowsModel::acted, this,
            [this](const QString& action, qulonglong seq) {
                if (action == QStringLiteral("kick")) kick(seq);
                if (action == QStringLiteral("redirector")) setRedirector(seq);
            });
    app_.master().SetAdminView(this);
    app_.chat().SetAdminView(this);
}

// The callback and the views carry this object's address, so app_ must still be alive here to drop
// them. The models outlive this body, as members are destroyed after it.
AdminController::~AdminController() {
    app_.bans().onChanged(nullptr);
    app_.master().SetAdminView(nullptr);
    app_.chat().SetAdminView(nullptr);
}

bool AdminController::tcp() const {
    return app_.network().transport() == net::Transport::Tcp;
}

QString AdminController::endpoint() const {
    // The first arg fills %1 and %2 together, which leaves %3 for the port.
    return QStringLiteral("%1 %2:%3")
        .arg(tcp() ? QStringLiteral("TCP") : QStringLiteral("UDP"), q(app_.config().address))
        .arg(app_.config().port);
}

QStringList AdminController::bans() const {
    QStringList out;
    for (const auto& id : app_.bans().BanIdsList()) out.append(q(id));
    return out;
}

int AdminController::debugLevel() const {
    // The screen counts one below the log: a level of 3 reads as 2.
    return static_cast<int>(app_.log().level()) - 1;
}

void AdminController::say(const QString& text) {
    status_ = text;
    emit statusChanged();
}

void AdminController::startServer() {
    // A returned error is shown as the status. serverOn_ is not set here: it follows
    // serverStateChanged.
    if (auto error = app_.StartServer()) {
        say(q(*error));
    } else {
        say(QStringLiteral("Listening on ") + endpoint());
    }
}

void AdminController::stopServer() {
    app_.StopServer();
    say(QStringLiteral("Stopped"));
}

void AdminController::deletePrefs() {
    app_.DeletePrefs();
    say(QStringLiteral("Every stored preference deleted"));
}

void AdminController::showRelayPage() {
    chatPage_ = false;
    emit pageChanged();
}

void AdminController::showChatPage() {
    chatPage_ = true;
    emit pageChanged();
}

void AdminController::setTcp(bool useTcp) {
    app_.portTester().OnTcpToggle(useTcp);
    emit tcpChanged();
    // endpoint() names the transport and is announced by this signal, so the shown address line
    // would keep the old transport without it.
    emit serverOnChanged();
}

void AdminController::setDebugLevel(int choice) {
    app_.log().SetDebugLevel(choice);
    emit debugLevelChanged();
}

void AdminController::ban(const QString& id) {
    // The list is announced by the callback set in the constructor, not here.
    app_.bans().AddOrRemoveBan(true, id.toStdString());
}
void AdminController::unban(const QString& id) {
    app_.bans().AddOrRemoveBan(false, id.toStdString());
}
void AdminController::loadSaved() {
    app_.chat().OnLoadSavedClicked();
}
void AdminController::clearSavedPrefs() {
    app_.chat().ClearPrefs();
}
void AdminController::deleteMessagesFrom(const QString& id) {
    app_.chat().DeleteAllMessagesFromThisUser(id.toStdString());
}
void AdminController::kick(qulonglong seq) {
    app_.chat().KickMe(seq);
}
void AdminController::setRedirector(qulonglong seq) {
    app_.chat().SetRedirector(seq);
}

void AdminController::roomRowChanged(const RoomView_Server& row) {
    QStringList members;
    for (const auto& id : row.playersDropdown) members.append(q(id));
    // The member ids travel as one nested list, the sixth value, under the role "players".
    rooms_.upsert(row.key, {q(row.roomName), q(row.isOpen), q(row.isVisible), q(row.maxPlayers),
                            q(row.currentPlayers), members});
}

void AdminController::roomRowRemoved(std::uint64_t key) {
    rooms_.remove(key);
}

void AdminController::playerRowAdded(const PlayerView_Server& row) {
    players_.upsert(row.key,
                    {q(row.data1Text), q(row.data2Text), q(row.data3Text), q(row.data4Text)});
}

void AdminController::playerRowRemoved(std::uint64_t key) {
    players_.remove(key);
}

void AdminController::countersChanged(const MasterCounters& c) {
    counters_ = {
        {"Total_PlayerCount", static_cast<int>(c.Total_PlayerCount)},
        {"Total_RoomCount", static_cast<int>(c.Total_RoomCount)},
        {"ClassicVelmora_PlayerCount", static_cast<int>(c.ClassicVelmora_PlayerCount)},
        {"ClassicVelmora_RoomCount", static_cast<int>(c.ClassicVelmora_RoomCount)},
        {"RemasteredVelmora_PlayerCount", static_cast<int>(c.RemasteredVelmora_PlayerCount)},
        {"RemasteredVelmora_RoomCount", static_cast<int>(c.RemasteredVelmora_RoomCount)},
        {"Mirelune_PlayerCount", static_cast<int>(c.Mirelune_PlayerCount)},
        {"Mirelune_RoomCount", static_cast<int>(c.Mirelune_RoomCount)},
    };
    emit countersUpdated();
}

void AdminController::chatterChanged(const Chatter& chatter) {
    // seq is the row's key and also its first value. An added chatter comes through here too, and
    // upsert appends it when the key is new.
    chatters_.upsert(chatter.seq,
                     {QVariant::fromValue(static_cast<qulonglong>(chatter.seq)), q(chatter._text),
                      q(chatter._dynamicText), q(chatter._dynamicText2), q(chatter._dynamicText3)});
}

void AdminController::chatterMovedToTop(const Chatter& chatter) {
    chatters_.moveToTop(chatter.seq);
}

void AdminController::chatterRemoved(std::uint64_t seq) {
    chatters_.remove(seq);
}

void AdminController::onlinesChanged(std::size_t connections) {
    onlines_ = static_cast<int>(connections);
    emit onlinesUpdated();
}

void AdminController::serverStateChanged(bool on) {
    serverOn_ = on;
    emit serverOnChanged();
}

void AdminController::storedLabelChanged(std::size_t index, const std::string& text) {
    if (index >= static_cast<std::size_t>(storedLabels_.size())) return;
    // The text is stored at once and only the signal waits, so labels changed twice in a turn show
    // their last text.
    storedLabels_[static_cast<int>(index)] = rowOfLabel(text);
    // A stored message moves every label at once, and each telling makes the
    // list build its rows again: it is told once, after the server's turn.
    if (labelsPending_) return;
    labelsPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the signal, so a label changed by a listener queues a new telling.
            // Ten changes in one turn store ten texts but queue one call.
            labelsPending_ = false;
            emit storedLabelsChanged();
        },
        Qt::QueuedConnection);
}

}  // namespace velmora::relay

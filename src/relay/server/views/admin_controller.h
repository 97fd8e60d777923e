/*
 * Gives the QML screen a single object to bind to, which is at the same time the listener of the
 * master server and of the chat server. The overrides receive the servers' changes and update the
 * models or the private fields; the signals then make QML call the getters again. The invokable
 * methods run the other way, from a button to the server, and return nothing, so an outcome worth
 * telling is put in status.
 */
#pragma once

#include <QObject>
#include <QStringList>

#include "relay/chat/chatter.h"
#include "relay/server/admin_rows.h"
#include "relay/server/relay_server_app.h"
#include "relay/server/views/row_models.h"

namespace velmora::relay {

// The admin screen's side of the server: it hears every row and counter
// change and turns the screen's buttons into the server's operations.
class AdminController : public QObject, public MasterAdminView, public ChatAdminView {
    Q_OBJECT
    Q_PROPERTY(QObject* rooms READ rooms CONSTANT)
    Q_PROPERTY(QObject* players READ players CONSTANT)
    Q_PROPERTY(QObject* chatters READ chatters CONSTANT)
    Q_PROPERTY(QVariantMap counters READ counters NOTIFY countersUpdated)
    Q_PROPERTY(int onlines READ onlines NOTIFY onlinesUpdated)
    Q_PROPERTY(bool serverOn READ serverOn NOTIFY serverOnChanged)
    Q_PROPERTY(bool chatPage READ chatPage NOTIFY pageChanged)
    Q_PROPERTY(bool tcp READ tcp NOTIFY tcpChanged)
    Q_PROPERTY(QString endpoint READ endpoint NOTIFY serverOnChanged)
    Q_PROPERTY(QStringList bans READ bans NOTIFY bansChanged)
    Q_PROPERTY(QStringList storedLabels READ storedLabels NOTIFY storedLabelsChanged)
    Q_PROPERTY(int debugLevel READ debugLevel NOTIFY debugLevelChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)

  public:
    // Keeps a reference to app, which has to outlive this object because the destructor still uses
    // it.
    AdminController(RelayServerApp& app, QObject* parent = nullptr);
    ~AdminController() override;

    // The models are members, so their addresses stay the same for this object's life and the
    // properties can be CONSTANT; changes to the rows are told by the models themselves.
    QObject* rooms() { return &rooms_; }
    QObject* players() { return &players_; }
    QObject* chatters() { return &chatters_; }
    // Empty until the first countersChanged, so QML finds no key in it before then.
    QVariantMap counters() const { return counters_; }
    int onlines() const { return onlines_; }
    // The state last reported through serverStateChanged, not the result of pressing start or
    // stop.
    bool serverOn() const { return serverOn_; }
    bool chatPage() const { return chatPage_; }
    bool tcp() const;
    QString endpoint() const;
    QStringList bans() const;
    QStringList storedLabels() const { return storedLabels_; }
    int debugLevel() const;
    QString status() const { return status_; }

    Q_INVOKABLE void startServer();
    Q_INVOKABLE void stopServer();
    Q_INVOKABLE void deletePrefs();
    Q_INVOKABLE void showRelayPage();
    Q_INVOKABLE void showChatPage();
    Q_INVOKABLE void setTcp(bool tcp);
    Q_INVOKABLE void setDebugLevel(int choice);
    Q_INVOKABLE void ban(const QString& id);
    Q_INVOKABLE void unban(const QString& id);
    Q_INVOKABLE void loadSaved();
    Q_INVOKABLE void clearSavedPrefs();
    Q_INVOKABLE void deleteMessagesFrom(const QString& id);
    // Takes the chatter's seq, which the screen has from the row's key or its "seq" role.
    Q_INVOKABLE void kick(qulonglong seq);
    Q_INVOKABLE void setRedirector(qulonglong seq);

    // MasterAdminView
    void roomRowChanged(const RoomView_Server& row) override;
    void roomRowRemoved(std::uint64_t key) override;
    void playerRowAdded(const PlayerView_Server& row) override;
    void playerRowRemoved(std::uint64_t key) override;
    // Replaces the whole map, so counts from two reports are not mixed.
    void countersChanged(const MasterCounters& counters) override;
    // ChatAdminView
    void chatterAdded(const Chatter& chatter) override { chatterChanged(chatter); }
    void chatterChanged(const Chatter& chatter) override;
    void chatterMovedToTop(const Chatter& chatter) override;
    void chatterRemoved(std::uint64_t seq) override;
    void onlinesChanged(std::size_t connections) override;
    void serverStateChanged(bool on) override;
    void storedLabelChanged(std::size_t index, const std::string& text) override;

  signals:
    // Named apart from countersChanged, which is the view's override; onlinesUpdated differs from
    // onlinesChanged for the same reason.
    void countersUpdated();
    void onlinesUpdated();
    // Also the notice for endpoint, so it must be sent when the transport changes as well as when
    // the server goes on or off.
    void serverOnChanged();
    void pageChanged();
    void tcpChanged();
    void bansChanged();
    void storedLabelsChanged();
    void debugLevelChanged();
    void statusChanged();

  private:
    void say(const QString& text);

    RelayServerApp& app_;
    KeyedRowsModel rooms_;
    KeyedRowsModel players_;
    // Keyed by Chatter::seq, the same number that kick and setRedirector take.
    KeyedRowsModel chatters_;
    QVariantMap counters_;
    int onlines_ = 0;
    bool serverOn_ = false;
    bool chatPage_ = false;
    // Its length is fixed in the constructor, and an index past it is ignored. Long labels are
    // held here already shortened.
    QStringList storedLabels_;
    // True while a queued storedLabelsChanged has yet to run; further label changes then queue no
    // other.
    bool labelsPending_ = false;
    QString status_;
};

}  // namespace velmora::relay

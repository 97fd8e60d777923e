/*
 * Joins three sides in one object: properties and invokable calls for a Qt screen, a listener for
 * chat events, and the clients that do the work. A call from the screen passes through to `chat_`,
 * and what the listener hears ends up in `lines_`. The object puts itself on the listener list of
 * its own `chat_`, so the two live and die together.
 */
#pragma once

#include <QObject>
#include <QStringList>
#include <memory>

#include "platform/engine/random.h"
#include "platform/net/event_loop.h"
#include "relay/chat/chat_client.h"
#include "relay/client/tarnwick_mirror.h"

namespace velmora::relay {

// The chat client's test controls, shown in a test build: its own relay
// client and chat client against this very server, and a log of what the
// chat listener hears. The game will host the same controls once its screens
// exist.
class TestChatClient : public QObject, public ITWchatListener {
    Q_OBJECT
    Q_PROPERTY(bool p1 READ p1 WRITE setP1 NOTIFY p1Changed)
    Q_PROPERTY(bool connected READ connected NOTIFY connectedChanged)
    Q_PROPERTY(QStringList lines READ lines NOTIFY linesChanged)

  public:
    TestChatClient(net::EventLoop& loop, const std::string& address, std::uint16_t port, bool udp,
                   QObject* parent = nullptr);
    ~TestChatClient() override;

    bool p1() const { return chat_.IsP1(); }
    void setP1(bool p1);
    // Read from `chat_` each time; the signal for it comes from the connected and disconnected
    // callbacks alone.
    bool connected() const { return chat_.connectedAlready(); }
    QStringList lines() const { return lines_; }

    // These calls return nothing, so a screen follows their effect through `lines` and
    // `connected`.
    Q_INVOKABLE void join();
    Q_INVOKABLE void leave();
    Q_INVOKABLE void sendPublic(const QString& message, const QString& channel);
    Q_INVOKABLE void whisper(const QString& message, const QString& recipient);
    Q_INVOKABLE void sendStatus(int status);
    Q_INVOKABLE void sendFriends(const QString& list);
    Q_INVOKABLE void subscribePublicRoom();

    void OnTwConnected() override;
    void OnTwDisconnected() override;
    void OnTwGetMessages(const std::string& channelName, const WireText& senders,
                         const WireText& messages) override;
    void OnTwPrivateMessage(const WireText& sender, const WireText& message,
                            const WireText& channelName, std::int32_t type) override;
    void OnTwSubscribed(const std::vector<std::string>& channels) override;
    void OnTwUnsubscribed(const std::vector<std::string>& channels) override;
    void OnTwStatusUpdate(const WireText& user, std::int32_t status) override;
    void OnTwUserSubscribed(const WireText& channel, const WireText& user) override;
    void OnTwUserUnsubscribed(const WireText& channel, const WireText& user) override;

  signals:
    void p1Changed();
    void connectedChanged();
    void linesChanged();

  private:
    void add(const QString& line);

    // The order of these members matters: `mirror_` is built from `random_` and `log_`, and
    // `chat_` from `mirror_` and `log_`. Destruction runs the other way, so each is gone before
    // what it was built from.
    engine::Random random_;
    RelayLog log_;
    TarnwickMirror mirror_;
    TarnwickMirrorClientManager_CHAT chat_;
    // Newest first, and held to a fixed length by `add`.
    QStringList lines_;
};

}  // namespace velmora::relay

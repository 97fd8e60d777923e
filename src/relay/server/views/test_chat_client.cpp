/*
 * Drives a chat client from Qt calls and turns what it reports into lines of text. Requests
 * convert their QString arguments to UTF-8 and go straight to `chat_`, while the `OnTw...`
 * callbacks each format one line and hand it to `add`. The signals emitted here tell bound
 * properties to be read again, so state held in `chat_` needs no copy in this class.
 */
#include "relay/server/views/test_chat_client.h"

namespace velmora::relay {
namespace {

constexpr int kMaxLines = 200;

// Absent and empty are different values on the wire, so an absent text gets a visible marker while
// an empty one stays blank in the line.
QString q(const WireText& text) {
    return text ? QString::fromStdString(*text) : QStringLiteral("(absent)");
}

}  // namespace

TestChatClient::TestChatClient(net::EventLoop& loop, const std::string& address, std::uint16_t port,
                               bool udp, QObject* parent)
    : QObject(parent), random_(1), mirror_(loop, random_, log_), chat_(mirror_, log_, true) {
    AppSettings settings;
    settings.Server = address;
    settings.PortRealtime = port;
    settings.Protocol = udp ? ConnectionProtocol::Udp : ConnectionProtocol::Tcp;
    // The settings and the chat client are given to `mirror_` before `chat_` starts, so the start
    // finds the address, port and protocol in place.
    mirror_.OnDorranSelfHostedPhotonRealtimeServerSettings(settings);
    mirror_.SetChatClient(&chat_);
    chat_.Start();
    chat_.AddMeToList(this);
}

TestChatClient::~TestChatClient() {
    // This body runs before the members are destroyed, and `lines_` goes before `chat_`. Leaving
    // the list here keeps `chat_` from holding a listener whose `lines_` is already gone.
    chat_.RemoveFromList(this);
}

// Starts the chat client again after the switch, and emits the signal even when the value is the
// one already set.
void TestChatClient::setP1(bool p1) {
    chat_.SetP1(p1);
    chat_.Start();
    emit p1Changed();
}

void TestChatClient::add(const QString& line) {
    // The newest line is first, so trimming takes the oldest from the end: with 200 lines held,
    // the next one pushes out the last.
    lines_.prepend(line);
    while (lines_.size() > kMaxLines) lines_.removeLast();
    emit linesChanged();
}

void TestChatClient::join() {
    chat_.JoinServer();
}
void TestChatClient::leave() {
    chat_.LeaveServer();
}
void TestChatClient::sendPublic(const QString& message, const QString& channel) {
    chat_.SendPublicMessage(message.toStdString(), channel.toStdString());
}
void TestChatClient::whisper(const QString& message, const QString& recipient) {
    // This name differs from the call in `sendPublic` by the case of one letter, and its second
    // argument is a recipient, not a channel.
    chat_.SendpublicMessage(message.toStdString(), recipient.toStdString());
}
void TestChatClient::sendStatus(int status) {
    chat_.SendStatusToServer(status);
}
void TestChatClient::sendFriends(const QString& list) {
    chat_.UpdateFriendList(list.toStdString());
}
void TestChatClient::subscribePublicRoom() {
    chat_.SendPublicChatRoomSubscriptionToUpdateOnServer();
}

void TestChatClient::OnTwConnected() {
    add(QStringLiteral("connected as ") + QString::fromStdString(chat_.playfabId()));
    emit connectedChanged();
}

void TestChatClient::OnTwDisconnected() {
    add(QStringLiteral("disconnected"));
    emit connectedChanged();
}

void TestChatClient::OnTwGetMessages(const std::string& channelName, const WireText& senders,
                                     const WireText& messages) {
    // One `arg` call with all three texts fills the markers in a single pass, so a "%3" typed by a
    // sender stays as it was typed.
    add(QStringLiteral("[%1] %2: %3")
            .arg(QString::fromStdString(channelName), q(senders), q(messages)));
}

void TestChatClient::OnTwPrivateMessage(const WireText& sender, const WireText& message,
                                        const WireText& channelName, std::int32_t type) {
    add(QStringLiteral("whisper %1 (%2, %3): %4")
            .arg(q(sender), q(channelName))
            .arg(type)
            .arg(q(message)));
}

void TestChatClient::OnTwSubscribed(const std::vector<std::string>& channels) {
    // Shows the first channel alone; the check keeps `front` from being called on an empty list.
    add(QStringLiteral("subscribed: ") +
        QString::fromStdString(channels.empty() ? "" : channels.front()));
}

void TestChatClient::OnTwUnsubscribed(const std::vector<std::string>& channels) {
    add(QStringLiteral("unsubscribed, left: ") +
        QString::fromStdString(channels.empty() ? "" : channels.front()));
}

void TestChatClient::OnTwStatusUpdate(const WireText& user, std::int32_t status) {
    add(QStringLiteral("status of %1: %2").arg(q(user)).arg(status));
}

void TestChatClient::OnTwUserSubscribed(const WireText& channel, const WireText& user) {
    add(QStringLiteral("%1 joined %2").arg(q(user), q(channel)));
}

void TestChatClient::OnTwUserUnsubscribed(const WireText& channel, const WireText& user) {
    add(QStringLiteral("%1 left %2").arg(q(user), q(channel)));
}

}  // namespace velmora::relay

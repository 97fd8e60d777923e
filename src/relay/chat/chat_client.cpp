/*
 * Turns calls of a chat view into records on the shared link, and records from the server into
 * calls on the registered listeners. Work that needs the connection goes through
 * WaitUntilConnected, which runs it at once or queues it until OnClientConnected. The id fixed by
 * Start goes out as the sender of each record, so Start has to come before the first send.
 */
#include "relay/chat/chat_client.h"

#include <algorithm>

#include "relay/wire/key_codes.h"
#include "relay/wire/wire_texts.h"

namespace velmora::relay {
namespace {

constexpr const char* kServerChannel = "ServerMessage";
constexpr const char* kPublicRoom = "publicChatRoom";

// An empty message goes out as "Rdm msg0", so chat records sent here have some content.
std::string orFiller(const std::string& message) {
    return message.empty() ? std::string("Rdm msg") + "0" : message;
}

}  // namespace

TarnwickMirrorClientManager_CHAT::TarnwickMirrorClientManager_CHAT(ChatLink& link, RelayLog& log,
                                                                   bool isP1)
    : link_(link), log_(log), isP1_(isP1) {}

// Records carry the id set here, while SendPlayfabIdToUpdateOnServer works its id out from isP1_
// again. The server drops messages whose sender is not the stored id, so SetP1 belongs before
// Start.
void TarnwickMirrorClientManager_CHAT::Start() {
    playfabId_ = isP1_ ? "p1" : "p2";
}

void TarnwickMirrorClientManager_CHAT::AddMeToList(ITWchatListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
        listeners_.push_back(listener);
    }
}

void TarnwickMirrorClientManager_CHAT::RemoveFromList(ITWchatListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

// Joining while connected replays the connect steps: the id is sent again and the listeners hear
// OnTwConnected once more.
void TarnwickMirrorClientManager_CHAT::JoinServer() {
    if (connectedAlready_) {
        OnClientConnected();
    } else {
        link_.StartClient();
    }
}

void TarnwickMirrorClientManager_CHAT::LeaveServer() {
    link_.StopClient();
}

// The action may run long after this call returns, so whatever it captures must live until then;
// the senders below capture their arguments by value.
void TarnwickMirrorClientManager_CHAT::WaitUntilConnected(std::function<void()> act) {
    if (link_.LinkConnected()) {
        act();
    } else {
        waiting_.push_back(std::move(act));
    }
}

void TarnwickMirrorClientManager_CHAT::SendPlayfabIdToUpdateOnServer() {
    WaitUntilConnected([this] {
        const std::string id = isP1_ ? "p1" : "p2";
        SendServerMessage(id, TwmKeyCodes::StorePlayfabId);
        log_.SharedDebug(id, TwDebugLevel::All, true);
    });
}

void TarnwickMirrorClientManager_CHAT::SendPublicChatRoomSubscriptionToUpdateOnServer() {
    WaitUntilConnected(
        [this] { SendServerMessage(std::string(kPublicRoom), TwmKeyCodes::Subscription); });
}

void TarnwickMirrorClientManager_CHAT::SendStatusToServer(std::int32_t status) {
    WaitUntilConnected(
        [this, status] { SendServerMessage(std::to_string(status), TwmKeyCodes::StatusToServer); });
}

void TarnwickMirrorClientManager_CHAT::SendFriendListToServer(const std::string& list) {
    WaitUntilConnected([this, list] { SendServerMessage(list, TwmKeyCodes::FriendList); });
}

void TarnwickMirrorClientManager_CHAT::SendServerMessage(const WireText& message,
                                                         std::int32_t keyCode) {
    link_.SendRecord(TwmNetworkMessage(message, std::string(), playfabId_,
                                       std::string(kServerChannel), keyCode));
}

void TarnwickMirrorClientManager_CHAT::SendPublicMessage(const std::string& message,
                                                         const WireText& channel) {
    link_.SendRecord(TwmNetworkMessage(orFiller(message), std::string("Global"), playfabId_,
                                       channel, TwmKeyCodes::Global));
}

// A whisper puts its recipient in the channel field, where the server looks for it, and differs
// from a channel message by its key code and its missing target text.
void TarnwickMirrorClientManager_CHAT::SendpublicMessage(const std::string& message,
                                                         const WireText& recipient) {
    link_.SendRecord(TwmNetworkMessage(orFiller(message), std::string(), playfabId_, recipient,
                                       TwmKeyCodes::Whisper));
}

void TarnwickMirrorClientManager_CHAT::OnClientConnected() {
    connectedAlready_ = true;
    log_.SharedDebug("OnClientConnected", TwDebugLevel::Important);
    // The id goes first, because the server matches the sender of later messages against it.
    SendPlayfabIdToUpdateOnServer();
    // The queue is emptied before its actions run, so an action that has to wait again lands in a
    // fresh queue instead of growing the one being walked.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& act : waiting) act();
    // The copy lets a listener add or remove itself during its call. One removed by another
    // listener is still called in this round, so it must stay alive until the round ends.
    for (auto* listener : std::vector(listeners_)) listener->OnTwConnected();
}

// Actions still waiting are kept, and run at the next connect.
void TarnwickMirrorClientManager_CHAT::OnClientDisConnected() {
    connectedAlready_ = false;
    log_.SharedDebug("OnClientDisConnected", TwDebugLevel::Important);
    for (auto* listener : std::vector(listeners_)) listener->OnTwDisconnected();
}

void TarnwickMirrorClientManager_CHAT::OnGlobalMessage(const std::string& channel,
                                                       const TwmNetworkMessage& message) {
    for (auto* listener : std::vector(listeners_))
        listener->OnTwGetMessages(channel, message.sender, message.content);
}

void TarnwickMirrorClientManager_CHAT::OnWhisperMessage(const TwmNetworkMessage& message) {
    for (auto* listener : std::vector(listeners_)) {
        listener->OnTwPrivateMessage(message.sender, message.content, message.channel,
                                     message.keyCode);
    }
}

void TarnwickMirrorClientManager_CHAT::ProcessSystemMessage(const TwmNetworkMessage& message) {
    const auto listeners = listeners_;
    switch (message.keyCode) {
        case TwmKeyCodes::SubscriptionDelivery:
        case TwmKeyCodes::UnSubscriptionDelivery: {
            // The joined text stays one element, as the server sends it.
            const std::vector<std::string> channels{message.content.value_or("")};
            for (auto* l : listeners) {
                if (message.keyCode == TwmKeyCodes::SubscriptionDelivery) {
                    l->OnTwSubscribed(channels);
                } else {
                    l->OnTwUnsubscribed(channels);
                }
            }
            break;
        }
        case TwmKeyCodes::StatusFromServer: {
            // A status that is not a number reaches no listener: "3" is passed on as 3, while
            // "away" or a missing text ends here.
            auto status = parseInt32(message.content.value_or(""));
            if (!status) return;
            for (auto* l : listeners) l->OnTwStatusUpdate(message.sender, *status);
            log_.SharedDebug("friend status changed:" + message.content.value_or(""),
                             TwDebugLevel::All);
            break;
        }
        case TwmKeyCodes::AnotherUserSubscribedToChannel:
            // In these notices the content is the id of the user who joined or left, not a text to
            // show.
            for (auto* l : listeners) l->OnTwUserSubscribed(message.channel, message.content);
            break;
        case TwmKeyCodes::AnotherUserUnSubscribedToChannel:
            for (auto* l : listeners) l->OnTwUserUnsubscribed(message.channel, message.content);
            break;
        default:
            break;
    }
}

}  // namespace velmora::relay

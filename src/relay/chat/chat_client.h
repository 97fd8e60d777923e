#pragma once

#include <functional>
#include <string>
#include <vector>

#include "relay/wire/network_message.h"
#include "relay/wire/relay_log.h"

namespace velmora::relay {

// What the chat client needs of the relay client's connection, which it shares.
class ChatLink {
  public:
    virtual ~ChatLink() = default;
    // Connected, not merely connecting.
    virtual bool LinkConnected() const = 0;
    virtual void SendRecord(const TwmNetworkMessage& message) = 0;
    virtual void StartClient() = 0;
    virtual void StopClient() = 0;
};

// A chat view implements what it needs; every operation does nothing unless
// overridden.
class ITWchatListener {
  public:
    virtual ~ITWchatListener() = default;
    virtual void OnTwDisconnected() {}
    virtual void OnTwConnected() {}
    virtual void OnTwGetMessages(const std::string& /*channelName*/, const WireText& /*senders*/,
                                 const WireText& /*messages*/) {}
    virtual void OnTwPrivateMessage(const WireText& /*sender*/, const WireText& /*message*/,
                                    const WireText& /*channelName*/, std::int32_t /*type*/) {}
    virtual void OnTwSubscribed(const std::vector<std::string>& /*channels*/) {}
    virtual void OnTwUnsubscribed(const std::vector<std::string>& /*channels*/) {}
    virtual void OnTwStatusUpdate(const WireText& /*user*/, std::int32_t /*status*/) {}
    virtual void OnTwUserSubscribed(const WireText& /*channel*/, const WireText& /*user*/) {}
    virtual void OnTwUserUnsubscribed(const WireText& /*channel*/, const WireText& /*user*/) {}
};

// The chat client: a test harness of the chat server with the ids "p1" and
// "p2". Records reach it through the relay client's dispatcher.
class TarnwickMirrorClientManager_CHAT {
  public:
    TarnwickMirrorClientManager_CHAT(ChatLink& link, RelayLog& log, bool isP1 = false);

    // Fixes the chat id from `IsP1`, as the object's start does.
    void Start();
    void AddMeToList(ITWchatListener* listener);
    void RemoveFromList(ITWchatListener* listener);

    void SetP1(bool p1) { isP1_ = p1; }
    bool IsP1() const { return isP1_; }
    const std::string& playfabId() const { return playfabId_; }
    bool connectedAlready() const { return connectedAlready_; }

    void JoinServer();
    void LeaveServer();

    // Wait for the connection, then send.
    void SendPlayfabIdToUpdateOnServer();
    void SendPublicChatRoomSubscriptionToUpdateOnServer();
    void SendStatusToServer(std::int32_t status);
    void SendFriendListToServer(const std::string& list);
    // Send at once.
    void SendPublicMessage(const std::string& message, const WireText& channel);
    void SendpublicMessage(const std::string& message, const WireText& recipient);
    void SendServerMessage(const WireText& message, std::int32_t keyCode);

    // The facade's entry points.
    void UpdateStatus(std::int32_t status) { SendStatusToServer(status); }
    void UpdateFriendList(const WireText& list) {
        if (list) SendFriendListToServer(*list);
    }

    // From the relay client.
    void OnClientConnected();
    void OnClientDisConnected();
    void OnGlobalMessage(const std::string& channel, const TwmNetworkMessage& message);
    void OnWhisperMessage(const TwmNetworkMessage& message);
    void ProcessSystemMessage(const TwmNetworkMessage& message);

  private:
    void WaitUntilConnected(std::function<void()> act);

    ChatLink& link_;
    RelayLog& log_;
    bool isP1_;
    std::string playfabId_;
    bool connectedAlready_ = false;
    std::vector<ITWchatListener*> listeners_;
    std::vector<std::function<void()>> waiting_;
};

}  // namespace velmora::relay

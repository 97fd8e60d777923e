#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/net/scheduler.h"
#include "relay/wire/network_message.h"

namespace velmora::relay {

// One chat peer, bound to one client connection. The label texts are what its
// row on the admin screen shows; without a screen they are just kept.
struct Chatter {
    std::uint64_t seq = 0;  // registration order
    net::ConnectionId conn = 0;

    // Starts empty; absent only after a 202 whose content was absent.
    WireText playfabId = std::string();
    WireText status = std::string();
    std::vector<std::string> friendList;  // only grows; duplicates kept
    std::unordered_set<std::string> friendSet;
    std::vector<std::string> roomSubscriptions;  // no name twice
    WireText GameType;                           // the relay game on the same connection
    bool alreadySetRedirector = false;

    std::string _text;          // id label
    std::string _dynamicText;   // status
    std::string _dynamicText2;  // last friend list text
    std::string _dynamicText3;  // last channel or game type

    // Timed tasks that belong to this chatter and end with it.
    std::optional<net::Scheduler::TaskId> duplicateCheck;
    std::optional<net::Scheduler::TaskId> graceTask;
    std::vector<net::Scheduler::TaskId> replays;

    const WireText& GetPlayfabId() const { return playfabId; }
    const WireText& GetStatus() const { return status; }
    const std::vector<std::string>& GetFriends() const { return friendList; }
    const std::vector<std::string>& GetroomSubscription() const { return roomSubscriptions; }
    net::ConnectionId GetConnection() const { return conn; }

    bool subscribedTo(const std::string& channel) const;
    // The subscriptions, each followed by "ô" unless it equals the last one.
    std::string GetroomSubscriptionsForDelivery() const;
};

// What the chat page shows; the server tells it every change. Without one the
// server keeps no rows.
class ChatAdminView {
  public:
    virtual ~ChatAdminView() = default;
    virtual void chatterAdded(const Chatter& chatter) = 0;
    virtual void chatterChanged(const Chatter& chatter) = 0;
    virtual void chatterMovedToTop(const Chatter& chatter) = 0;
    virtual void chatterRemoved(std::uint64_t seq) = 0;
    virtual void onlinesChanged(std::size_t connections) = 0;
    virtual void serverStateChanged(bool on) = 0;
    virtual void storedLabelChanged(std::size_t index, const std::string& text) = 0;
};

}  // namespace velmora::relay

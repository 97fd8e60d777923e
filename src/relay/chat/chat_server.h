#pragma once

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "relay/chat/ban_manager.h"
#include "relay/chat/chatter.h"
#include "relay/chat/preferences_saver.h"
#include "relay/wire/relay_limits.h"
#include "relay/wire/relay_log.h"
#include "relay/wire/server_port.h"

namespace velmora::relay {

// What the chat server asks of the master server beside it.
class RelayDirectory {
  public:
    virtual ~RelayDirectory() = default;
    // The game mode name of the relay player on a connection; none without one.
    virtual const std::string* GameModeOn(net::ConnectionId conn) const = 0;
};

// The chat server: peers, channel messages, whispers, friends' presence,
// channel subscriptions and the last 100 channel messages. Every look-up goes
// through an index (by connection, by id, by channel, by who lists whom as a
// friend) that keeps registration order, so peers see what a scan in that
// order would give.
class TarnwickMirrorServer_CHAT {
  public:
    static constexpr std::size_t kStoredMessages = 100;
    static constexpr std::size_t kClearedKeys = 110;
    static constexpr std::chrono::milliseconds kDuplicateCheck{1000};
    static constexpr std::chrono::milliseconds kPresenceEvery{5000};
    static constexpr std::chrono::milliseconds kGrace{5000};
    // Notices of one slice of the presence round: a round of many chatters
    // with many friends goes out slice by slice, each after what else waits.
    static constexpr std::size_t kPresenceSliceNotices = 2048;
    static constexpr std::chrono::milliseconds kReplayStep{10};
    // Each channel join or leave is told to every member of the channel: in a
    // window of this length at most `RelayLimits::announcementsPerAddress` of
    // the chatters of one source address are, so that toggling a crowded
    // channel, or connecting to join it again and again, cannot keep the
    // server telling.
    static constexpr std::chrono::milliseconds kAnnounceWindow{5000};
    // A replay step waits while more than this, sent to its chatter, is not
    // yet taken by the peer.
    static constexpr std::size_t kReplayBacklog = std::size_t{256} * 1024;
    // The task id the first step of a replay runs under: it runs inside the
    // subscription, not as a task.
    static constexpr net::Scheduler::TaskId kFirstReplayStep = 0;
    // What one turn hands the members of channels at most (at least one copy):
    // a message to a crowd goes out beside the other rooms' moves.
    static constexpr std::size_t kDeliverySlice = 256;
    static constexpr std::size_t kDeliverySliceBytes = std::size_t{1024} * 1024;
    // A channel message of at most this goes out with the next ones to its
    // member (a phone's chat line is a few hundred bytes).
    static constexpr std::size_t kChatLine = 4096;
    // A channel message skips a member with more than this waiting for it.
    static constexpr std::size_t kChatBacklog = std::size_t{512} * 1024;
    // The same while the server's queues over all connections are crowded.
    static constexpr std::size_t kChatBacklogCrowded = std::size_t{256} * 1024;
    // Channel messages waiting for their members, over all addresses.
    static constexpr std::size_t kDeliveriesHeld = std::size_t{64} * 1024 * 1024;

    // What each row of the store shows. A row holds its message's own label,
    // shared, so that moving the store down one row copies no text.
    class StoredLabels {
      public:
        const std::string& operator[](std::size_t index) const {
            static const std::string kNone;
            return rows_[index] ? *rows_[index] : kNone;
        }

      private:
        friend class TarnwickMirrorServer_CHAT;
        std::array<std::shared_ptr<const std::string>, kStoredMessages> rows_;
    };

    TarnwickMirrorServer_CHAT(ServerPort& port, net::Scheduler& scheduler, RelayLog& log,
                              PreferencesSaver& saver, TWBanManager& bans, RelayLimits limits = {});
    ~TarnwickMirrorServer_CHAT();
    TarnwickMirrorServer_CHAT(const TarnwickMirrorServer_CHAT&) = delete;
    TarnwickMirrorServer_CHAT& operator=(const TarnwickMirrorServer_CHAT&) = delete;

    void SetDirectory(const RelayDirectory* directory) { directory_ = directory; }
    void SetAdminView(ChatAdminView* view);

    // The network server started or stopped.
    void OnServerStarted();
    void OnServerStopped();

    void OperateTheChatter(net::ConnectionId conn);
    // Requests 200 to 204, 206 and 207 of a connection.
    void HandleRequest(net::ConnectionId conn, TwmNetworkMessage message);
    void OnPlayerDisconnect(net::ConnectionId conn);
    // A relay player registered on `conn`.
    void SyncGameType(net::ConnectionId conn, const std::string& gameMode);
    void RefreshOnlines();

    // Admin actions.
    void KickMe(std::uint64_t seq);
    void SetRedirector(std::uint64_t seq);
    void OnLoadSavedClicked() { loadStore(true); }
    void ClearPrefs();
    void DeleteAllMessagesFromThisUser(const std::string& id);

    // What tests and the screen read.
    const Chatter* chatterOn(net::ConnectionId conn) const;
    std::size_t chatterCount() const { return chatters_.size(); }
    const std::deque<TwmNetworkMessage>& storedMessages() const { return store_; }
    const StoredLabels& storedLabels() const { return labels_; }
    std::size_t pendingTasks() const;
    bool started() const { return started_; }

  private:
    using Seq = std::uint64_t;
    using SeqSet = std::set<Seq>;

    Chatter* live(Seq seq);
    Chatter* chatterOnConnection(net::ConnectionId conn);
    void Destroy(Chatter& chatter);
    void DestroyDups(Seq seq);
    void send(const Chatter& chatter, const TwmNetworkMessage& message);
    void changed(const Chatter& chatter);

    void setId(Chatter& chatter, WireText id);
    void SetPlayfabId(Chatter& chatter, const WireText& id);
    void SetFriends(Chatter& chatter, const WireText& friends);
    void SetStatus(Chatter& chatter, const WireText& status);
    void SetRoomSubscription(Chatter& chatter, const std::string& channel);
    void RemoveRoomSubscription(Chatter& chatter, const std::string& channel);

    void ChannelMessage(net::ConnectionId conn, TwmNetworkMessage message);
    // Channel messages go to their members a slice a turn, the source
    // addresses in turn (one address's messages keep their order); each is
    // stored as it comes.
    void deliverSome();
    void dropDeliveries();
    void WhisperMessage(net::ConnectionId conn, TwmNetworkMessage message);

    // Presence (friends, statuses, channel notices).
    std::vector<Seq> friendsOf(const Chatter& chatter) const;
    void GetFriendsStatus(Chatter& chatter);
    void BroadcastNotificationsToFriendsWhenStatusChanges(Chatter& chatter);
    void BroadcastOfflineStatusToFriendsWhenPeerGoesOfflineChanges(Chatter& chatter);
    void BroadcastNotificationsToUsersInChannels(Chatter& chatter, const std::string& channel,
                                                 std::int32_t code);
    void SendSubAndUnsubDelivery(bool isSub, Chatter& chatter);
    // Whether a join or leave of the chatter may still be told in this window.
    bool mayAnnounce(const Chatter& chatter);
    void startPresenceLoop();
    void presenceSlice(Seq from);
    // One slice of the presence round from the chatter `from` on, sending
    // about `budget` notices; where the next slice starts, or none at the end.
    std::optional<Seq> BroadcastStatusLoop(Seq from, std::size_t budget);
    void GiveNullChatter5SecondsAndKick(Chatter& chatter);

    // The store of channel messages.
    void addToStore(TwmNetworkMessage message);
    void SetStoredChatsIntoText();
    void showLabels();
    // Puts the store into the preferences if it changed since it was last put.
    void writeStore();
    void loadStore(bool keepEmpty);
    void showLabel(std::size_t index);
    void keepInStore(TwmNetworkMessage message);
    void RequestOlderMessagesOnChannel(Chatter& chatter);
    void replayStep(Seq seq, net::Scheduler::TaskId task, std::size_t index);

    ServerPort& port_;
    net::Scheduler& scheduler_;
    RelayLog& log_;
    PreferencesSaver& saver_;
    TWBanManager& bans_;
    RelayLimits limits_;
    const RelayDirectory* directory_ = nullptr;
    ChatAdminView* view_ = nullptr;
    bool started_ = false;

    Seq nextSeq_ = 1;
    std::map<Seq, std::unique_ptr<Chatter>> chatters_;
    std::unordered_map<net::ConnectionId, Seq> byConnection_;
    std::unordered_map<std::string, SeqSet> byId_;
    std::unordered_map<std::string, SeqSet> friendOf_;  // id -> chatters that list it
    std::unordered_map<std::string, SeqSet> subscribers_;
    std::optional<net::Scheduler::TaskId> presenceLoop_;
    // Joins and leaves told for each source address in its current window.
    struct Announced {
        net::Clock::time_point since{};
        std::size_t count = 0;
    };
    std::unordered_map<std::string, Announced> announced_;

    // A channel message on its way to the members it had when it came.
    struct Delivery {
        std::vector<std::uint8_t> encoded;
        std::vector<Seq> recipients;
        std::size_t next = 0;
        std::size_t bytes = 0;  // what one copy takes on the wire
        std::size_t held = 0;   // what waiting takes here
    };
    struct Waiting {
        std::deque<Delivery> queue;
        std::size_t held = 0;
    };
    std::map<std::string, Waiting> deliveries_;  // by source address
    std::string lastServed_;
    std::size_t deliveriesHeld_ = 0;
    std::optional<net::Scheduler::TaskId> deliveryTask_;

    std::deque<TwmNetworkMessage> store_;
    // What each stored message shows, beside it in `store_`: worked out once,
    // when the message is stored or loaded; none for a content without "%".
    std::deque<std::shared_ptr<const std::string>> shown_;
    StoredLabels labels_;
    // Every message moves the whole store down one key: it is put into the
    // preferences once before each write, not at each message.
    bool storeUnwritten_ = false;
};

}  // namespace velmora::relay

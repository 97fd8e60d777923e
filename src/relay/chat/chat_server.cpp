/*
 * Keeps one chatter for each connection and answers its requests. The chatter lives in chatters_
 * under a rising seq, and the maps by connection, id, friend and channel hold only that seq, so
 * live() tells whether it still exists. setId, the subscription calls and Destroy must keep these
 * maps in step. Channel messages are checked, stored and queued by sender address, then sent in
 * slices by deliverSome; whispers go out directly. Timers capture seqs, and stopping the server or
 * destroying it cancels them.
 */
#include "relay/chat/chat_server.h"

#include "relay/wire/key_codes.h"
#include "relay/wire/wire_texts.h"

namespace velmora::relay {
namespace {

// What in a request that the chat server keeps is past its cap on length.
const char* pastItsCap(const TwmNetworkMessage& message, const RelayLimits& limits) {
    // Lengths are in bytes, not characters, and a missing content counts as empty. The number of
    // friends is checked in SetFriends, not here.
    const std::string_view content = message.content ? *message.content : std::string_view();
    switch (message.keyCode) {
        case TwmKeyCodes::StorePlayfabId:
            return content.size() > limits.idBytes ? "the id" : nullptr;
        case TwmKeyCodes::FriendList:
            for (auto id : splitAll(content, ",")) {
                if (id.size() > limits.idBytes) return "a friend id";
            }
            return nullptr;
        case TwmKeyCodes::StatusToServer:
            return content.size() > limits.valueBytes ? "the status" : nullptr;
        case TwmKeyCodes::Subscription:
            return content.size() > limits.nameBytes ? "the channel name" : nullptr;
        default:
            return nullptr;
    }
}

}  // namespace

TarnwickMirrorServer_CHAT::TarnwickMirrorServer_CHAT(ServerPort& port, net::Scheduler& scheduler,
                                                     RelayLog& log, PreferencesSaver& saver,
                                                     TWBanManager& bans, RelayLimits limits)
    : port_(port), scheduler_(scheduler), log_(log), saver_(saver), bans_(bans), limits_(limits) {
    // The store is written into the preferences just before the saver copies them. The hook
    // captures this object, so the destructor has to clear it.
    saver_.beforeCopy([this] { writeStore(); });
}

TarnwickMirrorServer_CHAT::~TarnwickMirrorServer_CHAT() {
    writeStore();
    saver_.beforeCopy(nullptr);
    if (presenceLoop_) scheduler_.cancel(*presenceLoop_);
    dropDeliveries();
    // Seqs are collected first because Destroy erases from chatters_, which would break a loop
    // over the map itself.
    std::vector<Seq> all;
    for (auto& [seq, chatter] : chatters_) all.push_back(seq);
    for (Seq seq : all) Destroy(*chatters_.at(seq));
}

// Brings a newly attached view up to date with the state so far; later changes reach it one by
// one. Null detaches the view.
void TarnwickMirrorServer_CHAT::SetAdminView(ChatAdminView* view) {
    view_ = view;
    if (!view_) return;
    view_->serverStateChanged(started_);
    for (auto& [seq, chatter] : chatters_) view_->chatterAdded(*chatter);
    for (std::size_t i = 0; i < kStoredMessages; ++i) view_->storedLabelChanged(i, labels_[i]);
    RefreshOnlines();
}

void TarnwickMirrorServer_CHAT::OnServerStarted() {
    started_ = true;
    log_.engine("CHAT SERVER CONNECTED");
    if (view_) view_->serverStateChanged(true);
    loadStore(false);
    startPresenceLoop();
}

void TarnwickMirrorServer_CHAT::OnServerStopped() {
    started_ = false;
    if (view_) view_->serverStateChanged(false);
    log_.engine("removing chat listeners");
    std::vector<Seq> all;
    for (auto& [seq, chatter] : chatters_) all.push_back(seq);
    for (Seq seq : all) Destroy(*chatters_.at(seq));
    // Cancelled as well as cleared, so that no round runs on a stopped server.
    if (presenceLoop_) scheduler_.cancel(*presenceLoop_);
    presenceLoop_.reset();
    dropDeliveries();
}

// The pointer holds until the chatter is destroyed; code that runs later keeps the seq and asks
// again.
Chatter* TarnwickMirrorServer_CHAT::live(Seq seq) {
    auto it = chatters_.find(seq);
    return it == chatters_.end() ? nullptr : it->second.get();
}

Chatter* TarnwickMirrorServer_CHAT::chatterOnConnection(net::ConnectionId conn) {
    auto it = byConnection_.find(conn);
    return it == byConnection_.end() ? nullptr : live(it->second);
}

const Chatter* TarnwickMirrorServer_CHAT::chatterOn(net::ConnectionId conn) const {
    // The lookup only reads the maps, so lifting const here changes nothing.
    return const_cast<TarnwickMirrorServer_CHAT*>(this)->chatterOnConnection(conn);
}

std::size_t TarnwickMirrorServer_CHAT::pendingTasks() const {
    std::size_t count = presenceLoop_ ? 1U : 0U;
    for (const auto& [seq, chatter] : chatters_) {
        count += (chatter->duplicateCheck ? 1U : 0U) + (chatter->graceTask ? 1U : 0U) +
                 chatter->replays.size();
    }
    return count;
}

void TarnwickMirrorServer_CHAT::send(const Chatter& chatter, const TwmNetworkMessage& message) {
    port_.send(chatter.conn, message);
}

void TarnwickMirrorServer_CHAT::changed(const Chatter& chatter) {
    if (view_) view_->chatterChanged(chatter);
}

// Makes the chatter as the connection opens, before the peer has sent an id. Seqs only rise, so
// the order of chatters_ is the order of arrival, which the presence round relies on.
void TarnwickMirrorServer_CHAT::OperateTheChatter(net::ConnectionId conn) {
    log_.engine("OperateTheChatter");
    const Seq seq = nextSeq_++;
    auto chatter = std::make_unique<Chatter>();
    chatter->seq = seq;
    chatter->conn = conn;
    if (const std::string* game = directory_ ? directory_->GameModeOn(conn) : nullptr) {
        chatter->GameType = *game;
        chatter->_dynamicText3 = *game;
    }
    // The chatter itself stays in place when its unique_ptr moves into the map, so this reference
    // remains valid.
    auto& ref = *chatter;
    chatters_.emplace(seq, std::move(chatter));
    byConnection_[conn] = seq;
    byId_[""].insert(seq);
    // The check is delayed and looks at the id held at that time, not at the one held now.
    ref.duplicateCheck = scheduler_.after(kDuplicateCheck, [this, seq] { DestroyDups(seq); });
    if (view_) view_->chatterAdded(ref);
    RefreshOnlines();
}

// The chatter whose check runs stays, and all others under its id go, whether older or newer.
// Their connections are not closed here, so later requests on them find no chatter.
void TarnwickMirrorServer_CHAT::DestroyDups(Seq seq) {
    Chatter* chatter = live(seq);
    if (!chatter) return;
    chatter->duplicateCheck.reset();
    // An empty id is no id yet: peers that have not named themselves are not
    // one another's duplicates.
    if (!chatter->playfabId || chatter->playfabId->empty()) return;
    auto it = byId_.find(*chatter->playfabId);
    if (it == byId_.end()) return;
    // A copy, because Destroy takes seqs out of the set in byId_ and would disturb the walk.
    const SeqSet same = it->second;
    for (Seq other : same) {
        if (other == seq) continue;
        if (Chatter* dup = live(other)) Destroy(*dup);
    }
}

// Cancels the chatter's tasks and takes it out of each index before freeing it; an entry left
// behind would name a seq that no longer exists. The caller's reference is dead after this.
void TarnwickMirrorServer_CHAT::Destroy(Chatter& chatter) {
    const Seq seq = chatter.seq;
    if (chatter.duplicateCheck) scheduler_.cancel(*chatter.duplicateCheck);
    if (chatter.graceTask) scheduler_.cancel(*chatter.graceTask);
    for (auto task : chatter.replays) scheduler_.cancel(task);
    if (chatter.playfabId) {
        auto it = byId_.find(*chatter.playfabId);
        if (it != byId_.end() && it->second.erase(seq) != 0 && it->second.empty()) byId_.erase(it);
    }
    // Removes only what this chatter lists. Others who list its id keep their entries, so they
    // hear of it again if it returns under the same id.
    for (const auto& id : chatter.friendSet) {
        auto it = friendOf_.find(id);
        if (it != friendOf_.end() && it->second.erase(seq) != 0 && it->second.empty())
            friendOf_.erase(it);
    }
    for (const auto& channel : chatter.roomSubscriptions) {
        auto it = subscribers_.find(channel);
        if (it != subscribers_.end() && it->second.erase(seq) != 0 && it->second.empty())
            subscribers_.erase(it);
    }
    auto conn = byConnection_.find(chatter.conn);
    // The entry is left alone if the connection has since been given to another chatter.
    if (conn != byConnection_.end() && conn->second == seq) byConnection_.erase(conn);
    chatters_.erase(seq);
    // The chatter is already freed, so the view is told by seq alone.
    if (view_) view_->chatterRemoved(seq);
}

void TarnwickMirrorServer_CHAT::HandleRequest(net::ConnectionId conn, TwmNetworkMessage message) {
    // Messages are taken out first: they have their own checks and log a missing chatter in their
    // own way.
    if (message.keyCode == TwmKeyCodes::Global) return ChannelMessage(conn, std::move(message));
    if (message.keyCode == TwmKeyCodes::Whisper) return WhisperMessage(conn, std::move(message));
    log_.trace("_UpdateChatter " + std::to_string(message.keyCode) + " on " + std::to_string(conn));
    // Chatters are made as connections open, so a request that finds none
    // never will: its chatter was destroyed as a duplicate.
    Chatter* chatter = chatterOnConnection(conn);
    if (!chatter) {
        log_.SharedDebug("no chatter on connection " + std::to_string(conn), TwDebugLevel::All);
        return;
    }
    if (const char* what = pastItsCap(message, limits_)) {
        log_.SharedDebug(
            std::string(what) + " is too long, dropped for " + chatter->playfabId.value_or(""),
            TwDebugLevel::Important);
        return;
    }
    switch (message.keyCode) {
        case TwmKeyCodes::StorePlayfabId:
            SetPlayfabId(*chatter, message.content);
            break;
        case TwmKeyCodes::FriendList:
            SetFriends(*chatter, message.content);
            break;
        case TwmKeyCodes::StatusToServer:
            SetStatus(*chatter, message.content);
            break;
        case TwmKeyCodes::Subscription:
            if (message.content) SetRoomSubscription(*chatter, *message.content);
            break;
        case TwmKeyCodes::UnSubscription:
            if (message.content) RemoveRoomSubscription(*chatter, *message.content);
            break;
        default:
            break;
    }
}

// The old id is unindexed before the new one is stored; the other way round, the old key would be
// lost and its entry would stay. A null id is stored but not indexed, and the presence round then
// starts its grace.
void TarnwickMirrorServer_CHAT::setId(Chatter& chatter, WireText id) {
    if (chatter.playfabId) {
        auto it = byId_.find(*chatter.playfabId);
        if (it != byId_.end() && it->second.erase(chatter.seq) != 0 && it->second.empty())
            byId_.erase(it);
    }
    chatter.playfabId = std::move(id);
    if (chatter.playfabId) byId_[*chatter.playfabId].insert(chatter.seq);
}

void TarnwickMirrorServer_CHAT::SetPlayfabId(Chatter& chatter, const WireText& id) {
    setId(chatter, id);
    chatter._text = id.value_or("");
    // Asked again, as the game mode may not have been known when the chatter was made. Without one
    // the former GameType stays.
    if (const std::string* game = directory_ ? directory_->GameModeOn(chatter.conn) : nullptr) {
        chatter.GameType = *game;
        chatter._dynamicText3 = *game;
    }
    changed(chatter);
}

// GameType decides which friends and channel members get notices, so a change of game takes effect
// from the next one.
void TarnwickMirrorServer_CHAT::SyncGameType(net::ConnectionId conn, const std::string& gameMode) {
    Chatter* chatter = chatterOnConnection(conn);
    if (!chatter) return;
    chatter->GameType = gameMode;
    chatter->_dynamicText3 = gameMode;
    changed(*chatter);
}

// Accepts a message if its sender matches the connection's chatter, is not banned, and the channel
// has members. The sender need not be a member itself. Refusals send nothing back.
void TarnwickMirrorServer_CHAT::ChannelMessage(net::ConnectionId conn, TwmNetworkMessage message) {
    if (chatters_.empty()) return;
    Chatter* chatter = chatterOnConnection(conn);
    if (!chatter) {
        log_.engine("There is NOT a chatter for this message", true);
        return;
    }
    if (chatter->playfabId != message.sender) return;
    if (chatter->playfabId && bans_.IsBanned(*chatter->playfabId)) return;
    if (!message.channel) return;
    auto it = subscribers_.find(*message.channel);
    if (it == subscribers_.end() || it->second.empty()) return;
    // Whether it may wait is known before its members are gathered: a
    // client sending faster than its messages go out costs little more.
    const std::size_t held = 2 * message.wireSize() + it->second.size() * sizeof(Seq);
    const std::string address = port_.address(conn);
    auto waitingAt = deliveries_.find(address);
    const std::size_t waitingHeld = waitingAt == deliveries_.end() ? 0 : waitingAt->second.held;
    // Two limits apply: one for each address, so that one sender cannot fill the queue, and one
    // for all addresses together.
    if (waitingHeld + held > limits_.channelBytesWaitingPerAddress ||
        deliveriesHeld_ + held > kDeliveriesHeld) {
        log_.SharedDebug("channel messages of " + address + " wait past their share, dropped",
                         TwDebugLevel::Important);
        return;
    }
    Delivery delivery;
    delivery.recipients.reserve(it->second.size());
    // The recipients are fixed here. Who joins later is not added, and who leaves the channel but
    // stays connected still gets the message.
    for (Seq seq : it->second) {
        if (live(seq)) delivery.recipients.push_back(seq);
    }
    if (delivery.recipients.empty()) {
        log_.SharedDebug("no recipients", TwDebugLevel::All, true);
        return;
    }
    message.SetMyGameMode(directory_ && directory_->GameModeOn(conn)
                              ? WireText(*directory_->GameModeOn(conn))
                              : std::nullopt);
    // Encoded once for all its members.
    if (!message.encode(delivery.encoded)) return;
    delivery.bytes = delivery.encoded.size();
    delivery.held = held;
    // This may create the entry, and deliverSome takes the front of each queue it finds, so
    // nothing between here and push_back may return early.
    Waiting& waiting = deliveries_[address];
    // Stored as it is accepted, as it would be were it sent to all at once:
    // the store keeps the order messages came in, and a peer subscribing
    // before it reaches every member has it from the replay.
    addToStore(std::move(message));
    waiting.held += delivery.held;
    deliveriesHeld_ += delivery.held;
    waiting.queue.push_back(std::move(delivery));
    // With nothing else on its way, a message to a small channel goes out
    // here and now; the rest follows a slice a turn.
    if (!deliveryTask_) deliverSome();
}

// Sends queued messages until the slice's count or bytes run out, then posts itself again. While
// messages wait, deliveryTask_ is set, so ChannelMessage does not start a second run.
void TarnwickMirrorServer_CHAT::deliverSome() {
    deliveryTask_.reset();
    // While the server's queues are crowded, a member with more than a
    // little waiting misses what is said, so that the copies never make a
    // member that reads the one dropped to make room.
    const std::size_t skipPast = port_.crowded() ? kChatBacklogCrowded : kChatBacklog;
    std::size_t bytes = 0, sent = 0;
    while (!deliveries_.empty() && bytes < kDeliverySliceBytes && sent < kDeliverySlice) {
        // The addresses in turn, one message each, so that one address's
        // messages to a crowd hold up no other's.
        auto at = deliveries_.upper_bound(lastServed_);
        if (at == deliveries_.end()) at = deliveries_.begin();
        lastServed_ = at->first;
        Waiting& waiting = at->second;
        Delivery& delivery = waiting.queue.front();
        while (delivery.next < delivery.recipients.size() && bytes < kDeliverySliceBytes &&
               sent < kDeliverySlice) {
            // A member that has not taken what it was sent before misses
            // this one, rather than being dropped when a crowded channel is
            // busier than its link.
            const Chatter* recipient = live(delivery.recipients[delivery.next]);
            if (recipient && port_.queued(recipient->conn) <= skipPast) {
                // A chat line waits for company; a long message is company enough.
                if (delivery.bytes <= kChatLine) {
                    port_.sendEncodedSoon(recipient->conn, delivery.encoded);
                } else {
                    port_.sendEncoded(recipient->conn, delivery.encoded);
                }
            }
            ++delivery.next;
            // Members that were skipped count too, so the slice limits the work of looking as well
            // as of sending.
            bytes += delivery.bytes;
            ++sent;
        }
        // The slice ran out partway. The message stays at the front, and its next index marks
        // where to resume.
        if (delivery.next < delivery.recipients.size()) break;
        // The shares are given back before pop_front, which destroys the delivery they are read
        // from.
        waiting.held -= delivery.held;
        deliveriesHeld_ -= delivery.held;
        waiting.queue.pop_front();
        if (waiting.queue.empty()) deliveries_.erase(at);
    }
    if (!deliveries_.empty()) deliveryTask_ = scheduler_.post([this] { deliverSome(); });
}

// The posted task captures this object, so it must be cancelled before the server goes away.
// Messages still queued are not sent, though they are already in the store.
void TarnwickMirrorServer_CHAT::dropDeliveries() {
    if (deliveryTask_) scheduler_.cancel(*deliveryTask_);
    deliveryTask_.reset();
    deliveries_.clear();
    deliveriesHeld_ = 0;
}

// Whispers are sent at once and do not enter the store. The channel field names the recipient's
// id.
void TarnwickMirrorServer_CHAT::WhisperMessage(net::ConnectionId conn, TwmNetworkMessage message) {
    Chatter* sender = chatterOnConnection(conn);
    if (!sender) {
        log_.SharedDebug("sender is null", TwDebugLevel::Important, true);
        return;
    }
    if (sender->playfabId != message.sender) return;
    if (sender->playfabId && bans_.IsBanned(*sender->playfabId)) return;
    Chatter* recipient = nullptr;
    if (message.channel) {
        auto it = byId_.find(*message.channel);
        // If several chatters hold the id for a moment, only the first in the set gets the
        // whisper.
        if (it != byId_.end() && !it->second.empty()) recipient = live(*it->second.begin());
    }
    if (!recipient) {
        log_.SharedDebug("recipient is null", TwDebugLevel::Important, true);
        return;
    }
    log_.SharedDebug("Whisper from " + sender->playfabId.value_or("") + " to " +
                         recipient->playfabId.value_or(""),
                     TwDebugLevel::All);
    send(*recipient, message);
    // The sender's own copy names both, so a whisper to "p2" comes back with the channel "p2:p2".
    // The recipient's copy must go out before this change.
    message.channel = *message.channel + ":" + recipient->playfabId.value_or("");
    send(*sender, message);
}

void TarnwickMirrorServer_CHAT::OnPlayerDisconnect(net::ConnectionId conn) {
    log_.SharedDebug("OnPlayerDisconnect1", TwDebugLevel::All, true);
    if (Chatter* chatter = chatterOnConnection(conn)) {
        // Told before Destroy, while the chatter still has its id and status. A duplicate
        // destroyed earlier finds no chatter here, so friends get no "0" while the same id lives
        // on elsewhere.
        BroadcastOfflineStatusToFriendsWhenPeerGoesOfflineChanges(*chatter);
        log_.SharedDebug("OnPlayerDisconnect2", TwDebugLevel::All, true);
        Destroy(*chatter);
    }
    log_.SharedDebug("OnPlayerDisconnect chatter count: " + std::to_string(chatters_.size()),
                     TwDebugLevel::All, true);
    RefreshOnlines();
}

void TarnwickMirrorServer_CHAT::RefreshOnlines() {
    if (view_) view_->onlinesChanged(port_.connectionCount());
}

// Only closes the connection; the chatter is left for the disconnect to remove.
void TarnwickMirrorServer_CHAT::KickMe(Seq seq) {
    if (Chatter* chatter = live(seq)) port_.close(chatter->conn);
}

void TarnwickMirrorServer_CHAT::SetRedirector(Seq seq) {
    Chatter* chatter = live(seq);
    // The flag keeps a second call from adding the mark to the text again.
    if (!chatter || chatter->alreadySetRedirector) return;
    chatter->alreadySetRedirector = true;
    chatter->_text += " <--------------REDIRECTOR-------------->";
    if (view_) {
        view_->chatterChanged(*chatter);
        view_->chatterMovedToTop(*chatter);
    }
}

}  // namespace velmora::relay

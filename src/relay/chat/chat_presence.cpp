// Friends, statuses and channel subscriptions of the chat server.

#include <algorithm>

#include "relay/chat/chat_server.h"
#include "relay/wire/key_codes.h"
#include "relay/wire/wire_texts.h"

namespace velmora::relay {
namespace {

// Builds a record without a target text, the shape that all notices of this code share.
TwmNetworkMessage notice(WireText content, WireText sender, WireText channel, std::int32_t code) {
    TwmNetworkMessage message(std::move(content), std::nullopt, std::move(sender),
                              std::move(channel), code);
    return message;
}

}  // namespace

// Adds to the friends the chatter already has; it does not replace them. From an empty start
// "a,b,a" leaves three entries in friendList but two in friendSet, and friendOf_ records the
// chatter once under each of a and b.
void TarnwickMirrorServer_CHAT::SetFriends(Chatter& chatter, const WireText& friends) {
    if (!friends) return;
    const auto parts = splitAll(*friends, ",");
    // All or nothing: with 8 friends held and a limit of 10, a list of three is dropped whole, as
    // 8 + 3 is 11. Repeated ids count each time.
    if (chatter.friendList.size() + parts.size() > limits_.friendsPerChatter) {
        log_.SharedDebug(
            "friend list past its limit, dropped for " + chatter.playfabId.value_or(""),
            TwDebugLevel::Important);
        return;
    }
    chatter._dynamicText2 = *friends;
    for (auto part : parts) {
        std::string id(part);
        // friendOf_ is the way back from an id to the chatters that list it. Destroy walks
        // friendSet to undo these entries, so the two must change together.
        if (chatter.friendSet.insert(id).second) friendOf_[id].insert(chatter.seq);
        chatter.friendList.push_back(std::move(id));
    }
    changed(chatter);
    GetFriendsStatus(chatter);
}

// Sends the chatter the present status of each friend who is online. Seqs are gathered into a set
// before anything is sent, so no friend is reported twice; an id held by several chatters gives
// one notice for each of them.
void TarnwickMirrorServer_CHAT::GetFriendsStatus(Chatter& chatter) {
    if (chatter.friendList.empty()) return;
    SeqSet named;
    for (const auto& id : chatter.friendSet) {
        auto it = byId_.find(id);
        if (it != byId_.end()) named.insert(it->second.begin(), it->second.end());
    }
    for (Seq seq : named) {
        const Chatter* friendChatter = live(seq);
        if (!friendChatter) continue;
        send(chatter, notice(friendChatter->status, friendChatter->playfabId, std::nullopt,
                             TwmKeyCodes::StatusFromServer));
    }
}

// The status is stored even when the announcement is refused, so the next presence round carries
// the new value.
void TarnwickMirrorServer_CHAT::SetStatus(Chatter& chatter, const WireText& status) {
    chatter.status = status;
    chatter._dynamicText = status.value_or("");
    changed(chatter);
    // Friends hear the status again at every presence round: past its
    // address's share of a window a change waits for the round.
    if (mayAnnounce(chatter)) BroadcastNotificationsToFriendsWhenStatusChanges(chatter);
}

// Finds the chatters that list this one as a friend, not the friends it lists itself, and keeps
// those of the same GameType. The listed id need not list them back.
std::vector<TarnwickMirrorServer_CHAT::Seq> TarnwickMirrorServer_CHAT::friendsOf(
    const Chatter& chatter) const {
    std::vector<Seq> out;
    if (!chatter.playfabId) return out;
    auto it = friendOf_.find(*chatter.playfabId);
    if (it == friendOf_.end()) return out;
    for (Seq seq : it->second) {
        auto candidate = chatters_.find(seq);
        if (candidate != chatters_.end() && candidate->second->GameType == chatter.GameType)
            out.push_back(seq);
    }
    return out;
}

void TarnwickMirrorServer_CHAT::BroadcastNotificationsToFriendsWhenStatusChanges(Chatter& chatter) {
    if (!live(chatter.seq) || !chatter.playfabId) return;
    auto it = friendOf_.find(*chatter.playfabId);
    // Counted before friendsOf filters by game, so the logged number can be higher than the number
    // of friends told.
    const std::size_t listing = it == friendOf_.end() ? 0 : it->second.size();
    log_.SharedDebug("candidates Count: " + std::to_string(listing), TwDebugLevel::All, true);
    if (listing == 0) return;
    // Tests whether the text parses, not what it parses to: "0" is sendable, "away" and a missing
    // status are not.
    const bool sendable = chatter.status && parseInt32(*chatter.status);
    // Without a status to send the walk only writes its lines.
    if (!sendable && !log_.tracing()) return;
    // Encoded once for all the friends.
    std::vector<std::uint8_t> told;
    if (sendable) {
        notice(chatter.status, chatter.playfabId, std::nullopt, TwmKeyCodes::StatusFromServer)
            .encode(told);
    }
    for (Seq seq : friendsOf(chatter)) {
        // friendsOf returns only seqs it has just found in chatters_, which is why the result is
        // used without a null check.
        const Chatter* candidate = live(seq);
        if (log_.tracing()) {
            log_.SharedDebug(*chatter.playfabId + "sending status: " + chatter.status.value_or("") +
                                 " to candidate: " + candidate->playfabId.value_or(""),
                             TwDebugLevel::All, true);
        }
        if (!chatter.status) continue;
        if (!sendable) {
            log_.SharedDebug("status failed: " + *chatter.status, TwDebugLevel::All, true);
            continue;
        }
        log_.SharedDebug("status final", TwDebugLevel::All, true);
        port_.sendEncodedSoon(candidate->conn, told);
    }
}

// Tells friends the status "0" in place of the stored one. It needs the chatter still registered
// with its id, so it runs before Destroy. A chatter that had no status is not reported, and the
// announcement share is not consulted.
void TarnwickMirrorServer_CHAT::BroadcastOfflineStatusToFriendsWhenPeerGoesOfflineChanges(
    Chatter& chatter) {
    const auto candidates = friendsOf(chatter);
    log_.SharedDebug("candidates Count: " + std::to_string(candidates.size()), TwDebugLevel::All,
                     true);
    if (!chatter.status) return;
    for (Seq seq : candidates) {
        const Chatter* candidate = live(seq);
        log_.SharedDebug("status candidate: " + candidate->playfabId.value_or(""),
                         TwDebugLevel::All, true);
        log_.SharedDebug("status final", TwDebugLevel::All, true);
        port_.sendSoon(candidate->conn, notice(std::string("0"), chatter.playfabId, std::nullopt,
                                               TwmKeyCodes::StatusFromServer));
    }
}

// Joining a channel twice adds no second entry, but the chatter still gets its list, the older
// messages and an announcement. A join past the limit changes nothing and gets no answer.
void TarnwickMirrorServer_CHAT::SetRoomSubscription(Chatter& chatter, const std::string& channel) {
    if (!chatter.subscribedTo(channel)) {
        if (chatter.roomSubscriptions.size() >= limits_.channelsPerChatter) {
            log_.SharedDebug(
                "channels past their limit, dropped for " + chatter.playfabId.value_or(""),
                TwDebugLevel::Important);
            return;
        }
        chatter.roomSubscriptions.push_back(channel);
        // Entered before the announcement below, so the joiner is among the members told of its
        // own join.
        subscribers_[channel].insert(chatter.seq);
    }
    chatter._dynamicText3 = channel;
    changed(chatter);
    for (const std::string& subscription : chatter.roomSubscriptions) {
        log_.trace("room subs from set: " + subscription);
    }
    SendSubAndUnsubDelivery(true, chatter);
    RequestOlderMessagesOnChannel(chatter);
    if (live(chatter.seq) && mayAnnounce(chatter)) {
        BroadcastNotificationsToUsersInChannels(chatter, channel,
                                                TwmKeyCodes::AnotherUserSubscribedToChannel);
    }
}

// The requester is answered with its remaining list even if it was not in the channel. As its seq
// is erased before the announcement, a leaver does not get its own notice.
void TarnwickMirrorServer_CHAT::RemoveRoomSubscription(Chatter& chatter,
                                                       const std::string& channel) {
    auto it =
        std::find(chatter.roomSubscriptions.begin(), chatter.roomSubscriptions.end(), channel);
    if (it != chatter.roomSubscriptions.end()) {
        chatter.roomSubscriptions.erase(it);
        auto subs = subscribers_.find(channel);
        // The entry goes with its last member, so channel names that nobody uses do not pile up in
        // the map.
        if (subs != subscribers_.end() && subs->second.erase(chatter.seq) != 0 &&
            subs->second.empty()) {
            subscribers_.erase(subs);
        }
    }
    SendSubAndUnsubDelivery(false, chatter);
    for (const std::string& subscription : chatter.roomSubscriptions) {
        log_.trace("room subs from remove: " + subscription);
    }
    if (!mayAnnounce(chatter)) return;
    BroadcastNotificationsToUsersInChannels(chatter, channel,
                                            TwmKeyCodes::AnotherUserUnSubscribedToChannel);
}

bool TarnwickMirrorServer_CHAT::mayAnnounce(const Chatter& chatter) {
    // Each join or leave costs a notice to every member of the channel; past
    // the address's share of a window the change holds and its requester is
    // answered, but the members are not told (a phone joins a channel or two
    // as it connects, and an address serves a few dozen phones).
    const auto now = scheduler_.now();
    // Status changes, joins and leaves draw on one count, shared by all connections from the
    // address.
    Announced& mine = announced_[port_.address(chatter.conn)];
    // A new entry has a count of zero, so its window starts now whatever its stored time. Later
    // calls do not move the start: the window is fixed, not sliding.
    if (mine.count == 0 || now - mine.since >= kAnnounceWindow) {
        mine.since = now;
        mine.count = 0;
    }
    if (mine.count >= limits_.announcementsPerAddress) {
        // The count goes one past the limit to log once a window. With a limit of 3, calls one to
        // three pass; the fourth finds 3, logs and leaves 4; the fifth finds 4 and is refused in
        // silence.
        if (mine.count++ == limits_.announcementsPerAddress) {
            log_.SharedDebug("channel joins and leaves past the share of " +
                                 port_.address(chatter.conn) + ", not told",
                             TwDebugLevel::Important);
        }
        return false;
    }
    ++mine.count;
    return true;
}

// Tells the members of the channel who play the same game as the chatter. The notice carries the
// chatter's id as its content and has no sender.
void TarnwickMirrorServer_CHAT::BroadcastNotificationsToUsersInChannels(Chatter& chatter,
                                                                        const std::string& channel,
                                                                        std::int32_t code) {
    auto it = subscribers_.find(channel);
    if (it == subscribers_.end()) return;
    // Sending changes no subscription, so the members need no copy; each
    // notice may wait a moment for the next, so that a member of a crowded
    // channel is written once for many.
    const TwmNetworkMessage told = notice(chatter.playfabId, std::nullopt, channel, code);
    for (Seq seq : it->second) {
        const Chatter* member = live(seq);
        if (!member || member->GameType != chatter.GameType) continue;
        port_.sendSoon(member->conn, told);
    }
}

// Sends the whole list as it stands after the change, not just the channel that was joined or
// left, so the client can replace what it holds.
void TarnwickMirrorServer_CHAT::SendSubAndUnsubDelivery(bool isSub, Chatter& chatter) {
    const std::string joined = chatter.GetroomSubscriptionsForDelivery();
    if (chatter.roomSubscriptions.empty()) log_.trace("room subs from get: list is empty");
    for (const std::string& subscription : chatter.roomSubscriptions)
        log_.trace("room subs from get: " + subscription);
    send(chatter,
         notice(joined, std::nullopt, std::nullopt,
                isSub ? TwmKeyCodes::SubscriptionDelivery : TwmKeyCodes::UnSubscriptionDelivery));
}

// Runs when the server starts and again after each finished round, so the pause is counted from
// the end of a round and rounds cannot overlap.
void TarnwickMirrorServer_CHAT::startPresenceLoop() {
    // The windows of announcements that have ended are forgotten.
    const auto now = scheduler_.now();
    for (auto it = announced_.begin(); it != announced_.end();) {
        it = now - it->second.since >= kAnnounceWindow ? announced_.erase(it) : std::next(it);
    }
    // Only one round may be pending; a second start replaces the first timer.
    if (presenceLoop_) scheduler_.cancel(*presenceLoop_);
    presenceLoop_ = scheduler_.after(kPresenceEvery, [this] {
        // The task has fired, so its handle is cleared before the slice, which stores a new one.
        presenceLoop_.reset();
        presenceSlice(0);
    });
}

// Seq 0 starts a round at the lowest chatter. A slice that runs out of budget hands over the seq
// to go on from, which may be gone by then: lower_bound then takes the next one.
void TarnwickMirrorServer_CHAT::presenceSlice(Seq from) {
    const auto next = BroadcastStatusLoop(from, kPresenceSliceNotices);
    if (!next) return startPresenceLoop();
    // The rest of the round after whatever else waits in the loop.
    presenceLoop_ = scheduler_.after(std::chrono::milliseconds{0}, [this, at = *next] {
        presenceLoop_.reset();
        presenceSlice(at);
    });
}

std::optional<TarnwickMirrorServer_CHAT::Seq> TarnwickMirrorServer_CHAT::BroadcastStatusLoop(
    Seq from, std::size_t budget) {
    // Chatters that register meanwhile come later in the order, so the round
    // reaches them too; one gone meanwhile is simply not there.
    std::size_t spent = 0;
    for (auto it = chatters_.lower_bound(from); it != chatters_.end();) {
        // Checked between chatters, so a slice can overrun by one chatter's friends. With a budget
        // of 100 and 90 spent, a chatter listed by 30 others brings it to 121, and the next seq is
        // returned.
        if (spent >= budget) return it->first;
        const Seq seq = it->first;
        Chatter& chatter = *it->second;
        if (chatter.playfabId) {
            auto listed = friendOf_.find(*chatter.playfabId);
            // Counts everyone who lists the id, even those of another game who get no notice,
            // because the walk has to visit them too.
            spent += 1 + (listed == friendOf_.end() ? 0 : listed->second.size());
            BroadcastNotificationsToFriendsWhenStatusChanges(chatter);
        } else {
            ++spent;
            GiveNullChatter5SecondsAndKick(chatter);
        }
        // Looked up afresh from the seq, so the walk does not depend on an iterator kept across
        // the call.
        it = chatters_.upper_bound(seq);
    }
    return std::nullopt;
}

void TarnwickMirrorServer_CHAT::GiveNullChatter5SecondsAndKick(Chatter& chatter) {
    // One grace at a time: a later one could only end the same chatter later.
    if (chatter.graceTask) return;
    const Seq seq = chatter.seq;
    // Captures the seq and not the chatter, which may be gone when the task runs.
    chatter.graceTask = scheduler_.after(kGrace, [this, seq] {
        Chatter* target = live(seq);
        if (!target) return;
        target->graceTask.reset();
        // An id stored during the grace spares the chatter. The handle is already cleared, so a
        // later loss of the id can start a new grace.
        if (target->playfabId) return;
        // Copied out first, since Destroy frees the chatter that holds it.
        const auto conn = target->conn;
        Destroy(*target);
        port_.close(conn);
    });
}

}  // namespace velmora::relay

// The last channel messages of the chat server: kept, shown, stored, replayed.

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "relay/chat/chat_server.h"
#include "relay/wire/wire_texts.h"

namespace velmora::relay {
namespace {

std::string keyFor(std::size_t index) {
    return "storedMsg" + std::to_string(index);
}

// `text` without every occurrence of `pattern`, found left to right and
// without overlapping (a match resumes the search past its end): Knuth,
// Morris and Pratt, so linear in both lengths whatever they hold. Each letter
// is written as it is read; a match takes back the letters it spans, all
// written since the match before it.
std::string withoutMatches(std::string_view text, std::string_view pattern) {
    const std::size_t m = pattern.size();
    if (m == 0 || m > text.size()) return std::string(text);
    std::vector<std::size_t> border(m, 0);
    for (std::size_t i = 1, k = 0; i < m; ++i) {
        while (k > 0 && pattern[i] != pattern[k]) k = border[k - 1];
        if (pattern[i] == pattern[k]) ++k;
        border[i] = k;
    }
    std::string out(text.size(), '\0');
    std::size_t written = 0;
    for (std::size_t i = 0, k = 0; i < text.size(); ++i) {
        const char c = text[i];
        out[written++] = c;
        while (k > 0 && c != pattern[k]) k = border[k - 1];
        if (c == pattern[k]) ++k;
        if (k == m) {
            written -= m;
            k = 0;
        }
    }
    out.resize(written);
    return out;
}

// A content ending in "%" and a time shows the time on its own line; one
// without "%" leaves the label as it was. The content loses every occurrence
// of the time, then the time follows on its own line. Linear in the content's
// length.
std::optional<std::string> displayed(const std::string& content) {
    const std::size_t percent = content.rfind('%');
    if (percent == std::string::npos) return std::nullopt;
    const std::string_view last = std::string_view(content).substr(percent + 1);
    std::string shown = withoutMatches(content, last);
    shown += '\n';
    shown.append(last);
    return shown;
}

}  // namespace

void TarnwickMirrorServer_CHAT::showLabel(std::size_t index) {
    if (index >= kStoredMessages || index >= store_.size()) return;
    const auto& shown = shown_[index];
    if (!shown) return;
    labels_.rows_[index] = shown;
    if (view_) view_->storedLabelChanged(index, *shown);
}

void TarnwickMirrorServer_CHAT::keepInStore(TwmNetworkMessage message) {
    auto shown = displayed(message.content.value_or(""));
    shown_.push_back(shown ? std::make_shared<const std::string>(std::move(*shown)) : nullptr);
    store_.push_back(std::move(message));
}

void TarnwickMirrorServer_CHAT::addToStore(TwmNetworkMessage message) {
    while (store_.size() > kStoredMessages - 1) {
        store_.pop_front();
        shown_.pop_front();
    }
    keepInStore(std::move(message));
    showLabels();
    // Put into the preferences before the next write: a full store of long
    // messages is megabytes to copy, too much for every message.
    storeUnwritten_ = true;
    saver_.changed();
}

void TarnwickMirrorServer_CHAT::showLabels() {
    for (std::size_t i = 0; i < store_.size(); ++i) showLabel(i);
}

void TarnwickMirrorServer_CHAT::writeStore() {
    if (!storeUnwritten_) return;
    storeUnwritten_ = false;
    auto& preferences = saver_.preferences();
    for (std::size_t i = 0; i < store_.size(); ++i)
        preferences.set(keyFor(i), store_[i].content.value_or(""));
}

void TarnwickMirrorServer_CHAT::SetStoredChatsIntoText() {
    storeUnwritten_ = true;
    writeStore();
    showLabels();
    saver_.changed();
}

void TarnwickMirrorServer_CHAT::loadStore(bool keepEmpty) {
    // What is held back is what the store holds: read back, it must be there.
    writeStore();
    store_.clear();
    shown_.clear();
    if (!keepEmpty) log_.trace("OnMotherServerConnected1");
    const auto& preferences = saver_.preferences();
    for (std::size_t i = 0; i < kStoredMessages; ++i) {
        auto text = preferences.get(keyFor(i));
        if (!text || (!keepEmpty && text->empty())) continue;
        TwmNetworkMessage record;
        record.content = *text;
        keepInStore(std::move(record));
    }
    if (!keepEmpty) log_.trace("OnMotherServerConnected2");
    for (std::size_t i = 0; i < store_.size(); ++i) {
        if (keepEmpty) {
            showLabel(i);
            continue;
        }
        log_.trace("OnMotherServerConnected3: " + store_[i].content.value_or(""));
        log_.trace("OnMotherServerConnected4");
        showLabel(i);
        log_.trace("OnMotherServerConnected5");
    }
}

void TarnwickMirrorServer_CHAT::DeleteAllMessagesFromThisUser(const std::string& id) {
    const auto before = store_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < before; ++i) {
        if (store_[i].sender && *store_[i].sender == id) continue;
        if (kept != i) {
            store_[kept] = std::move(store_[i]);
            shown_[kept] = std::move(shown_[i]);
        }
        ++kept;
    }
    store_.resize(kept);
    shown_.resize(kept);
    if (store_.size() == before) return;
    // The keys past the new end would bring the deleted messages back at the
    // next start: they go too.
    for (std::size_t i = store_.size(); i < kStoredMessages; ++i) {
        saver_.preferences().remove(keyFor(i));
        labels_.rows_[i].reset();
        if (view_) view_->storedLabelChanged(i, labels_[i]);
    }
    SetStoredChatsIntoText();
}

void TarnwickMirrorServer_CHAT::ClearPrefs() {
    // The store held back stays out, as if it had been put there and cleared.
    storeUnwritten_ = false;
    for (std::size_t i = 0; i < kClearedKeys; ++i) saver_.preferences().remove(keyFor(i));
    saver_.changed();
}

void TarnwickMirrorServer_CHAT::RequestOlderMessagesOnChannel(Chatter& chatter) {
    if (store_.empty()) return;
    if (chatter.replays.size() >= limits_.replaysPerChatter) {
        log_.SharedDebug("replays past their limit, skipped for " + chatter.playfabId.value_or(""),
                         TwDebugLevel::Important);
        return;
    }
    // The first step runs now, inside the subscription; each later one 10 ms on.
    replayStep(chatter.seq, kFirstReplayStep, 0);
}

void TarnwickMirrorServer_CHAT::replayStep(Seq seq, net::Scheduler::TaskId task,
                                           std::size_t index) {
    Chatter* chatter = live(seq);
    if (!chatter) return;
    auto& replays = chatter->replays;
    replays.erase(std::remove(replays.begin(), replays.end(), task), replays.end());
    if (index >= store_.size()) return;
    // The replay holds at this message while anything waits in the server's
    // queue for the chatter or much waits in the system's: it goes at the pace
    // the client reads, and neither fills the queue up to the cap nor keeps it
    // from running dry, either of which would drop the client. The system's
    // part counts too, or a slow client would first be handed a send buffer
    // that takes longer to drain than the queue may wait.
    std::size_t next = index;
    // The first step goes at once, between the subscriber's 210 (still in
    // the queue) and its 208; the pace holds from the second on.
    const bool first = task == kFirstReplayStep;
    const auto waiting = first ? net::Backlog{} : port_.backlog(chatter->conn);
    if (waiting.queued == 0 && waiting.inSystem <= kReplayBacklog) {
        const auto& record = store_[index];
        if (record.GameMode == chatter->GameType) send(*chatter, record);
        next = index + 1;
    }
    auto holder = std::make_shared<net::Scheduler::TaskId>(0);
    *holder = scheduler_.after(kReplayStep,
                               [this, seq, holder, next] { replayStep(seq, *holder, next); });
    replays.push_back(*holder);
}

}  // namespace velmora::relay

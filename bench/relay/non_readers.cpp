/*
 * Measures a relay's memory and another room's latency while most members of four crowded rooms
 * leave their data unread. measureNonReaders sets up all the rooms with two event loops, then goes
 * on polling only the one that holds the senders and the calm pair. For ten seconds the senders
 * take turns with the largest message while the calm pair keeps one move going. The figures are
 * read before the relay is stopped.
 */
#include "bench/relay/non_readers.h"

#include <algorithm>
#include <cstring>

#include "bench/relay/relay_peer.h"
#include "platform/net/event_loop.h"

namespace velmora::bench {
namespace {

using relay::TwmKeyCodes;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Rooms hold 16 members at most: the 60 silent ones fill four crowds, each
// with its sender.
constexpr int kCrowds = 4;
// Must be a multiple of kCrowds: 60 / 4 gives 15 silent members, and the sender makes 16.
constexpr int kSilentMembers = 60;
constexpr milliseconds kSendFor{10000};
// Over 10 s this allows at most 5,000 messages, or 1,250 from each of the four senders.
constexpr milliseconds kSendEvery{2};
constexpr milliseconds kSetUpLimit{30000};
// The largest content a text of the record may have.
constexpr std::size_t kLargestContent = 65534;
// The sender itself reads: its own queue must hold what it sends meanwhile.
constexpr std::size_t kSenderQueueBytes = std::size_t{64} * 1024 * 1024;
const char* kMove = "1|7|Hearts|";

std::uint64_t nowNs() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
            .count());
}

bool pumpBoth(net::EventLoop& a, net::EventLoop& b, const std::function<bool()>& done) {
    const auto end = Clock::now() + kSetUpLimit;
    while (!done()) {
        if (Clock::now() > end) return false;
        // Both loops get a turn each time; the sleep comes only when neither had anything to do.
        if (a.poll() + b.poll() == 0) std::this_thread::sleep_for(milliseconds{1});
    }
    return true;
}

template <class Peers>
bool allIn(const Peers& peers) {
    return std::all_of(peers.begin(), peers.end(), [](auto& p) { return p->inRoom; });
}

}  // namespace

NonReaderFigures measureNonReaders(const std::function<Server()>& startRelay) {
    NonReaderFigures figures;
    Server server = startRelay();
    // Read before any client connects, as the baseline for the peak.
    figures.restMiB = rssMiB(server.pid);
    net::EventLoop loop;
    net::EventLoop frozen;  // the silent members' loop: run only until they are in
    auto connect = [&](RelayPeer& peer) {
        peer.client.connect(net::Transport::Tcp, "127.0.0.1", server.port);
    };

    net::NetLimits senderLimits;
    // The larger queue is given to the senders alone; the calm pair and the silent members keep
    // the default limits.
    senderLimits.maxQueuedBytes = kSenderQueueBytes;
    std::vector<std::unique_ptr<RelayPeer>> senders;
    for (int c = 0; c < kCrowds; ++c) {
        senders.push_back(
            std::make_unique<RelayPeer>(loop, "sender" + std::to_string(c), senderLimits));
        connect(*senders.back());
    }
    RelayPeer a(loop, "calm-a"), b(loop, "calm-b");
    for (auto* p : {&a, &b}) connect(*p);
    pumpBoth(loop, frozen, [&] {
        return a.registered && b.registered &&
               std::all_of(senders.begin(), senders.end(), [](auto& s) { return s->registered; });
    });
    // The rooms must exist before anyone joins, so all creators are waited for below before the
    // first JoinRoom goes out.
    for (std::size_t c = 0; c < senders.size(); ++c) {
        senders[c]->send(TwmKeyCodes::CreateRoom,
                         roomOptions("crowd" + std::to_string(c), kSilentMembers / kCrowds + 1));
    }
    a.send(TwmKeyCodes::CreateRoom, roomOptions("calm"));
    pumpBoth(loop, frozen, [&] { return allIn(senders) && a.inRoom; });
    b.send(TwmKeyCodes::JoinRoom, "calm");

    std::vector<std::unique_ptr<RelayPeer>> silent;
    for (int i = 0; i < kSilentMembers; ++i) {
        silent.push_back(std::make_unique<RelayPeer>(frozen, "mute" + std::to_string(i)));
        connect(*silent.back());
    }
    pumpBoth(loop, frozen, [&] {
        return std::all_of(silent.begin(), silent.end(), [](auto& p) { return p->registered; });
    });
    // Taking i modulo 4 deals the members out evenly: mute0, mute4, mute8 and so on join crowd0.
    for (std::size_t i = 0; i < silent.size(); ++i)
        silent[i]->send(TwmKeyCodes::JoinRoom, "crowd" + std::to_string(i % kCrowds));
    pumpBoth(loop, frozen, [&] { return allIn(silent) && b.inRoom; });

    // From here on the silent members' loop never runs again.
    std::vector<double> latenciesMs;
    for (auto* p : {&a, &b}) {
        RelayPeer& other = p == &a ? b : a;
        // Hearing a move makes the other peer of the pair send the next. The stamp is taken anew
        // at each send, so every latency covers a single trip.
        p->onMove = [&latenciesMs, &other](const std::string& move) {
            const auto sent = std::stoull(move.substr(std::strlen(kMove)));
            latenciesMs.push_back(static_cast<double>(nowNs() - sent) / 1e6);
            other.send(TwmKeyCodes::InRoomMessage, kMove + std::to_string(nowNs()));
        };
    }
    a.send(TwmKeyCodes::InRoomMessage, kMove + std::to_string(nowNs()));
    const std::string largest(kLargestContent, 'x');
    const auto end = Clock::now() + kSendFor;
    auto next = Clock::now();
    std::size_t turn = 0;
    while (Clock::now() < end) {
        RelayPeer& sender = *senders[turn % senders.size()];
        if (Clock::now() >= next && sender.client.connected()) {
            sender.send(TwmKeyCodes::InRoomMessage, largest);
            ++figures.sent;
            ++turn;
            // Adding to the schedule instead of restarting from now lets late sends catch up.
            next += kSendEvery;
        }
        if (loop.poll() == 0) std::this_thread::sleep_for(std::chrono::microseconds{200});
    }
    // Checked before the relay is stopped, since that would end these connections too.
    figures.senderKept =
        std::all_of(senders.begin(), senders.end(), [](auto& s) { return s->client.connected(); });
    figures.peakMiB = peakRssMiB(server.pid);
    figures.moves = latenciesMs.size();
    std::sort(latenciesMs.begin(), latenciesMs.end());
    // With 200 samples this picks index 198; without samples the figure keeps its 0.
    if (!latenciesMs.empty()) figures.pairP99Ms = latenciesMs[latenciesMs.size() * 99 / 100];
    // latenciesMs is declared after a and b and so is destroyed before them; clearing the
    // callbacks leaves none that refer to it.
    a.onMove = b.onMove = nullptr;
    silent.clear();
    stop(server);
    return figures;
}

}  // namespace velmora::bench

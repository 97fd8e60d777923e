/*
 * Drives relay clients for the tests and records what they hear. Phone wires one TarnwickMirror to
 * a loop and registers itself as listener, turning callbacks into counters and lists. A test acts
 * on the mirror, then calls pump, which polls the loops until a condition on those records holds.
 */
#pragma once

#include <thread>

#include "platform/net/event_loop.h"
#include "relay/client/tarnwick_mirror.h"

namespace velmora::relay::testing {

using std::chrono::milliseconds;

// Runs the given loops on this thread until `done` or the limit passes.
inline bool pump(std::initializer_list<net::EventLoop*> loops, const std::function<bool()>& done,
                 milliseconds limit = milliseconds{8000}) {
    const auto end = net::Clock::now() + limit;
    // The condition is tested before the deadline and before any poll, so one that already holds
    // returns true without running a loop.
    while (!done()) {
        if (net::Clock::now() > end) return false;
        std::size_t ran = 0;
        for (auto* loop : loops) ran += loop->poll();
        // Sleeps only after a round in which no loop ran anything, so a busy exchange is not
        // slowed.
        if (ran == 0) std::this_thread::sleep_for(milliseconds{1});
    }
    return true;
}

// One phone's relay client and what its listener heard.
struct Phone : ITwmCallbacks {
    Phone(net::EventLoop& loop, const std::string& id, std::uint16_t port, net::Transport transport)
        : mirror(loop, random, log) {
        AppSettings settings;
        settings.Server = "127.0.0.1";
        settings.PortRealtime = port;
        settings.Protocol =
            transport == net::Transport::Udp ? ConnectionProtocol::Udp : ConnectionProtocol::Tcp;
        mirror.OnDorranSelfHostedPhotonRealtimeServerSettings(settings);
        // Added before Start, so whatever the mirror reports from then on is recorded.
        mirror.AddListener(this);
        mirror.Start();
        mirror.OnPlayfabId(id);
    }

    void OnTwConnectedToMaster() override { ++connected; }
    void OnTwDisconnected(const std::string&) override { ++disconnected; }
    void OnTwCreatedRoom() override { ++created; }
    void OnTwJoinedRoom() override { ++joined; }
    void OnTwJoinRandomFailed(std::int16_t, const std::string& message) override {
        failures.push_back(message);
    }
    void OnTwLeftRoom() override { ++left; }
    void OnTwPlayerEnteredRoom(const TwmPlayer& p) override { entered.push_back(p.uniqueId); }
    void OnTwPlayerLeftRoom(const TwmPlayer& p) override { gone.push_back(p.uniqueId); }
    void OnTwMessageReceived(const TwmNetworkMessage& m) override { messages.push_back(m.content); }

    // random and log stay declared ahead of mirror, which is constructed from both: members are
    // built in declaration order.
    engine::Random random{5};
    RelayLog log{[](std::string_view, bool) {}};
    TarnwickMirror mirror;
    // Running totals, not reset on reconnect: a second connect makes connected 2.
    int connected = 0, disconnected = 0, created = 0, joined = 0, left = 0;
    std::vector<std::string> failures, entered, gone;
    std::vector<WireText> messages;
};

}  // namespace velmora::relay::testing

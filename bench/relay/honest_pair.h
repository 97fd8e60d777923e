#pragma once

// What the relay benchmarks of one hostile address share: the honest pair
// that measures how long a move waits, the relay they start, and the lines
// they print. Hostile clients come from 127.0.0.1, honest ones from 127.0.0.2.

#include <enet/enet.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

#include "bench/relay/bench_process.h"
#include "bench/relay/relay_peer.h"
#include "bench/relay/source_clients.h"

namespace velmora::bench {

inline constexpr const char* kHostile = "127.0.0.1";
inline constexpr const char* kHonest = "127.0.0.2";
inline constexpr milliseconds kMoveEvery{20};
inline const char* const kMove = "1|7|Hearts|";

// The honest pair: two phones of 127.0.0.2 in a room of their own, each
// sending a move every 20 ms on a thread of its own.
class HonestPair {
  public:
    HonestPair(bool udp, std::uint16_t port, const std::string& name) {
        a_ = std::make_unique<Phone>(dial(udp, kHonest, port), name + "-a");
        b_ = std::make_unique<Phone>(dial(udp, kHonest, port), name + "-b");
        ready_ = a_->waitFor([&] { return a_->registered; }) &&
                 b_->waitFor([&] { return b_->registered; });
        if (!ready_) return;
        a_->send(TwmKeyCodes::CreateRoom, roomOptions(name));
        ready_ = a_->waitFor([&] { return a_->created; });
        if (!ready_) return;
        b_->send(TwmKeyCodes::JoinRoom, name);
        ready_ = b_->waitFor([&] { return !b_->room.empty(); });
        for (Phone* p : {a_.get(), b_.get()}) {
            p->onMove = [this](const std::string& move) {
                const auto at = std::stoull(move.substr(std::strlen(kMove)));
                const double ms = static_cast<double>(nowNs() - at) / 1e6;
                latencies_.push_back({Clock::now(), ms});
            };
        }
    }
    ~HonestPair() { stop(); }
    bool ready() const { return ready_; }
    void start() {
        if (!ready_) return;
        going_ = true;
        started_ = Clock::now();
        thread_ = std::thread([this] {
            auto next = Clock::now();
            while (going_) {
                if (Clock::now() >= next) {
                    for (Phone* p : {a_.get(), b_.get()})
                        p->send(TwmKeyCodes::InRoomMessage, kMove + std::to_string(nowNs()));
                    sent_ += 2;
                    next += kMoveEvery;
                }
                a_->conn->poll();
                b_->conn->poll();
                std::this_thread::sleep_for(std::chrono::microseconds{200});
            }
        });
    }
    void stop() {
        going_ = false;
        if (thread_.joinable()) thread_.join();
    }
    // The p99 of the moves heard, those of the first `within` after the
    // start alone when given; a move never heard counts as the longest wait.
    double p99(milliseconds within = milliseconds{0}) const {
        std::vector<double> ms;
        for (const auto& [at, wait] : latencies_) {
            if (within.count() == 0 || at - started_ < within) ms.push_back(wait);
        }
        if (ms.empty()) return 1e9;
        std::sort(ms.begin(), ms.end());
        return ms[ms.size() * 99 / 100];
    }
    double worst() const {
        double most = 0;
        for (const auto& [at, wait] : latencies_) most = std::max(most, wait);
        return most;
    }
    std::size_t heard() const { return latencies_.size(); }
    std::size_t sent() const { return sent_; }
    bool kept() const { return a_->conn->open && b_->conn->open; }

  private:
    std::unique_ptr<Phone> a_, b_;
    bool ready_ = false;
    std::atomic<bool> going_{false};
    std::thread thread_;
    Clock::time_point started_{};
    std::vector<std::pair<Clock::time_point, double>> latencies_;
    std::size_t sent_ = 0;
};

inline bool allMet = true;

inline void line(const char* what, double value, const char* unit, const char* target, bool met) {
    std::printf("  %-62s %10.2f %-4s target %-8s %s\n", what, value, unit, target,
                met ? "met" : "MISSED");
    allMet = allMet && met;
}

inline void note(const char* what, double value, const char* unit) {
    std::printf("  %-62s %10.2f %-4s\n", what, value, unit);
}

struct Relay {
    Relay(const std::string& program, const std::filesystem::path& data, bool udp,
          std::vector<std::string> settings = {}) {
        const std::uint16_t port = freePort();
        std::vector<std::string> env{"VELMORA_HEADLESS=1",
                                     "VELMORA_RELAY_PORT=" + std::to_string(port),
                                     "VELMORA_DATA_DIR=" + data.string()};
        env.insert(env.end(), settings.begin(), settings.end());
        if (udp) env.emplace_back("VELMORA_RELAY_TRANSPORT=Udp");
        if (!udp) {
            server = spawn({program}, env, port);
            return;
        }
        // Over UDP nothing answers a TCP probe: wait for the first welcome.
        server = launch({program}, env, port);
        for (int i = 0; i < 100; ++i) {
            Phone probe(dial(true, kHonest, port), "probe");
            if (probe.waitFor([&] { return probe.welcomed; }, milliseconds{200})) return;
        }
    }
    ~Relay() { stop(server); }
    Server server;
};

}  // namespace velmora::bench

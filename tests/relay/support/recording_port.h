#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "relay/wire/server_port.h"

namespace velmora::relay::testing {

// A network server stand-in: connections are opened by hand and every record
// sent is kept per connection, in order.
class RecordingPort : public ServerPort {
  public:
    void open(net::ConnectionId id, std::string address = "127.0.0.1") {
        open_[id] = std::move(address);
    }
    void drop(net::ConnectionId id) { open_.erase(id); }
    // Still listed but refusing records, as a connection that is closing.
    void refuse(net::ConnectionId id) { refusing_.insert(id); }

    bool hasConnection(net::ConnectionId id) const override { return open_.count(id) != 0; }
    bool send(net::ConnectionId id, const TwmNetworkMessage& message) override {
        if (!hasConnection(id) || refusing_.count(id) != 0) return false;
        sent[id].push_back(message);
        return true;
    }
    void close(net::ConnectionId id) override { closed.insert(id); }
    std::string address(net::ConnectionId id) const override {
        auto it = open_.find(id);
        return it == open_.end() ? std::string() : it->second;
    }
    std::size_t connectionCount() const override { return open_.size(); }
    // Nothing waits unless a test says so, as for a peer that reads.
    net::Backlog backlog(net::ConnectionId id) const override {
        auto it = waiting.find(id);
        return it == waiting.end() ? net::Backlog{} : it->second;
    }

    // Records to `id` since the last take, and forgets them.
    std::vector<TwmNetworkMessage> take(net::ConnectionId id) {
        auto out = std::move(sent[id]);
        sent[id].clear();
        return out;
    }
    std::vector<std::int32_t> codes(net::ConnectionId id) {
        std::vector<std::int32_t> out;
        for (const auto& m : take(id)) out.push_back(m.keyCode);
        return out;
    }
    void clearAll() { sent.clear(); }

    std::map<net::ConnectionId, std::vector<TwmNetworkMessage>> sent;
    std::set<net::ConnectionId> closed;
    std::map<net::ConnectionId, net::Backlog> waiting;

  private:
    std::map<net::ConnectionId, std::string> open_;
    std::set<net::ConnectionId> refusing_;
};

// Collects log lines, to see what reaches the log at a level.
struct LogLines {
    std::vector<std::string> lines;
    RelayLog::Sink sink() {
        return [this](std::string_view line, bool) { lines.emplace_back(line); };
    }
    bool contains(const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
};

}  // namespace velmora::relay::testing

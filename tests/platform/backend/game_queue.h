#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>
#include <vector>

#include "platform/backend/backend_client.h"

namespace velmora::backend {

// The game's side of a client: what the client posts waits here until the
// test delivers it, as the frame loop would.
class GameQueue {
  public:
    Post post() {
        return [this](std::function<void()> work) {
            const std::lock_guard lock(mutex_);
            queue_.push_back(std::move(work));
        };
    }
    void deliver() {
        std::vector<std::function<void()>> ready;
        {
            const std::lock_guard lock(mutex_);
            ready.swap(queue_);
        }
        for (auto& work : ready) work();
    }
    // Delivers until `done` holds; false when it did not within ten seconds.
    bool deliverUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            deliver();
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    bool waitForPosted() {
        for (int i = 0; i < 2000 && pending() == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return pending() > 0;
    }
    std::size_t pending() {
        const std::lock_guard lock(mutex_);
        return queue_.size();
    }

  private:
    std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

struct Reply {
    std::optional<nlohmann::json> data;
    std::optional<BackendError> error;
};

// Sends one request and delivers until its answer is in.
inline Reply roundTrip(BackendClient& client, GameQueue& game, Operation operation,
                       nlohmann::json body) {
    Reply reply;
    client.request(
        operation, std::move(body), [&](const nlohmann::json& data) { reply.data = data; },
        [&](const BackendError& error) { reply.error = error; });
    EXPECT_TRUE(game.deliverUntil([&] { return reply.data || reply.error; }));
    return reply;
}

}  // namespace velmora::backend

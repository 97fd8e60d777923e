#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game_queue.h"
#include "platform/backend/http_backend_client.h"

namespace velmora::backend {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// A backend far away: every request takes `delay` to be answered, or until the
// test lets go of it. It notes the operations that reached it.
class SlowBackend {
  public:
    explicit SlowBackend(std::chrono::milliseconds delay) : delay_(delay) {
        server_.Post(R"(/Client/([A-Za-z]+))",
                     [this](const httplib::Request& request, httplib::Response& response) {
                         {
                             std::unique_lock lock(mutex_);
                             arrived_.push_back(request.matches[1].str());
                             release_.wait_for(lock, delay_, [this] { return released_; });
                         }
                         response.set_content(R"({"code":200,"data":{}})", "application/json");
                     });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~SlowBackend() {
        {
            const std::lock_guard lock(mutex_);
            released_ = true;
        }
        release_.notify_all();
        server_.stop();
        thread_.join();
    }
    SlowBackend(const SlowBackend&) = delete;
    SlowBackend& operator=(const SlowBackend&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> arrived() {
        const std::lock_guard lock(mutex_);
        return arrived_;
    }

  private:
    std::chrono::milliseconds delay_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable release_;
    bool released_ = false;
    std::vector<std::string> arrived_;
};

const json kStatistics = {{"Statistics", {{{"StatisticName", "WinKey"}, {"Value", 3}}}}};
const json kUserData = {{"Data", {{"ownedAvatar", "0,1,2,3"}}}};

// As the game quits it pushes its statistics and user data and then lets the
// client go at once.
std::chrono::steady_clock::duration quitWithPushes(const std::string& url, GameQueue& game) {
    auto client = std::make_unique<HttpBackendClient>(url, game.post());
    client->request(Operation::UpdatePlayerStatistics, kStatistics, {}, {});
    client->request(Operation::UpdateUserData, kUserData, {}, {});
    client->request(Operation::GetUserData, json::object(), {}, {});
    const auto start = std::chrono::steady_clock::now();
    client.reset();
    return std::chrono::steady_clock::now() - start;
}

TEST(QuitPushTest, QueuedWritesReachASlowBackendBeforeTheClientEnds) {
    SlowBackend backend(400ms);
    GameQueue game;
    quitWithPushes(backend.url(), game);
    // The read queued after them is not sent at all.
    EXPECT_EQ(backend.arrived(),
              (std::vector<std::string>{"UpdatePlayerStatistics", "UpdateUserData"}));
    game.deliver();  // and no callback of the gone client runs
}

TEST(QuitPushTest, ABackendThatNeverAnswersHoldsTheQuitForTheDrainTimeOnly) {
    SlowBackend backend(60s);
    GameQueue game;
    const auto took = quitWithPushes(backend.url(), game);
    EXPECT_GE(took, RequestWorker::kDrainTime - 100ms);
    EXPECT_LT(took, RequestWorker::kDrainTime + 1s);
    EXPECT_EQ(backend.arrived(), std::vector<std::string>{"UpdatePlayerStatistics"});
}

}  // namespace
}  // namespace velmora::backend

#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/backend/backend_client.h"

namespace velmora::backend {

// The thread behind a BackendClient: it performs requests one at a time, in
// the order they were made, so that a frame never waits for the backend and
// later pushes never overtake earlier ones. It keeps the session ticket.
class RequestWorker {
  public:
    // Runs on the worker thread; the ticket is absent before the login.
    using Perform = std::function<Answer(Operation, const nlohmann::json& body,
                                         const std::optional<std::string>& ticket)>;

    // What it is given to push the writes still queued when it is destroyed.
    static constexpr std::chrono::milliseconds kDrainTime{2000};

    // `interrupt`, when given, is called from the destructor to cut short a
    // request in flight.
    RequestWorker(Perform perform, Post post, std::function<void()> interrupt = {});
    // The writes still queued, and the one in flight, are given kDrainTime to
    // reach the backend, since the game pushes what it keeps as it quits;
    // queued reads are dropped. No callback of this worker runs after it is
    // gone, even one posted already.
    ~RequestWorker();
    RequestWorker(const RequestWorker&) = delete;
    RequestWorker& operator=(const RequestWorker&) = delete;

    void enqueue(Operation operation, nlohmann::json body, ResultCallback onResult,
                 ErrorCallback onError);

  private:
    struct Job {
        Operation operation;
        nlohmann::json body;
        ResultCallback onResult;
        ErrorCallback onError;
    };

    void run();
    void finish(Job& job, Answer answer);
    void drain();

    Perform perform_;
    Post post_;
    std::function<void()> interrupt_;
    std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
    std::optional<std::string> ticket_;  // the worker thread's alone

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable settled_;  // a job is done, or the thread has ended
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    bool ended_ = false;
    std::thread thread_;  // last: it starts when everything above exists
};

}  // namespace velmora::backend

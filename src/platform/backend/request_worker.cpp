/*
 * Callers queue jobs under mutex_, and one thread takes them from the front, performs each outside
 * the lock and hands the outcome to post_. The ticket from a login stays on that thread and goes
 * with the requests after it. Shutdown clears alive_, gives queued writes a bounded time, then
 * stops the thread, interrupting it until it reports its end.
 */
#include "platform/backend/request_worker.h"

#include <exception>

namespace velmora::backend {

namespace {
constexpr const char* kTicketField = "SessionTicket";
// How often a request in flight is interrupted again until the thread ends:
// a request that was only about to start when first interrupted is caught by
// the next try.
constexpr std::chrono::milliseconds kInterruptEvery{10};

// Decides what drain() drops. An operation not listed counts as a write, so it is waited for.
bool onlyReads(Operation operation) {
    switch (operation) {
        case Operation::LoginWithAndroidDeviceID:
        case Operation::GetPlayerStatistics:
        case Operation::GetUserData:
        case Operation::GetLeaderboard:
        case Operation::GetLeaderboardAroundPlayer:
        case Operation::ExecuteCloudScript:
            return true;
        default:
            return false;
    }
}
}  // namespace

RequestWorker::RequestWorker(Perform perform, Post post, std::function<void()> interrupt)
    : perform_(std::move(perform)),
      post_(std::move(post)),
      interrupt_(std::move(interrupt)),
      thread_([this] { run(); }) {}

RequestWorker::~RequestWorker() {
    // Cleared before draining, so callbacks of jobs that finish during the drain already find it
    // false.
    alive_->store(false);
    drain();
    std::unique_lock lock(mutex_);
    stopping_ = true;
    jobs_.clear();
    wake_.notify_one();
    while (!ended_) {
        if (interrupt_) {
            // The worker needs mutex_ to set ended_, so the lock is released while interrupt_
            // runs.
            lock.unlock();
            interrupt_();
            lock.lock();
        }
        settled_.wait_for(lock, kInterruptEvery, [this] { return ended_; });
    }
    lock.unlock();
    thread_.join();
}

void RequestWorker::drain() {
    std::unique_lock lock(mutex_);
    std::erase_if(jobs_, [](const Job& job) { return onlyReads(job.operation); });
    // An empty queue is not enough: busy_ covers the job already taken off it. Whatever is left at
    // the timeout is cleared by the destructor.
    settled_.wait_for(lock, kDrainTime, [this] { return jobs_.empty() && !busy_; });
}

void RequestWorker::enqueue(Operation operation, nlohmann::json body, ResultCallback onResult,
                            ErrorCallback onError) {
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back({operation, std::move(body), std::move(onResult), std::move(onError)});
    }
    wake_.notify_one();
}

void RequestWorker::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            busy_ = false;
            settled_.notify_all();
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) {
                ended_ = true;
                settled_.notify_all();
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
        }
        Answer answer;
        try {
            answer = perform_(job.operation, job.body, ticket_);
        } catch (const std::exception& failure) {
            // As an answer, the failure still reaches the job's onError and the thread goes on to
            // the next job.
            answer = Answer::refusal(500, errors::kInternalError, failure.what());
        }
        finish(job, std::move(answer));
    }
}

void RequestWorker::finish(Job& job, Answer answer) {
    if (answer.ok() && job.operation == Operation::LoginWithAndroidDeviceID) {
        if (const auto t = answer.data.find(kTicketField);
            t != answer.data.end() && t->is_string()) {
            ticket_ = t->get<std::string>();
            // Erased before the data is posted, so onResult does not receive the ticket.
            answer.data.erase(kTicketField);
        }
    }
    // The callbacks capture this shared flag rather than the worker, because they may run after it
    // is destroyed.
    auto alive = alive_;
    if (answer.ok()) {
        post_([alive, callback = std::move(job.onResult), data = std::move(answer.data)] {
            if (alive->load() && callback) callback(data);
        });
    } else {
        post_([alive, callback = std::move(job.onError), failure = std::move(answer.failure)] {
            if (alive->load() && callback) callback(failure);
        });
    }
}

}  // namespace velmora::backend

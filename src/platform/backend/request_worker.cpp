#include "platform/backend/request_worker.h"

#include <exception>

namespace velmora::backend {

namespace {
constexpr const char* kTicketField = "SessionTicket";
}  // namespace

RequestWorker::RequestWorker(Perform perform, Post post, std::function<void()> interrupt)
    : perform_(std::move(perform)),
      post_(std::move(post)),
      interrupt_(std::move(interrupt)),
      thread_([this] { run(); }) {}

RequestWorker::~RequestWorker() {
    alive_->store(false);
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_one();
    if (interrupt_) interrupt_();
    thread_.join();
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
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        Answer answer;
        try {
            answer = perform_(job.operation, job.body, ticket_);
        } catch (const std::exception& failure) {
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
            answer.data.erase(kTicketField);
        }
    }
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

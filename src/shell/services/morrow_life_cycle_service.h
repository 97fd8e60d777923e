#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "model/services/life_cycle_service.h"
#include "platform/engine/lifetime.h"

namespace velmora::engine {
class FrameClock;
class ReachabilityProbe;
class Scheduler;
}  // namespace velmora::engine

namespace velmora::shell {

// How often and how patiently reachability is tested.
struct ReachabilityTiming {
    static constexpr float kTimeOutTime = 10.0F;
    static constexpr float kIntervalPingTime = 5.0F;
    static constexpr float kWaitBeforePing = 1.0F;

    float timeOutTime = kTimeOutTime;            // a ping unanswered this long: no internet
    float intervalPingTime = kIntervalPingTime;  // a new test starts this often
};

// Reachability and the app's going away and coming back. A test starts every
// few seconds without waiting for the one before, so tests overlap; each
// reports on its own when it ends. A report from a test older than the one
// last applied is dropped: a slow ping that times out must not undo what a
// newer one found.
class MorrowLifeCycleService final : public model::ILifeCycleService {
  public:
    MorrowLifeCycleService(engine::Scheduler& tasks, engine::FrameClock& clock,
                           engine::ReachabilityProbe& probe, std::function<void()> quitApp = {},
                           ReachabilityTiming timing = {});

    // Starts the test loop; the service's start in the scene.
    void Start();

    bool isInternetConnected() const override { return isInternetConnected_; }
    void isInternetConnected(bool value) override { isInternetConnected_ = value; }
    model::MulticastAction<>& OnApplicationQuit() override { return onQuit_; }
    model::MulticastAction<>& OnApplicationResume() override { return onResume_; }
    void ApplicationQuit() override;
    QuitHandlerId AddListienerOnApplicationQuit(std::function<void()> action) override;
    void RemoveListienerOnApplicationQuit(QuitHandlerId action) override;

    // What the platform tells of the app. Every pause counts as leaving.
    void ApplicationPaused() { onQuit_.invoke(); }
    void ApplicationResumed() { onResume_.invoke(); }
    void ApplicationQuitting() { onQuit_.invoke(); }

  private:
    void startTest();
    void report(std::uint64_t test, bool connected);

    engine::Scheduler& tasks_;
    engine::FrameClock& clock_;
    engine::ReachabilityProbe& probe_;
    std::function<void()> quitApp_;
    ReachabilityTiming timing_;
    bool isInternetConnected_ = false;
    model::MulticastAction<> onQuit_;
    model::MulticastAction<> onResume_;
    std::uint64_t testsStarted_ = 0;
    std::uint64_t lastApplied_ = 0;
    engine::Lifetime lifetime_;
};

}  // namespace velmora::shell

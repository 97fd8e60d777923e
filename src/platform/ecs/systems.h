#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ecs/collector.h"
#include "platform/ecs/context.h"

namespace velmora::ecs {

// The four kinds of system. A class may be of several kinds; a feature files it
// under each of them when it is added.
class System {
  public:
    virtual ~System() = default;
    virtual std::string_view name() const { return "a system"; }
};

class InitializeSystem : public virtual System {
  public:
    virtual void initialize() = 0;
};

class ExecuteSystem : public virtual System {
  public:
    virtual void execute() = 0;
};

class CleanupSystem : public virtual System {
  public:
    virtual void cleanup() = 0;
};

using SystemPtr = std::unique_ptr<System>;

// An execute system that runs over the entities its collector recorded since its
// last run. A run returns at once when nothing was recorded; otherwise it keeps
// the recorded entities that pass filter() now, empties the collector, and, when
// any passed, calls react() once with them. The collector is emptied before the
// call, so what react() changes is recorded for the next run. The entities stay
// held for the call and are let go after it, also when it throws.
class ReactiveSystemBase : public ExecuteSystem {
  public:
    void activate() { collector_.activate(); }
    // Drops what was recorded; nothing is recorded until activate().
    void deactivate() { collector_.deactivate(); }
    void clear() { collector_.clear(); }
    bool isActive() const { return collector_.isActive(); }
    const Collector& collector() const { return collector_; }

  protected:
    ReactiveSystemBase(ContextBase& context, std::span<const Trigger> triggers)
        : collector_(context, triggers) {}
    Collector& collected() { return collector_; }

  private:
    Collector collector_;
};

template <class E>
class ReactiveSystem : public ReactiveSystemBase {
  public:
    void execute() final;

  protected:
    ReactiveSystem(Context<E>& context, std::initializer_list<Trigger> triggers)
        : ReactiveSystemBase(context, std::span<const Trigger>(triggers.begin(), triggers.size())) {
    }
    ReactiveSystem(ContextBase& context, std::span<const Trigger> triggers)
        : ReactiveSystemBase(context, triggers) {}

    virtual bool filter(E& /*entity*/) { return true; }
    virtual void react(std::span<E* const> entities) = 0;

  private:
    std::vector<E*> buffer_;
};

template <class E>
void ReactiveSystem<E>::execute() {
    Collector& collector = collected();
    if (collector.empty()) return;
    for (Entity* entity : collector.entities()) {
        E& typed = static_cast<E&>(*entity);
        if (filter(typed)) {
            entity->retain(this);
            buffer_.push_back(&typed);
        }
    }
    collector.clear();
    if (buffer_.empty()) return;
    struct Release {
        ReactiveSystem* system;
        ~Release() {
            for (E* entity : system->buffer_) entity->release(system);
            system->buffer_.clear();
        }
    } release{this};
    react(std::span<E* const>(buffer_));
}

// A named group of systems, run in the order they were added, depth first. A
// feature takes part in all three steps, and switches the reactive systems of its
// whole tree off and on.
class Feature : public InitializeSystem, public ExecuteSystem, public CleanupSystem {
  public:
    // Told of a system that threw: its name and what it said. With a handler set,
    // the failure is reported and the next system runs; without one it propagates.
    using FailureHandler = std::function<void(std::string_view system, std::string_view what)>;

    explicit Feature(std::string name = {}) : name_(std::move(name)) {}

    Feature& add(SystemPtr system);
    template <class T, class... Args>
    T& emplace(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        add(std::move(system));
        return ref;
    }

    void initialize() override;
    void execute() override;
    void cleanup() override;

    void activateReactiveSystems();
    void deactivateReactiveSystems();
    void clearReactiveSystems();
    // The same for the reactive systems that watch `context` only: a reset of
    // one context drops what was recorded there and keeps what the others
    // recorded for their next run.
    void activateReactiveSystems(const ContextBase& context);
    void deactivateReactiveSystems(const ContextBase& context);

    // Sets the handler here and in every feature below, also those added later.
    void setFailureHandler(FailureHandler handler);

    std::string_view name() const override { return name_; }
    std::size_t size() const { return systems_.size(); }
    System& at(std::size_t position) const { return *systems_.at(position); }

  private:
    template <class Step>
    void run(System& system, Step&& step);

    std::string name_;
    std::vector<SystemPtr> systems_;
    std::vector<InitializeSystem*> initialize_;
    std::vector<ExecuteSystem*> execute_;
    std::vector<CleanupSystem*> cleanup_;
    std::vector<ReactiveSystemBase*> reactive_;
    std::vector<Feature*> features_;
    FailureHandler failureHandler_;
};

// Systems made of functions, for steps too small for a class of their own.
SystemPtr initializeSystem(std::string name, std::function<void()> step);
SystemPtr executeSystem(std::string name, std::function<void()> step);

}  // namespace velmora::ecs

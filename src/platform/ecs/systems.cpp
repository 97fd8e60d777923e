/*
 * Runs a tree of systems. Feature::add files each system under the kinds it implements, and the
 * three step methods walk those lists through run(), which decides what a thrown exception does. A
 * nested feature is itself such a system, so a step reaches its children by the same path.
 * Switching and clearing reactive systems goes down the tree separately, through features_.
 */
#include "platform/ecs/systems.h"

namespace velmora::ecs {
namespace {

// Adapts a function to a system that add() files under initialize only.
class FunctionInitializeSystem final : public InitializeSystem {
  public:
    FunctionInitializeSystem(std::string name, std::function<void()> step)
        : name_(std::move(name)), step_(std::move(step)) {}
    void initialize() override { step_(); }
    std::string_view name() const override { return name_; }

  private:
    std::string name_;
    std::function<void()> step_;
};

class FunctionExecuteSystem final : public ExecuteSystem {
  public:
    FunctionExecuteSystem(std::string name, std::function<void()> step)
        : name_(std::move(name)), step_(std::move(step)) {}
    void execute() override { step_(); }
    std::string_view name() const override { return name_; }

  private:
    std::string name_;
    std::function<void()> step_;
};

}  // namespace

// One system can land in several lists: a reactive one goes into both execute_ and reactive_. The
// lists hold bare pointers, which stay valid because systems_ owns the objects and growing it
// moves only the owning pointers.
Feature& Feature::add(SystemPtr system) {
    System* raw = system.get();
    if (auto* step = dynamic_cast<InitializeSystem*>(raw)) initialize_.push_back(step);
    if (auto* step = dynamic_cast<ExecuteSystem*>(raw)) execute_.push_back(step);
    if (auto* step = dynamic_cast<CleanupSystem*>(raw)) cleanup_.push_back(step);
    if (auto* reactive = dynamic_cast<ReactiveSystemBase*>(raw)) reactive_.push_back(reactive);
    if (auto* feature = dynamic_cast<Feature*>(raw)) {
        features_.push_back(feature);
        // setFailureHandler() reaches only the features present at the time, so a later one gets
        // the handler here. Without a handler in the parent, the child keeps its own.
        if (failureHandler_) feature->setFailureHandler(failureHandler_);
    }
    systems_.push_back(std::move(system));
    return *this;
}

// With a handler, a failure inside a nested feature is caught by that feature's own run(), so it
// is reported under the inner system's name and its siblings still run. Without one, the exception
// ends the whole walk.
template <class Step>
void Feature::run(System& system, Step&& step) {
    if (!failureHandler_) {
        step();
        return;
    }
    try {
        step();
    } catch (const std::exception& failure) {
        failureHandler_(system.name(), failure.what());
    } catch (...) {
        failureHandler_(system.name(), "an unknown failure");
    }
}

// With systems A, a feature of B and C, then D, the order is A, B, C, D. A step must not add to
// the feature being walked, since growing the list would invalidate the loop.
void Feature::initialize() {
    for (InitializeSystem* system : initialize_) run(*system, [system] { system->initialize(); });
}

void Feature::execute() {
    for (ExecuteSystem* system : execute_) run(*system, [system] { system->execute(); });
}

void Feature::cleanup() {
    for (CleanupSystem* system : cleanup_) run(*system, [system] { system->cleanup(); });
}

// Goes through this feature's own systems before those of nested features, whatever order they
// were added in.
void Feature::activateReactiveSystems() {
    for (ReactiveSystemBase* system : reactive_) system->activate();
    for (Feature* feature : features_) feature->activateReactiveSystems();
}

void Feature::deactivateReactiveSystems() {
    for (ReactiveSystemBase* system : reactive_) system->deactivate();
    for (Feature* feature : features_) feature->deactivateReactiveSystems();
}

void Feature::activateReactiveSystems(const ContextBase& context) {
    for (ReactiveSystemBase* system : reactive_) {
        if (system->collector().watches(context)) system->activate();
    }
    for (Feature* feature : features_) feature->activateReactiveSystems(context);
}

void Feature::deactivateReactiveSystems(const ContextBase& context) {
    for (ReactiveSystemBase* system : reactive_) {
        if (system->collector().watches(context)) system->deactivate();
    }
    for (Feature* feature : features_) feature->deactivateReactiveSystems(context);
}

void Feature::clearReactiveSystems() {
    for (ReactiveSystemBase* system : reactive_) system->clear();
    for (Feature* feature : features_) feature->clearReactiveSystems();
}

// Overwrites the handlers of all features below. An empty handler makes failures propagate again.
void Feature::setFailureHandler(FailureHandler handler) {
    failureHandler_ = std::move(handler);
    for (Feature* feature : features_) feature->setFailureHandler(failureHandler_);
}

SystemPtr initializeSystem(std::string name, std::function<void()> step) {
    return std::make_unique<FunctionInitializeSystem>(std::move(name), std::move(step));
}

SystemPtr executeSystem(std::string name, std::function<void()> step) {
    return std::make_unique<FunctionExecuteSystem>(std::move(name), std::move(step));
}

}  // namespace velmora::ecs

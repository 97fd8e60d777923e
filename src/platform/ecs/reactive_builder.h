/*
 * Turns plain functions into reactive systems. A context's onAdded, onRemoved or onAddedOrRemoved
 * starts a builder with one trigger, named() and where() fill in the options, and each() or all()
 * ends the chain with a system ready for a feature. Those three context methods are templates
 * defined here, so code that calls them needs this header.
 */
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/ecs/systems.h"

namespace velmora::ecs {

// A reactive system made of functions: a trigger, an optional filter and either
// a step per entity or one step over all of them.
//
//   contexts.game.onAdded(GameMatcher::WonByPlayer)
//       .named("RemoveMidWithWonByPlayerSystem")
//       .each([](GameEntity& card) { if (card.hasMid()) card.RemoveMid(); });
template <class E>
class FunctionReactiveSystem final : public ReactiveSystem<E> {
  public:
    using Filter = std::function<bool(E&)>;
    using Step = std::function<void(std::span<E* const>)>;

    // The span covers the constructor's own parameter, so it is valid only while the constructor
    // runs.
    FunctionReactiveSystem(Context<E>& context, Trigger trigger, std::string name, Filter filter,
                           Step step)
        : ReactiveSystem<E>(context, std::span<const Trigger>(&trigger, 1)),
          name_(std::move(name)),
          filter_(std::move(filter)),
          step_(std::move(step)) {}

    std::string_view name() const override { return name_; }

  protected:
    // Calling an empty std::function throws, so a missing filter is tested first and lets every
    // entity pass.
    bool filter(E& entity) override { return !filter_ || filter_(entity); }
    void react(std::span<E* const> entities) override { step_(entities); }

  private:
    std::string name_;
    Filter filter_;
    Step step_;
};

template <class E>
class ReactiveBuilder {
  public:
    // The context is held by reference and must outlive the builder.
    ReactiveBuilder(Context<E>& context, Trigger trigger)
        : context_(context), trigger_(std::move(trigger)) {}

    ReactiveBuilder& named(std::string name) {
        name_ = std::move(name);
        return *this;
    }
    // Run-time test of each recorded entity.
    ReactiveBuilder& where(std::function<bool(E&)> filter) {
        // A second call replaces the earlier filter; the two are not combined.
        filter_ = std::move(filter);
        return *this;
    }
    // Wraps the step in a loop and leaves the rest to all(), so both forms build the same kind of
    // system.
    std::unique_ptr<FunctionReactiveSystem<E>> each(std::function<void(E&)> step) {
        return all([step = std::move(step)](std::span<E* const> entities) {
            for (E* entity : entities) step(*entity);
        });
    }
    std::unique_ptr<FunctionReactiveSystem<E>> all(std::function<void(std::span<E* const>)> step) {
        // Trigger, name and filter are copied, not moved, so one builder can make several systems.
        return std::make_unique<FunctionReactiveSystem<E>>(context_, trigger_, name_, filter_,
                                                           std::move(step));
    }

  private:
    Context<E>& context_;
    Trigger trigger_;
    std::string name_ = "a reactive system";
    std::function<bool(E&)> filter_;
};

template <class E>
ReactiveBuilder<E> Context<E>::onAdded(const Matcher& matcher) {
    return ReactiveBuilder<E>(*this, added(matcher));
}

template <class E>
ReactiveBuilder<E> Context<E>::onRemoved(const Matcher& matcher) {
    return ReactiveBuilder<E>(*this, removed(matcher));
}

template <class E>
ReactiveBuilder<E> Context<E>::onAddedOrRemoved(const Matcher& matcher) {
    return ReactiveBuilder<E>(*this, addedOrRemoved(matcher));
}

}  // namespace velmora::ecs

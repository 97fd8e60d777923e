#include "reactive/event_system.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace velmora::reactive {
namespace {

// Delivers the changes of one event component to its listeners, once per frame,
// after the game logic. Nothing it does allocates once its buffers have grown:
// the listener entities and every list are copied into buffers kept between
// runs, so a listener may change lists, entities and components while it is
// being called.
class EventSystem final : public ecs::ReactiveSystem<ecs::Entity> {
  public:
    EventSystem(ecs::ContextBase& context, const EventSpec& spec, const ecs::Matcher& component,
                const ecs::Matcher& listeners)
        : ReactiveSystem(context, triggerOf(spec, component)),
          context_(context),
          spec_(spec),
          listeners_(spec.selfTarget ? nullptr : &context.getGroup(listeners)) {}

    std::string_view name() const override { return spec_.name; }

  protected:
    bool filter(ecs::Entity& entity) override {
        if (entity.hasComponent(spec_.component) == spec_.removed) return false;
        return !spec_.selfTarget || entity.hasComponent(spec_.listeners);
    }

    void react(std::span<ecs::Entity* const> entities) override {
        for (ecs::Entity* entity : entities) deliverFor(*entity);
    }

  private:
    static std::vector<ecs::Trigger> triggerOf(const EventSpec& spec, const ecs::Matcher& m) {
        return {spec.removed ? ecs::removed(m) : ecs::added(m)};
    }

    void deliverFor(ecs::Entity& entity) {
        // A listener told of an earlier entity of this run may have destroyed
        // this one, or taken the component away: there is no addition left to
        // tell. (A removal is told of a destroyed entity, too.)
        if (!spec_.removed && (!entity.isEnabled() || !entity.hasComponent(spec_.component)))
            return;
        // A destroyed entity took its own list with it: nobody is left to tell.
        if (spec_.selfTarget && (!entity.isEnabled() || !entity.hasComponent(spec_.listeners)))
            return;
        // The record is read once; it stays pinned so that every listener gets
        // the values the event was raised with, whatever the earlier ones did.
        const ecs::Component* record = nullptr;
        std::optional<ecs::RecordPin> pin;
        if (!spec_.removed && !spec_.flag) {
            record = &entity.getComponent(spec_.component);
            pin.emplace(context_, spec_.component, *record);
        }
        if (spec_.selfTarget) {
            callList(entity, entity, record);
            return;
        }
        // A fresh snapshot for each changed entity: a listener entity made while
        // the previous one was told is told of this one.
        holders_.clear();
        for (ecs::Entity* holder : listeners_->entities()) {
            holders_.emplace_back(holder, holder->generation());
        }
        for (const auto& [holder, generation] : holders_) {
            // Gone, or its list gone, since the snapshot: it is skipped.
            if (holder->generation() != generation || !holder->isEnabled() ||
                !holder->hasComponent(spec_.listeners)) {
                continue;
            }
            callList(*holder, entity, record);
        }
    }

    void callList(ecs::Entity& holder, ecs::Entity& changed, const ecs::Component* record) {
        buffer_.clear();
        spec_.copyListeners(holder.getComponent(spec_.listeners), buffer_);
        for (void* listener : buffer_) spec_.deliver(listener, changed, record);
    }

    ecs::ContextBase& context_;
    EventSpec spec_;
    ecs::Group* listeners_;
    std::vector<std::pair<ecs::Entity*, std::uint32_t>> holders_;
    std::vector<void*> buffer_;
};

}  // namespace

ecs::SystemPtr makeEventSystem(ecs::ContextBase& context, const EventSpec& spec,
                               const ecs::Matcher& component, const ecs::Matcher& listeners) {
    return std::make_unique<EventSystem>(context, spec, component, listeners);
}

}  // namespace velmora::reactive

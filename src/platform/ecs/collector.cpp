#include "platform/ecs/collector.h"

#include "platform/ecs/context.h"
#include "platform/ecs/entity.h"

namespace velmora::ecs {

Collector::Collector(ContextBase& context, std::span<const Trigger> triggers)
    : context_(&context), contextAlive_(context.aliveToken()) {
    for (const Trigger& trigger : triggers) {
        watches_.push_back({&context.getGroup(trigger.matcher), trigger.event});
    }
    activate();
}

Collector::~Collector() {
    deactivate();
}

void Collector::activate() {
    if (active_) return;
    for (const Watch& watch : watches_) watch.group->addObserver(*this, watch.event);
    active_ = true;
}

void Collector::deactivate() {
    if (contextAlive_.expired()) {
        collected_.clear();
        active_ = false;
        return;
    }
    if (active_) {
        for (const Watch& watch : watches_) watch.group->removeObserver(*this, watch.event);
        active_ = false;
    }
    clear();
}

void Collector::clear() {
    // Emptied before the releases: a release can hand the entity back to its
    // context, and nothing may find it here then.
    std::vector<Entity*> held;
    held.swap(collected_);
    for (Entity* entity : held) entity->release(this);
    held.clear();
    collected_.swap(held);  // keeps the capacity, so later frames allocate nothing
}

void Collector::record(Entity& entity) {
    if (entity.isRetainedBy(this)) return;
    entity.retain(this);
    collected_.push_back(&entity);
}

}  // namespace velmora::ecs

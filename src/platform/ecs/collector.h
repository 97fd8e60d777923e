#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "platform/ecs/group.h"
#include "platform/ecs/matcher.h"

namespace velmora::ecs {

class ContextBase;
class Entity;

// What a collector watches for: entities entering the group of a matcher
// (Added: a component was added, or replaced), leaving it (Removed: removed, or
// replaced, or the entity destroyed), or either.
struct Trigger {
    Matcher matcher;
    GroupEvent event = GroupEvent::Added;
};

inline Trigger added(Matcher matcher) {
    return {std::move(matcher), GroupEvent::Added};
}
inline Trigger removed(Matcher matcher) {
    return {std::move(matcher), GroupEvent::Removed};
}
inline Trigger addedOrRemoved(Matcher matcher) {
    return {std::move(matcher), GroupEvent::AddedOrRemoved};
}

// Records the entities that its triggers saw since it was last cleared: each
// once, in the order of first recording, and held until cleared so that none is
// reused under it. A collector that is switched off records nothing and holds
// nothing.
class Collector final : public GroupObserver {
  public:
    Collector(ContextBase& context, std::span<const Trigger> triggers);
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;
    ~Collector();

    // Starts recording; what happened before is not recorded.
    void activate();
    // Stops recording and drops what was recorded.
    void deactivate();
    bool isActive() const { return active_; }
    // Whether its triggers watch `context`.
    bool watches(const ContextBase& context) const { return context_ == &context; }
    // Drops what was recorded and releases it.
    void clear();

    bool empty() const { return collected_.empty(); }
    std::size_t count() const { return collected_.size(); }
    std::span<Entity* const> entities() const { return collected_; }

    void onEntityAdded(Entity& entity) override { record(entity); }
    void onEntityRemoved(Entity& entity) override { record(entity); }

  private:
    struct Watch {
        Group* group;
        GroupEvent event;
    };
    void record(Entity& entity);

    const ContextBase* context_;
    std::vector<Watch> watches_;
    std::vector<Entity*> collected_;
    std::weak_ptr<const bool>
        contextAlive_;  // a collector that outlives its context lets go quietly
    bool active_ = false;
};

}  // namespace velmora::ecs

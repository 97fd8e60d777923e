#pragma once

#include <string_view>
#include <vector>

#include "platform/ecs/context.h"
#include "platform/ecs/matcher.h"
#include "platform/ecs/systems.h"

namespace velmora::reactive {

// What sets one event system apart from another; the generator writes one of
// these per event, with the two functions that know the event's types.
struct EventSpec {
    std::string_view name;  // "CreditEventSystem"
    int component;          // the index of the event's component
    int listeners;          // the index of its listener list
    bool removed;           // a removed event, else an added one
    bool selfTarget;        // listeners sit on the changed entity itself
    bool flag;              // the component has no fields
    // Appends the listeners of a listener-list record to `out`.
    void (*copyListeners)(const ecs::Component& list, std::vector<void*>& out);
    // Calls one listener with the changed entity and, for an added event of a
    // data component, the record's fields.
    void (*deliver)(void* listener, ecs::Entity& entity, const ecs::Component* record);
};

// The event system of `spec`, triggered by `component` (its matcher), calling
// the listeners held in lists matched by `listeners`.
ecs::SystemPtr makeEventSystem(ecs::ContextBase& context, const EventSpec& spec,
                               const ecs::Matcher& component, const ecs::Matcher& listeners);

}  // namespace velmora::reactive

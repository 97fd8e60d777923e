/*
 * Registers the event and cleanup systems as members of the feature by storing a factory for each
 * in the caller's builders, which are then returned for chaining.
 */
#include "reactive/generated_members.h"

#include "model/contexts.h"
#include "reactive/cleanup_systems.h"
#include "reactive/core_event_systems.h"
#include "reactive/game_event_systems.h"

namespace velmora::reactive {

model::AllFeature::Builders& addGeneratedMembers(model::AllFeature::Builders& builders) {
    using Member = model::AllFeature::Member;
    // Adapts a factory that needs only the contexts to the builder signature, ignoring the
    // service; `make` is captured by value because the returned lambda outlives this call.
    auto with = [](ecs::SystemPtr (*make)(model::Contexts&)) {
        return [make](model::Contexts& contexts, model::Service&) { return make(contexts); };
    };
    builders.set(Member::CoreEventSystems, with(&CoreEventSystems))
        .set(Member::GameEventSystems, with(&GameEventSystems))
        .set(Member::GameCleanupSystems, with(&GameCleanupSystems))
        .set(Member::CoreCleanupSystems, with(&CoreCleanupSystems))
        .set(Member::InputCleanupSystems, with(&InputCleanupSystems));
    return builders;
}

}  // namespace velmora::reactive

/*
 * Lists the five contexts as base pointers so that Reset can treat them alike.
 */
#include "model/contexts.h"

namespace velmora::model {

std::array<ecs::ContextBase*, 5> Contexts::allContexts() {
    return {&core, &game, &input, &meta, &uI};
}

void Contexts::Reset() {
    for (ecs::ContextBase* context : allContexts()) context->reset();
}

}  // namespace velmora::model

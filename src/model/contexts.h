#pragma once

#include <array>

#include "core_state/core_context.h"
#include "model/game_context.h"
#include "model/input_context.h"
#include "model/meta_context.h"
#include "model/ui_context.h"

namespace velmora::model {

// The world: the five contexts of one running app. It is no process-wide
// object: the app owns one and passes it by reference, so two phones can run in
// one process, each with a world of its own.
class Contexts {
  public:
    Contexts() = default;
    Contexts(const Contexts&) = delete;
    Contexts& operator=(const Contexts&) = delete;

    core_state::CoreContext core;
    GameContext game;
    InputContext input;
    MetaContext meta;
    UIContext uI;

    // In the order core, game, input, meta, uI.
    std::array<ecs::ContextBase*, 5> allContexts();
    // Resets every context in that order. The game resets only its Game context,
    // between matches; this is for tests and tools.
    void Reset();
};

}  // namespace velmora::model

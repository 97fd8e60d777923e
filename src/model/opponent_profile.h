#pragma once

#include "core_state/core_context.h"

namespace velmora::model {

// Forgets what an earlier opponent told of themselves and may not tell again:
// the handles, province, wins and closed flag. Called in the very step in which
// a new opponent is met, so that what the new one sends afterwards stays.
void forgetOpponentProfile(core_state::CoreContext& core);

}  // namespace velmora::model

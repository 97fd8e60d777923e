/*
 * Empties the Core context of the optional opponent components, testing for each one before
 * removing it, so a call with nothing stored changes nothing.
 */
#include "model/opponent_profile.h"

#include "core_state/core_components.h"

namespace velmora::model {

void forgetOpponentProfile(core_state::CoreContext& core) {
    if (core.hasOpponentInstagram()) core.RemoveOpponentInstagram();
    if (core.hasOpponentTelegram()) core.RemoveOpponentTelegram();
    if (core.hasOpponentState()) core.RemoveOpponentState();
    if (core.hasOpponentWins()) core.RemoveOpponentWins();
    if (core.isOpponentProfilePublic()) core.isOpponentProfilePublic(false);
}

}  // namespace velmora::model

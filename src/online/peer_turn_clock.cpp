#include "online/peer_turn_clock.h"

#include "core_state/core_components.h"
#include "model/game_components.h"
#include "model/meta_components.h"
#include "model/services/game_config_service.h"
#include "online/online_play.h"
#include "platform/engine/engine.h"

namespace velmora::online {
namespace {

// The seat whose turn this phone times: the other seat's, in a relay match
// with a person that is under way. The computer and Bluetooth peers are not
// timed here; over the link the clock only stops.
int timedSeat(model::Contexts& contexts, OnlinePlay& play) {
    model::GameContext& game = contexts.game;
    auto& core = contexts.core;
    if (!play.matchMaking().peerMatchRunning() || core.isBluetoothGame() || game.isVsBotGame() ||
        game.isOfflineGame()) {
        return 0;
    }
    if (!game.isGameStart() || game.hasWiner() || !game.hasTurn() || !core.hasSelf()) return 0;
    const int turn = game.turn().turnID;
    return turn == core.self().playerID ? 0 : turn;
}

}  // namespace

bool PeerTurnClock::step(int seat, float seconds, float limit) {
    if (seat == 0 || seat != seat_) {
        // A change of turn: the count starts again from this frame.
        seat_ = seat;
        elapsed_ = 0;
        return false;
    }
    elapsed_ += seconds;
    if (elapsed_ <= limit) return false;
    reset();
    return true;
}

ecs::SystemPtr EndMatchWithStalledPeerTurnSystem(model::Contexts& contexts, const PlayRef& play) {
    return ecs::executeSystem(
        "EndMatchWithStalledPeerTurnSystem", [&contexts, play, clock = PeerTurnClock{}]() mutable {
            const model::IGameConfigService* config =
                contexts.meta.hasGameConfigService() ? contexts.meta.gameConfigService().Service
                                                     : nullptr;
            const int seat = config != nullptr ? timedSeat(contexts, *play) : 0;
            const float limit = config != nullptr
                                    ? static_cast<float>(config->turnTime()) + kPeerTurnGraceSeconds
                                    : 0.0F;
            if (clock.step(seat, play->engine().clock().deltaTime(), limit)) {
                play->endForStalledTurn();
            }
        });
}

}  // namespace velmora::online

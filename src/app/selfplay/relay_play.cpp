/*
 * Keeps a phone in step with the wall clock for matches through the relay, where the opponent runs
 * elsewhere in real time. awaitRelayStart() comes before the first match and borrows a RelayMatch
 * just for its pacing; later each match has its own, with start() called once and afterFrame()
 * after each step.
 */
#include "app/selfplay/relay_play.h"

#include <QCoreApplication>
#include <cstdio>
#include <thread>

#include "app/phone.h"
#include "core_state/core_components.h"
#include "core_state/core_context.h"
#include "core_state/core_entity.h"
#include "core_state/core_matcher.h"
#include "model/contexts.h"
#include "model/game_components.h"
#include "model/meta_components.h"
#include "shell/services/input_service.h"

namespace velmora::selfplay {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kSignInSeconds = 60.0;

// An entity with an empty id does not count; one filled id is enough.
bool signedIn(model::Contexts& contexts) {
    for (core_state::CoreEntity* entity :
         contexts.core.getGroup(core_state::CoreMatcher::PlayfabId).entities()) {
        if (!entity->playfabId().value.empty()) return true;
    }
    return false;
}

}  // namespace

// Both clocks are read together here, and afterFrame() measures from this pair, so the object
// should be made when the pacing is to begin.
RelayMatch::RelayMatch(app::Phone& phone)
    : phone_(phone),
      gameStart_(phone.engine().clock().time()),
      wallStart_(std::chrono::steady_clock::now()) {}

void RelayMatch::start() {
    auto* input =
        dynamic_cast<shell::InputService*>(phone_.contexts().meta.inputService().instance);
    // Without an input service no search starts and nothing is reported.
    if (input != nullptr) input->OnPhotonMatchMakingClickedActionInvoke();
}

void RelayMatch::afterFrame() {
    // Two seconds of game time may not end before two seconds of real time. A phone that is behind
    // does not sleep, and as the starting point is fixed it can catch up after a slow frame.
    const std::chrono::duration<double> game(phone_.engine().clock().time() - gameStart_);
    const auto due =
        wallStart_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(game);
    if (due > std::chrono::steady_clock::now()) std::this_thread::sleep_until(due);
    model::Contexts& contexts = phone_.contexts();
    if (!toldRoom_ && contexts.core.isPhotonInRoom() && !contexts.game.isGameStart()) {
        toldRoom_ = true;
        std::fputs("velmora-selfplay: in a room\n", stderr);
    }
}

bool RelayMatch::againstComputer() const {
    return phone_.contexts().game.isVsBotGame();
}

bool awaitRelayStart(app::Phone& phone) {
    RelayMatch pace(phone);
    model::Contexts& contexts = phone.contexts();
    // The limit is game time, which pacing keeps from running ahead of real time.
    const double until = phone.engine().clock().time() + kSignInSeconds;
    while (!signedIn(contexts) || !contexts.core.isInternetAvailable()) {
        if (phone.engine().clock().time() > until) return false;
        QCoreApplication::processEvents();
        phone.step(kFrameSeconds);
        pace.afterFrame();
    }
    // Whoever starts the second phone waits for this word, so it is flushed before the read
    // blocks.
    std::fputs("velmora-selfplay: ready\n", stderr);
    std::fflush(stderr);
    // The content of the line does not matter, and the end of input lets the phone go on as well.
    char line[16];
    (void)std::fgets(line, sizeof(line), stdin);
    return true;
}

}  // namespace velmora::selfplay

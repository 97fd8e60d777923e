#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/selfplay/self_play.h"

namespace velmora::app {
class Phone;
}
namespace velmora::relay {
class LoopbackRelay;
}

namespace velmora::selfplay {

// What may go wrong between two phones, as on real networks and phones.
struct PeerOptions {
    // Messages wait a random few frames at the relay (or in the link's sockets)
    // and then come in a bunch.
    bool holdDelivery = true;
    // The first phone draws from its generator at random frames, as a sound or
    // a coin flight of its own would.
    bool strayDraws = true;
    // After that many matches (each after the first a rematch) the two go back
    // to the menu and meet again.
    int matchesPerMeeting = 25;
};

// Two phones of one process play each other: over a relay server on loopback
// (TCP or UDP), or over the Bluetooth link's local socket. Each seat taps as in
// a match against the computer; each phone's table is watched on its own, and
// the record carries one entry in `phones` for each.
class PeerSelfPlay {
  public:
    // `relay` serves the relay kinds; the Bluetooth kind needs none.
    PeerSelfPlay(app::Phone& one, app::Phone& two, Kind kind, relay::LoopbackRelay* relay,
                 PeerOptions options);
    ~PeerSelfPlay();
    PeerSelfPlay(const PeerSelfPlay&) = delete;
    PeerSelfPlay& operator=(const PeerSelfPlay&) = delete;

    // Runs frames until both menus are up and both phones have signed in.
    bool waitForMenus();
    MatchOutcome play(std::uint64_t seed);

  private:
    struct Side;
    bool meet(std::uint64_t seed, std::string& why);
    bool rematch(std::string& why);
    void backToMenu();
    // One frame on each phone; `hitches` says which of them lasts 0.25 s.
    void frame(std::array<bool, 2> hitches = {});
    // Runs frames until `done`, for at least `seconds` of game time and, since
    // the relay's own timers run on the wall clock, `wallSeconds` of real time.
    bool until(const std::function<bool()>& done, double seconds, double wallSeconds = 0);
    bool bothStarted() const;
    std::string describe() const;

    std::array<std::unique_ptr<Side>, 2> sides_;
    Kind kind_;
    relay::LoopbackRelay* relay_;
    PeerOptions options_;
    Dice delivery_{1};
    int held_ = 0;
    int matchesThisMeeting_ = 0;
    bool met_ = false;
};

}  // namespace velmora::selfplay

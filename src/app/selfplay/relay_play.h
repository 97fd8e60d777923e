#pragma once

#include <chrono>

namespace velmora::app {
class Phone;
}

namespace velmora::selfplay {

class SelfPlay;

// A match of the kind `relay` is a random search through the relay that the
// backend's title data names, answered by another velmora-selfplay that
// searches too. The phone then runs no faster than the wall clock, since the
// other phone's moves, the relay and the backend come in real time.
class RelayMatch {
  public:
    explicit RelayMatch(app::Phone& phone);

    // Taps the random search, as the menu's button does.
    void start();
    // After each frame: holds the phone to the wall clock, and says once on
    // standard error when it is in a room.
    void afterFrame();
    // The search found nobody and the computer took the other seat.
    bool againstComputer() const;

  private:
    app::Phone& phone_;
    double gameStart_;
    std::chrono::steady_clock::time_point wallStart_;
    bool toldRoom_ = false;
};

// Before the first relay match: runs the phone until it has signed in and sees
// the network, says "ready" on standard error, then waits for a line on
// standard input, so that a second phone can be made ready meanwhile and the
// two searches come one after the other. False when the sign-in never comes.
bool awaitRelayStart(app::Phone& phone);

}  // namespace velmora::selfplay

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/selfplay/table_watcher.h"

namespace velmora::app {
class Phone;
}

namespace velmora::selfplay {

// The opponent a match is played against: the computer (normal or smart); a
// second phone of the same process over the relay (TCP or UDP) or Bluetooth,
// each phone then adding an entry to the record's `phones`; or a person found
// through an outside relay (another velmora-selfplay; see relay_play.h).
enum class Kind { Normal, Smart, Tcp, Udp, Bluetooth, Relay };

// How the local seat plays a match, drawn from its seed.
struct PlayStyle {
    bool manualPass = false;   // passes through the change-turn button
    bool doublePass = false;   // and taps it twice
    bool autoCollect = false;  // the auto-collect option is on (and trusted)
    double tapDelayMin = 0;    // seconds of game time before each tap
    double tapDelayMax = 0;
    int hitchEvery = 0;    // every that many frames one lasts 0.25 s; 0: none
    bool misTaps = false;  // marks a wrong table card now and then, and takes it back

    static PlayStyle forSeed(std::uint64_t seed);
    std::string describe() const;
};

// A small generator of the tool's own, so that the phone's draws stay the game's.
class Dice {
  public:
    explicit Dice(std::uint64_t seed) : state_(seed ^ 0x9E3779B97F4A7C15ULL) {}
    std::uint64_t next();
    std::size_t below(std::size_t count) { return static_cast<std::size_t>(next() % count); }
    double uniform(double low, double high);
    bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }

  private:
    std::uint64_t state_;
};

struct MatchOutcome {
    MatchRecord record;
    bool hung = false;
    std::string why;  // for a hung match: what the table looked like
    double cpuSeconds = 0;
    double gameSeconds = 0;
    // Wall time of each frame's own work (the engine's frame: the game's
    // features, the bot's thinking and the scene's steps), in microseconds.
    std::vector<double> passMicros;
};

// Runs frames until the phone's menu is up; false when it never comes.
bool waitForMenu(app::Phone& phone);

// The CPU time this process has used, in seconds: what a match costs.
double processCpuSeconds();

// Plays whole matches on one phone through its real frame loop on a stepped
// clock. The local seat taps through the input service, as the card views do.
class SelfPlay {
  public:
    SelfPlay(app::Phone& phone, Kind kind);
    ~SelfPlay();
    SelfPlay(const SelfPlay&) = delete;
    SelfPlay& operator=(const SelfPlay&) = delete;

    // Runs frames until the menu is up; false when it never comes.
    bool waitForMenu();
    MatchOutcome play(std::uint64_t seed);

  private:
    void step(double seconds);
    std::string describeTable() const;

    app::Phone& phone_;
    Kind kind_;
    std::unique_ptr<TableWatcher> watcher_;
};

}  // namespace velmora::selfplay

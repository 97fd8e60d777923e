#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/selfplay/self_play.h"
#include "model/contexts.h"

namespace velmora::shell {
class InputService;
}

namespace velmora::selfplay {

// The phone's input service, where the card views and buttons send their taps.
shell::InputService& inputOf(model::Contexts& contexts);

// The local player: random legal moves, tapped through the input service with
// the card view's own limits (only on a confirmed turn of its own, no jack
// onto a table that holds jacks back, marks only once the card lies down).
class LocalSeat {
  public:
    LocalSeat(model::Contexts& contexts, PlayStyle style, std::uint64_t seed);

    // Taps what is due before the phone's next frame; `now` is its game time.
    void beforeFrame(double now);
    // What the turn marker does on every change of turn, while the scene has
    // none of its own: it confirms the turn to the card views.
    void afterFrame();

  private:
    void act(int self, double now);
    void pickCard(int self, double now);
    void mark(model::GameEntity& selected, int number, double now);

    model::Contexts& contexts_;
    shell::InputService& input_;
    PlayStyle style_;
    Dice dice_;
    double tapAt_ = -1;
    double selectedAt_ = 0;
    int lastTurn_ = 0;
    std::string planFor_;
    std::vector<std::string> plan_;
};

}  // namespace velmora::selfplay

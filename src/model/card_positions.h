#pragma once

#include <span>
#include <vector>

namespace velmora::model {

class GameContext;
class GameEntity;

// The table slots. Every feature that puts a card on the table (the play rules,
// the bot, the peer protocol) takes its slot here, so it lives below them all.
class CardPositions {
  public:
    static constexpr int kTableSlots = 200;

    // The smallest slot from 0 to 199 that no table card holds; 0 when all are taken.
    static int firstFreeSlot(std::span<const int> takenSlots);

    explicit CardPositions(GameContext& game) : game_(game) {}
    // The slot for a card being put on the table. `fromSystem` names the caller
    // for traces only.
    int GetMidPos(const char* fromSystem = "");

  private:
    GameContext& game_;
    std::vector<GameEntity*> buffer_;
    std::vector<int> slots_;
};

}  // namespace velmora::model

#pragma once

#include <string>
#include <vector>

#include "model/services/game_config_service.h"

namespace velmora::engine {
class Random;
}

namespace velmora::shell {

// The match settings of the scene. They are fixed for the run.
struct GameConfigValues {
    static constexpr int kTurnTime = 20;
    static constexpr int kTimeBeforeMatchVSBOt = 12;  // kept below the turn time
    static constexpr float kBotPlayDelay = 1.0F;

    int turnTime = kTurnTime;
    int timeBeforeMatchVSBOt = kTimeBeforeMatchVSBOt;
    float botPlayDelay = kBotPlayDelay;
    int defaultCardOrder = 0;
    core_state::GameLanguages DefaultLanguage = core_state::GameLanguages::Persian;
    std::vector<std::string> botNameList = defaultBotNames();

    // Names the computer player goes by, drawn at random for each match.
    static std::vector<std::string> defaultBotNames();
};

// The game configuration and the one random source the two phones of a match
// share. The generator belongs to the running app; both phones seed it with
// the same number and then draw the same values.
class MorrowGameConfigServiceSystem final : public model::IGameConfigService {
  public:
    static constexpr int kRandomMaxExclusive = 100000;

    MorrowGameConfigServiceSystem(engine::Random& random, GameConfigValues values = {})
        : random_(random), values_(std::move(values)) {}

    const std::vector<std::string>& botNameList() const override { return values_.botNameList; }
    int defaultCardOrder() const override { return values_.defaultCardOrder; }
    int turnTime() const override { return values_.turnTime; }
    int timeBeforeMatchVSBOt() const override { return values_.timeBeforeMatchVSBOt; }
    float botPlayDelay() const override { return values_.botPlayDelay; }
    void SetRandomSeed(int seed) override;
    int GiveRandom() override;
    core_state::GameLanguages DefaultLanguage() const override { return values_.DefaultLanguage; }

  private:
    engine::Random& random_;
    const GameConfigValues values_;
};

}  // namespace velmora::shell

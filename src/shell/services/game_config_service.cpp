/*
 * Supplies the default bot names and forwards seeding and drawing to the app's generator; an extra
 * GiveRandom call on one phone shifts its later values against the other's.
 */
#include "shell/services/game_config_service.h"

#include "platform/engine/random.h"

namespace velmora::shell {

std::vector<std::string> GameConfigValues::defaultBotNames() {
    return {"آرش",   "سارا",  "بهرام", "نگار",  "کاوه",  "مهسا", "داریوش",
            "شیرین", "فرهاد", "لیلا",  "سیاوش", "پریسا", "رستم", "ترانه"};
}

void MorrowGameConfigServiceSystem::SetRandomSeed(int seed) {
    random_.setSeed(seed);
}

int MorrowGameConfigServiceSystem::GiveRandom() {
    return random_.range(0, kRandomMaxExclusive);
}

}  // namespace velmora::shell

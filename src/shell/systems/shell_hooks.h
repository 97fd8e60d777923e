#pragma once

#include <functional>
#include <string>

#include "core_state/enums.h"
#include "model/card_type.h"

namespace velmora::model {
class Contexts;
}

namespace velmora::shell {

// What a tap on the table does belongs to the match rules; the input emitter
// calls these, and an empty one does nothing.
struct PlayHandlers {
    using CardHandler = std::function<void(model::Contexts&, int cardNumber, model::CardType)>;

    CardHandler onCardClicked;                    // select the tapped hand card
    CardHandler onMidCardClickedForFishing;       // mark a table card for a capture
    CardHandler onSelectedForFishingCardClicked;  // unmark a marked table card
    std::function<void(model::Contexts&)> onChangeTurnButtonClicked;  // pass the turn
};

// What the shell's systems ask of the app around them. An empty one does nothing.
struct ShellHooks {
    // The store the build is for, set on the start-up object.
    core_state::CurrentMarketEnum market = core_state::CurrentMarketEnum::Google;
    PlayHandlers play;
    // The store's rating page and the page of the Google Play Games app.
    std::function<void()> openRatePage;
    std::function<void()> openGooglePlayGamesPage;
    // One analytics event by name.
    std::function<void(const std::string&)> logEvent;
};

}  // namespace velmora::shell

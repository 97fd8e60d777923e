/*
 * Plays seeded matches on a single phone, with a LocalSeat tapping for the player and a
 * TableWatcher recording the table. waitForMenu() must succeed before play(), since it creates the
 * watcher. play() derives a style from the seed, starts an offline or relay match, runs frames
 * until it finishes or hangs, then returns the phone to the menu for the next one. The dice,
 * styles, menu wait and processor clock here also serve matches between two phones.
 */
#include "app/selfplay/self_play.h"

#include <time.h>
#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <optional>

#include "app/phone.h"
#include "app/selfplay/local_seat.h"
#include "app/selfplay/relay_play.h"
#include "core_state/core_components.h"
#include "core_state/core_context.h"
#include "core_state/core_entity.h"
#include "model/contexts.h"
#include "model/game_components.h"
#include "model/game_entity.h"
#include "model/game_manager.h"
#include "model/game_matcher.h"
#include "model/meta_components.h"
#include "model/services/view_service.h"
#include "platform/qt/scene_objects.h"
#include "rules/logic/capture.h"
#include "rules/logic/cards.h"
#include "shell/services/input_service.h"

namespace velmora::selfplay {

namespace {

using model::GameEntity;
using model::GameMatcher;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kHitchSeconds = 0.25;
// A match whose table shows no change for this long hangs; so does one that
// is not over after the longest a match can take.
constexpr double kStillSeconds = 60.0;
constexpr double kLongestMatchSeconds = 1200.0;
// The wait for the menu lasts until both this game time and the real time below have passed.
constexpr double kMenuSeconds = 10.0;
constexpr std::chrono::seconds kMenuWallTime{60};
constexpr double kAfterResultSeconds = 0.5;
// Over the relay the other phone may still be taking in the last play.
constexpr double kAfterRelayResultSeconds = 3.0;
constexpr double kBetweenMatchesSeconds = 0.2;

std::string nameOf(const GameEntity& card) {
    return cardName(card.card().cardNumber, card.card().type);
}

}  // namespace

std::uint64_t Dice::next() {
    // splitmix64
    state_ += 0x9E3779B97F4A7C15ULL;
    // The mixing works on a copy; state_ itself moves by a fixed step and wraps at 64 bits, so a
    // seed fully decides the sequence.
    std::uint64_t z = state_;
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31U);
}

// Keeps the top 53 bits, as many as a double holds exactly, and scales them to a share from 0 to
// just under 1. A share of one half between 0.2 and 1.5 gives 0.85.
double Dice::uniform(double low, double high) {
    constexpr double kScale = 1.0 / 9007199254740992.0;  // 2^-53
    return low + (high - low) * static_cast<double>(next() >> 11U) * kScale;
}

// The order of the draws is part of the result: a draw added or moved here changes the style that
// existing seeds stand for.
PlayStyle PlayStyle::forSeed(std::uint64_t seed) {
    Dice dice(seed * 7919 + 17);
    PlayStyle style;
    style.manualPass = dice.chance(50);
    // With an automatic pass the second draw is not made, so the later traits then use earlier
    // numbers of the sequence.
    style.doublePass = style.manualPass && dice.chance(50);
    style.autoCollect = dice.chance(50);
    switch (dice.below(3)) {
        case 0:  // as soon as the card views let it
            break;
        case 1:
            style.tapDelayMax = 0.25;
            break;
        default:
            style.tapDelayMin = 0.2;
            style.tapDelayMax = 1.5;
            break;
    }
    // The number of frames from one slow frame to the next, with 0 for none.
    static constexpr std::array<int, 4> kHitches{0, 7, 23, 61};
    style.hitchEvery = kHitches.at(dice.below(kHitches.size()));
    style.misTaps = dice.chance(30);
    return style;
}

std::string PlayStyle::describe() const {
    return std::string(manualPass ? (doublePass ? "button twice" : "button") : "automatic pass") +
           (autoCollect ? ", auto-collect" : "") + ", taps after " +
           std::to_string(tapDelayMin).substr(0, 4) + "-" +
           std::to_string(tapDelayMax).substr(0, 4) + " s" +
           (hitchEvery > 0 ? ", a slow frame every " + std::to_string(hitchEvery) : "") +
           (misTaps ? ", wrong marks" : "");
}

SelfPlay::SelfPlay(app::Phone& phone, Kind kind) : phone_(phone), kind_(kind) {}

SelfPlay::~SelfPlay() = default;

// Runs the waits after a match; the loop in play() does the same two things itself because it
// times the phone's step.
void SelfPlay::step(double seconds) {
    QCoreApplication::processEvents();
    phone_.step(seconds);
}

// True once the game manager has started and the loading screen exists but is hidden. The items
// are looked up again in each pass, as they may appear late.
bool waitForMenu(app::Phone& phone) {
    const double until = phone.engine().clock().time() + kMenuSeconds;
    // The scene loads in real time: on a busy machine the frames alone can run
    // past the limit first.
    const auto wallLimit = std::chrono::steady_clock::now() + kMenuWallTime;
    while (phone.engine().clock().time() < until || std::chrono::steady_clock::now() < wallLimit) {
        QCoreApplication::processEvents();
        phone.step(kFrameSeconds);
        // The main scene loads in the background, in slices of real time.
        const QQuickItem* scene =
            qt::findItem(phone.window()->contentItem(), QStringLiteral("mainScene"));
        // Gives the background load some real time instead of spinning through frames until it is
        // done.
        if (scene != nullptr && scene->property("status").toInt() != 1) QThread::msleep(2);
        const QQuickItem* loading =
            qt::findItem(phone.window()->contentItem(), QStringLiteral("loadingScreen"));
        if (phone.gameManager() != nullptr && phone.gameManager()->started() &&
            loading != nullptr && !loading->isVisible()) {
            return true;
        }
    }
    return false;
}

// A second call keeps the watcher, unlike the two-phone case, which builds new ones.
bool SelfPlay::waitForMenu() {
    if (!selfplay::waitForMenu(phone_)) return false;
    if (!watcher_) watcher_ = std::make_unique<TableWatcher>(phone_.contexts());
    return true;
}

// State of the table for the report of a hung match. Won and stock cards are only counted; the
// rest are listed with their marks, as in "/seat1/selected".
std::string SelfPlay::describeTable() const {
    model::GameContext& game = phone_.contexts().game;
    std::string text = "turn " + std::to_string(game.hasTurn() ? game.turn().turnID : 0) +
                       ", stock " + std::to_string(game.getGroup(GameMatcher::Deck).count()) +
                       ", won " + std::to_string(game.getGroup(GameMatcher::WonByPlayer).count()) +
                       (game.isNoMoreMove() ? ", no move left" : "") +
                       (game.isEmptyTable() ? ", empty table" : "") +
                       (game.isMyTurnConfirmed() ? ", turn confirmed" : "") + ":";
    for (GameEntity* card : game.getGroup(GameMatcher::Card).entities()) {
        if (card->hasWonByPlayer() || card->isDeck()) continue;
        text += " " + nameOf(*card);
        if (card->hasPlayer()) text += "/seat" + std::to_string(card->player().playerID);
        if (card->hasMid()) text += "/table";
        if (card->isSelectedCard()) text += "/selected";
        if (card->isSelectedForFishing()) text += "/marked";
        if (card->hasWonByBot()) text += "/collecting";
    }
    return text;
}

// The watcher must exist, so waitForMenu() has to have succeeded. The same seed gives the same
// style and generator seed, though relay matches also depend on the other phone.
MatchOutcome SelfPlay::play(std::uint64_t seed) {
    model::Contexts& contexts = phone_.contexts();
    shell::InputService& input = inputOf(contexts);
    engine::Engine& engine = phone_.engine();
    const PlayStyle style = PlayStyle::forSeed(seed);
    MatchOutcome outcome;
    const double cpuStart = processCpuSeconds();
    const double start = engine.clock().time();

    // The options as the player would set them, and the pass mode as the
    // title data would.
    input.OnSmartBotModeClickedActionInvoke(kind_ == Kind::Smart);
    // The control is a switch, so tapping it when the mode is already right would turn it the
    // wrong way.
    if (contexts.core.isAutoCollectMode() != style.autoCollect) {
        input.OnAutoCollectModeClickedActionInvoke();
    }
    // The remainder keeps the seed within the positive 32-bit range.
    engine.random().setSeed(static_cast<std::int32_t>(seed % 0x7FFFFFFF));
    // Begun before the match is asked for, so the deal is not missed.
    watcher_->begin(seed);
    LocalSeat seat(contexts, style, seed);
    // Over the relay both phones pass as the title data says.
    std::optional<RelayMatch> relay;
    // RelayMatch is made here, not earlier, so its pacing starts with the match. The manual pass
    // drawn for the style is applied to offline matches alone.
    if (kind_ == Kind::Relay) {
        relay.emplace(phone_);
        relay->start();
    } else {
        contexts.core.isManualChangeTurn(style.manualPass);
        input.OnOfflineMatchClickedActionInvoke();
    }

    int frames = 0;
    double lastChange = start;
    while (true) {
        const double now = engine.clock().time();
        seat.beforeFrame(now);
        // Frames are counted only for styles with slow frames. With 23, the 23rd, 46th and so on
        // last 0.25 s.
        const bool hitch = style.hitchEvery > 0 && ++frames % style.hitchEvery == 0;
        QCoreApplication::processEvents();
        // Started after Qt's events have run, so passMicros holds the cost of the phone's step
        // without them.
        const auto passStart = std::chrono::steady_clock::now();
        phone_.step(hitch ? kHitchSeconds : kFrameSeconds);
        outcome.passMicros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - passStart)
                .count());
        // The watcher sees the frame before the seat reacts to it, and the relay pacing comes last
        // so that its sleep stays out of the measured time.
        watcher_->afterFrame();
        seat.afterFrame();
        if (relay) relay->afterFrame();
        // Tested before the hang checks, so a match that finishes on its last allowed frame still
        // counts as finished.
        if (watcher_->finished()) break;
        if (relay && relay->againstComputer()) {
            outcome.hung = true;
            outcome.why = "the search found nobody and the computer took the seat";
            break;
        }
        if (watcher_->framesSinceChange() == 0) lastChange = engine.clock().time();
        const double after = engine.clock().time();
        // Either limit ends the match: 60 s without a change, or 1200 s since the start, which for
        // a relay match includes the search.
        if (after - lastChange > kStillSeconds || after - start > kLongestMatchSeconds) {
            outcome.hung = true;
            outcome.why = style.describe() + "; " + describeTable();
            break;
        }
    }
    // Copied before the phone leaves the table, as the steps below change what the watcher could
    // see.
    outcome.record = watcher_->record();
    outcome.gameSeconds = engine.clock().time() - start;

    // Back to the menu: the result panel resets the table by itself; without
    // one, the player leaves through the main-menu control. A hung match is quit.
    if (outcome.hung) {
        input.OnQuitCurrentGameClickedActionInvoke();
    } else {
        const double until =
            engine.clock().time() + (relay ? kAfterRelayResultSeconds : kAfterResultSeconds);
        while (engine.clock().time() < until) {
            step(kFrameSeconds);
            if (relay) relay->afterFrame();
        }
        // Cards still on the table mean no reset has happened, so the player has to leave by hand.
        if (!contexts.game.getGroup(GameMatcher::Card).empty()) {
            input.OnMainMenuClickedActionInvoke();
        }
    }
    // A short pause after finished and hung matches alike. It is outside gameSeconds, which is
    // already set, but inside cpuSeconds.
    const double until = engine.clock().time() + kBetweenMatchesSeconds;
    while (engine.clock().time() < until) step(kFrameSeconds);
    outcome.cpuSeconds = processCpuSeconds() - cpuStart;
    return outcome;
}

// Processor time of all threads in the process, of use as a difference between two readings. Time
// spent asleep adds nothing, so a paced relay match costs little more than its work.
double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace velmora::selfplay

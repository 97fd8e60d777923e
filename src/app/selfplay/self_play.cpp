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
constexpr double kMenuSeconds = 10.0;
constexpr double kAfterResultSeconds = 0.5;
// Over the relay the other phone may still be taking in the last play.
constexpr double kAfterRelayResultSeconds = 3.0;
constexpr double kBetweenMatchesSeconds = 0.2;
constexpr double kTrustAutoCollectSeconds = 1.0;
constexpr int kMisTapPercent = 20;

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::string nameOf(const GameEntity& card) {
    return cardName(card.card().cardNumber, card.card().type);
}

shell::InputService& inputOf(model::Contexts& contexts) {
    auto* input = dynamic_cast<shell::InputService*>(contexts.meta.inputService().instance);
    if (input == nullptr) throw std::runtime_error("the phone has no input service");
    return *input;
}

}  // namespace

std::uint64_t Dice::next() {
    // splitmix64
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31U);
}

double Dice::uniform(double low, double high) {
    constexpr double kScale = 1.0 / 9007199254740992.0;  // 2^-53
    return low + (high - low) * static_cast<double>(next() >> 11U) * kScale;
}

PlayStyle PlayStyle::forSeed(std::uint64_t seed) {
    Dice dice(seed * 7919 + 17);
    PlayStyle style;
    style.manualPass = dice.chance(50);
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

// The local player: random legal moves, tapped through the input service with
// the card view's own limits (only on a confirmed turn of its own, no jack
// onto a table that holds jacks back, marks only once the card lies down).
class SelfPlay::LocalSeat {
  public:
    LocalSeat(model::Contexts& contexts, PlayStyle style, std::uint64_t seed)
        : contexts_(contexts), input_(inputOf(contexts)), style_(style), dice_(seed) {}

    void beforeFrame(double now) {
        model::GameContext& game = contexts_.game;
        const int self = contexts_.core.hasSelf() ? contexts_.core.self().playerID : 0;
        if (!game.isGameStart() || !game.hasTurn() || self == 0 || game.turn().turnID != self ||
            !game.isMyTurnConfirmed()) {
            tapAt_ = -1;
            return;
        }
        if (tapAt_ < 0) tapAt_ = now + dice_.uniform(style_.tapDelayMin, style_.tapDelayMax);
        if (now < tapAt_) return;
        tapAt_ = -1;
        act(self, now);
    }

    // What the turn marker does on every change of turn, while the scene has
    // none of its own: it confirms the turn to the card views.
    void afterFrame() {
        model::GameContext& game = contexts_.game;
        const int turn = game.hasTurn() ? game.turn().turnID : 0;
        if (turn == lastTurn_) return;
        lastTurn_ = turn;
        const int self = contexts_.core.hasSelf() ? contexts_.core.self().playerID : 0;
        if (turn == 0 || self == 0 || game.hasWiner()) return;
        const bool mine = turn == self;
        if (game.isMyTurnConfirmed() == mine) return;
        if (auto* view = contexts_.meta.morrowViewService().instance) {
            view->MyTurnConfirmedActionInvoke(mine);
        }
    }

  private:
    void act(int self, double now) {
        model::GameContext& game = contexts_.game;
        GameEntity* selected = game.selectedCardEntity();
        // The other seat's card stays selected until the change of turn has
        // been cleared, a frame after the turn came; it is not this seat's choice.
        if (selected == nullptr || !selected->hasPlayer() || selected->player().playerID != self) {
            pickCard(self, now);
            return;
        }
        if (!selected->hasMid() || selected->hasWonByPlayer()) return;
        if (game.isNoMoreMove()) {
            // Its card takes nothing: the button, shown after such a move when
            // passes are by hand, passes the turn.
            if (contexts_.core.isManualChangeTurn()) {
                input_.OnChangeTurnButtonClickedActionInvoke();
                if (style_.doublePass) input_.OnChangeTurnButtonClickedActionInvoke();
            }
            return;
        }
        const int number = selected->card().cardNumber;
        if (number == rules::kJack) return;  // the jack takes by itself
        mark(*selected, number, now);
    }

    void pickCard(int self, double now) {
        model::GameContext& game = contexts_.game;
        std::vector<GameEntity*> hand;
        for (GameEntity* card : game.getGroup(GameMatcher::Player).entities()) {
            if (card->player().playerID != self || card->hasMid() || card->hasWonByPlayer()) {
                continue;
            }
            if (game.isEmptyTable() && card->card().cardNumber == rules::kJack) continue;
            hand.push_back(card);
        }
        if (hand.empty()) return;
        GameEntity* card = hand[dice_.below(hand.size())];
        plan_.clear();
        planFor_ = nameOf(*card);
        selectedAt_ = now;
        input_.OnCardClickedActionInvoke(card->card().cardNumber, card->card().type);
    }

    void mark(GameEntity& selected, int number, double now) {
        model::GameContext& game = contexts_.game;
        std::vector<GameEntity*> table;
        for (GameEntity* card : game.getGroup(GameMatcher::Mid).entities()) {
            if (card != &selected && !card->hasWonByPlayer() && !card->hasWonByBot()) {
                table.push_back(card);
            }
        }
        if (planFor_ != nameOf(selected) || plan_.empty()) {
            planFor_ = nameOf(selected);
            std::vector<int> numbers;
            numbers.reserve(table.size());
            for (GameEntity* card : table) numbers.push_back(card->card().cardNumber);
            std::vector<std::vector<std::size_t>> choices;
            if (rules::isPicture(number)) {
                for (std::size_t i = 0; i < numbers.size(); ++i) {
                    if (numbers[i] == number) choices.push_back({i});
                }
            } else {
                choices = rules::subsetsSummingTo(numbers, rules::kCaptureSum - number);
            }
            if (choices.empty()) return;
            // With one way to take, auto-collect marks it by itself.
            if (style_.autoCollect && choices.size() == 1 &&
                now - selectedAt_ < kTrustAutoCollectSeconds) {
                return;
            }
            plan_.clear();
            for (std::size_t i : choices[dice_.below(choices.size())]) {
                plan_.push_back(nameOf(*table[i]));
            }
        }
        const auto planned = [this](const GameEntity& card) {
            return std::find(plan_.begin(), plan_.end(), nameOf(card)) != plan_.end();
        };
        // A wrong mark is taken back before anything else.
        for (GameEntity* card : table) {
            if (card->isSelectedForFishing() && !planned(*card)) {
                input_.OnSelectedForFishingCardClickedActionInvoke(card->card().cardNumber,
                                                                   card->card().type);
                return;
            }
        }
        if (style_.misTaps && dice_.chance(kMisTapPercent)) {
            std::vector<GameEntity*> wrong;
            for (GameEntity* card : table) {
                if (!card->isSelectedForFishing() && !planned(*card)) wrong.push_back(card);
            }
            if (!wrong.empty()) {
                GameEntity* card = wrong[dice_.below(wrong.size())];
                input_.OnMidCardClickedForFishingActionInvoke(card->card().cardNumber,
                                                              card->card().type);
                return;
            }
        }
        for (GameEntity* card : table) {
            if (planned(*card) && !card->isSelectedForFishing()) {
                input_.OnMidCardClickedForFishingActionInvoke(card->card().cardNumber,
                                                              card->card().type);
                return;
            }
        }
    }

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

SelfPlay::SelfPlay(app::Phone& phone, Kind kind) : phone_(phone), kind_(kind) {}

SelfPlay::~SelfPlay() = default;

void SelfPlay::step(double seconds) {
    QCoreApplication::processEvents();
    phone_.step(seconds);
}

bool SelfPlay::waitForMenu() {
    const double until = phone_.engine().clock().time() + kMenuSeconds;
    while (phone_.engine().clock().time() < until) {
        step(kFrameSeconds);
        // The main scene loads in the background, in slices of real time.
        const QQuickItem* scene =
            qt::findItem(phone_.window()->contentItem(), QStringLiteral("mainScene"));
        if (scene != nullptr && scene->property("status").toInt() != 1) QThread::msleep(2);
        const QQuickItem* loading =
            qt::findItem(phone_.window()->contentItem(), QStringLiteral("loadingScreen"));
        if (phone_.gameManager() != nullptr && phone_.gameManager()->started() &&
            loading != nullptr && !loading->isVisible()) {
            if (!watcher_) watcher_ = std::make_unique<TableWatcher>(phone_.contexts());
            return true;
        }
    }
    return false;
}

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
    if (contexts.core.isAutoCollectMode() != style.autoCollect) {
        input.OnAutoCollectModeClickedActionInvoke();
    }
    engine.random().setSeed(static_cast<std::int32_t>(seed % 0x7FFFFFFF));
    watcher_->begin(seed);
    LocalSeat seat(contexts, style, seed);
    // Over the relay both phones pass as the title data says.
    std::optional<RelayMatch> relay;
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
        const bool hitch = style.hitchEvery > 0 && ++frames % style.hitchEvery == 0;
        QCoreApplication::processEvents();
        const auto passStart = std::chrono::steady_clock::now();
        phone_.step(hitch ? kHitchSeconds : kFrameSeconds);
        outcome.passMicros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - passStart)
                .count());
        watcher_->afterFrame();
        seat.afterFrame();
        if (relay) relay->afterFrame();
        if (watcher_->finished()) break;
        if (relay && relay->againstComputer()) {
            outcome.hung = true;
            outcome.why = "the search found nobody and the computer took the seat";
            break;
        }
        if (watcher_->framesSinceChange() == 0) lastChange = engine.clock().time();
        const double after = engine.clock().time();
        if (after - lastChange > kStillSeconds || after - start > kLongestMatchSeconds) {
            outcome.hung = true;
            outcome.why = style.describe() + "; " + describeTable();
            break;
        }
    }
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
        if (!contexts.game.getGroup(GameMatcher::Card).empty()) {
            input.OnMainMenuClickedActionInvoke();
        }
    }
    const double until = engine.clock().time() + kBetweenMatchesSeconds;
    while (engine.clock().time() < until) step(kFrameSeconds);
    outcome.cpuSeconds = processCpuSeconds() - cpuStart;
    return outcome;
}

}  // namespace velmora::selfplay

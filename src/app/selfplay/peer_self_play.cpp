/*
 * Plays whole matches between two phones in one process and gathers what each of them saw.
 * waitForMenus() has to come first, because it builds the watchers that play() uses unchecked.
 * play() seeds both sides, brings them together through meet() or rematch(), then runs frame()
 * until both watchers are finished or the match counts as hung. The steps between share frame() as
 * well, so held messages and stray draws occur while meeting too. Waiting limits are read from the
 * first phone's clock.
 */
#include "app/selfplay/peer_self_play.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <functional>

#include "app/phone.h"
#include "app/selfplay/local_seat.h"
#include "core_state/core_components.h"
#include "core_state/core_context.h"
#include "core_state/core_entity.h"
#include "model/contexts.h"
#include "model/game_components.h"
#include "model/game_entity.h"
#include "model/game_matcher.h"
#include "online/bluetooth_service.h"
#include "online/online_play.h"
#include "platform/engine/device_identity.h"
#include "platform/qt/scene_host.h"
#include "relay/server/loopback_relay.h"
#include "shell/services/input_service.h"

namespace velmora::selfplay {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kHitchSeconds = 0.25;
// Both limits are in game time. The first runs from a phone's last table change, the second from
// the start of play(), so the time spent meeting counts towards it.
constexpr double kStillSeconds = 60.0;
constexpr double kLongestMatchSeconds = 1200.0;
// Limits for the sign-in alone; until() gives up when both the game time and the real time have
// run out.
constexpr double kMenuSeconds = 20.0;
constexpr double kMenuWallSeconds = 60.0;
constexpr double kMeetSeconds = 30.0;
// The relay answers a new room a tenth of a second later on its own clock,
// while the phones' clocks may run far ahead of it.
constexpr double kMeetWallSeconds = 3.0;
constexpr double kResultSeconds = 10.0;
constexpr double kMenuPauseSeconds = 1.0;
// Held messages wait up to this many frames; a stray draw comes in this share
// of frames.
constexpr int kLongestHoldFrames = 12;
constexpr int kStrayDrawPercent = 30;
constexpr std::int32_t kPlentyOfCoins = 100000;

// Gives 0 while the phone has no self entity, so a phone without a seat cannot pass for seat 1 or
// 2.
int seatOf(model::Contexts& contexts) {
    return contexts.core.hasSelf() ? contexts.core.self().playerID : 0;
}

}  // namespace

// One phone with the helpers that watch and play it. The watcher is built in waitForMenus() and
// kept from match to match, while play() makes a new seat for each match.
struct PeerSelfPlay::Side {
    explicit Side(app::Phone& p) : phone(p) {}
    app::Phone& phone;
    std::unique_ptr<TableWatcher> watcher;
    std::unique_ptr<LocalSeat> seat;
    // Read from this phone's own clock. A slow frame on one phone moves the two clocks apart, so
    // times of different sides must not be compared.
    double lastChange = 0;
    // The refusal count when the match began. The service's count goes on over a meeting, so a
    // match's own refusals are the difference.
    std::size_t refusedBefore = 0;

    model::Contexts& contexts() const { return phone.contexts(); }
    shell::InputService& input() const { return inputOf(phone.contexts()); }
    // Throws if the service is missing, since a Bluetooth meeting cannot go on without it;
    // refused() below takes a missing service as a count of 0.
    online::BluetoothService& bluetooth() const {
        auto* service = phone.sceneHost().find<online::BluetoothService>();
        if (service == nullptr) throw std::runtime_error("the phone has no Bluetooth service");
        return *service;
    }
    double now() const { return phone.engine().clock().time(); }
    // The other phone's messages this one refused as breaches of the rules.
    std::size_t refused() const {
        const auto* play = phone.sceneHost().find<online::OnlinePlay>();
        return play != nullptr ? play->refusedCount() : 0;
    }
    // Needs both the authenticated flag and an id; before the backend entity exists the answer is
    // false.
    bool signedIn() const {
        const core_state::CoreEntity* backend = phone.contexts().core.playfabEntity();
        return backend != nullptr && backend->isPlayfabAuthenticate() && backend->hasPlayfabId();
    }
};

// The phones are kept by reference and the relay by plain pointer, so all three must outlive this
// object. With a null relay, frame() skips serving.
PeerSelfPlay::PeerSelfPlay(app::Phone& one, app::Phone& two, Kind kind, relay::LoopbackRelay* relay,
                           PeerOptions options)
    : kind_(kind), relay_(relay), options_(options) {
    sides_[0] = std::make_unique<Side>(one);
    sides_[1] = std::make_unique<Side>(two);
    for (auto& side : sides_) {
        side->phone.engine().preferences().setInt("Credit", kPlentyOfCoins);
    }
}

// Defined here because Side is incomplete in the header, and the unique_ptr members need the full
// type to delete it.
PeerSelfPlay::~PeerSelfPlay() = default;

// The order matters: seats act first, then messages and stray draws come in, then both phones
// step, and last the watchers and seats look at the result. Watchers go before seats, so a table
// is recorded before its seat reacts to it.
void PeerSelfPlay::frame(std::array<bool, 2> hitches) {
    for (auto& side : sides_) {
        // There are no seats until the first play(), so frames run while signing in pass over
        // them.
        if (side->seat) side->seat->beforeFrame(side->now());
    }
    // Held messages: the relay serves, or the link's sockets move, only now
    // and then, so that what waited arrives in one bunch.
    bool deliver = true;
    // A draw of 0 to 12 sets how many frames are held after this one. With 3, this frame delivers,
    // the next three hold while held_ goes 3, 2, 1, 0, and the fourth delivers and draws again.
    if (options_.holdDelivery) {
        if (held_ > 0) {
            --held_;
            deliver = false;
        } else {
            held_ = static_cast<int>(delivery_.below(kLongestHoldFrames + 1));
        }
    }
    // The Bluetooth link's sockets move with Qt's events, so holding back the events holds the
    // messages. The relay kinds run events in every frame and hold back serve() instead.
    if (kind_ != Kind::Bluetooth || deliver) QCoreApplication::processEvents();
    if (relay_ != nullptr && deliver) relay_->serve();
    // The one to three values are thrown away; what counts is that the first phone's generator
    // moves on while the second's does not. The choice comes from delivery_, so it repeats with
    // the seed.
    if (options_.strayDraws && delivery_.chance(kStrayDrawPercent)) {
        const int draws = 1 + static_cast<int>(delivery_.below(3));
        for (int i = 0; i < draws; ++i) sides_[0]->phone.engine().random().range(0, 100);
    }
    for (std::size_t i = 0; i < sides_.size(); ++i) {
        // A hitch steps that phone by as much time as 15 normal frames, and the other phone by its
        // own length.
        sides_[i]->phone.step(hitches.at(i) ? kHitchSeconds : kFrameSeconds);
    }
    // The deal may come while the two still meet: the watchers see every frame.
    for (auto& side : sides_) {
        if (side->watcher) side->watcher->afterFrame();
        if (side->seat) side->seat->afterFrame();
    }
}

// Goes on while either limit is still open, so it fails only when both have passed. With
// wallSeconds at 0 the wall limit is over at once and game time alone decides. The condition is
// tested before each frame and once more after the last, so it may run many times.
bool PeerSelfPlay::until(const std::function<bool()>& done, double seconds, double wallSeconds) {
    const double limit = sides_[0]->now() + seconds;
    const auto wallLimit =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (sides_[0]->now() < limit || std::chrono::steady_clock::now() < wallLimit) {
        if (done()) return true;
        frame();
    }
    return done();
}

// The menus are awaited one after the other, each with its own limits; the second phone is not
// stepped while the first one loads.
bool PeerSelfPlay::waitForMenus() {
    for (auto& side : sides_) {
        if (!selfplay::waitForMenu(side->phone)) return false;
    }
    // Calling this again replaces the watchers and whatever they had recorded.
    for (auto& side : sides_) side->watcher = std::make_unique<TableWatcher>(side->contexts());
    // The relay knows a player by the backend's id.
    // The embedded backends answer in real time, however fast the frames run.
    return until([this] { return sides_[0]->signedIn() && sides_[1]->signedIn(); }, kMenuSeconds,
                 kMenuWallSeconds);
}

// Seats 1 and 2 add up to 3. Two phones that both believe they hold seat 1 give 2, and a phone
// with no seat adds 0, so neither case counts as started. A game against the computer on either
// side is ruled out too.
bool PeerSelfPlay::bothStarted() const {
    model::Contexts& one = sides_[0]->contexts();
    model::Contexts& two = sides_[1]->contexts();
    return one.game.isGameStart() && two.game.isGameStart() && seatOf(one) + seatOf(two) == 3 &&
           !one.game.isVsBotGame() && !two.game.isVsBotGame();
}

// On failure `why` is filled in and the phones stay where they are; play() takes them back to the
// menu.
bool PeerSelfPlay::meet(std::uint64_t seed, std::string& why) {
    // Either may come first: the first in the room, or the host, deals.
    Side& first = *sides_[seed % 2];
    // With seed 7 the remainder is 1, so phone 2 goes first and phone 1 second; an even seed gives
    // the reverse.
    Side& second = *sides_[1 - seed % 2];
    if (kind_ == Kind::Bluetooth) {
        online::BluetoothService& host = first.bluetooth();
        online::BluetoothService& client = second.bluetooth();
        // Both panels are reset before the radios go on, which clears what an earlier meeting
        // left, and the host's server is up before the client starts to look.
        host.SetPanelToDefaultState();
        client.SetPanelToDefaultState();
        host.TurnOnBluetooth();
        client.TurnOnBluetooth();
        host.initServer();
        // The client knows the host by this name alone, so it has to match the one the host's
        // service announces: the prefix and the first six characters of its device id.
        const std::string hostName =
            "Velmora-" + engine::loadOrCreateDeviceId(first.phone.engine().dataDir()).substr(0, 6);
        // Each test also asks for the device list again, so while until() waits the client
        // searches once per frame.
        const auto found = [&client, &hostName] {
            client.showDevices();
            return std::any_of(client.devices().begin(), client.devices().end(),
                               [&hostName](const auto& d) { return d.name == hostName; });
        };
        if (!until(found, kMeetSeconds)) {
            why = "the client never saw the host " + hostName;
            return false;
        }
        for (const online::BluetoothDevice& device : client.devices()) {
            if (device.name == hostName) client.pick(device);
        }
        client.connect();
    } else {
        // The second phone searches after the first holds a room, so that it finds one open
        // instead of both searching at the same time.
        first.input().OnPhotonMatchMakingClickedActionInvoke();
        if (!until([&first] { return first.contexts().core.isPhotonInRoom(); }, kMeetSeconds,
                   kMeetWallSeconds)) {
            why = "the first phone never held a room";
            return false;
        }
        second.input().OnPhotonMatchMakingClickedActionInvoke();
    }
    if (!until([this] { return bothStarted(); }, kMeetSeconds, kMeetWallSeconds)) {
        why = "the match never started on both phones";
        return false;
    }
    return true;
}

// Works only from a finished match, since both result panels must be up before anyone asks. Like
// meet(), it reports failure through `why`.
bool PeerSelfPlay::rematch(std::string& why) {
    if (!until(
            [this] {
                return sides_[0]->contexts().core.isOnWinnerPanel() &&
                       sides_[1]->contexts().core.isOnWinnerPanel();
            },
            kResultSeconds)) {
        why = "a result panel never showed";
        return false;
    }
    // One asks, the other accepts a moment later, as two players would.
    const std::size_t asker = delivery_.below(2);
    sides_[asker]->input().OnRematchRequestClickedActionInvoke();
    // Waits 0 to 59 frames, so less than a second at normal length. They are ordinary frames, so
    // the request travels under the same holds as the moves do.
    const int wait = static_cast<int>(delivery_.below(60));
    for (int i = 0; i < wait; ++i) frame();
    sides_[1 - asker]->input().OnRematchAcceptClickedActionInvoke();
    if (!until([this] { return bothStarted(); }, kMeetSeconds)) {
        why = "the rematch never started on both phones";
        return false;
    }
    return true;
}

// The condition is false throughout, so until() simply runs one second of frames to let both
// phones leave the table. Clearing held_ makes the next frame deliver.
void PeerSelfPlay::backToMenu() {
    for (auto& side : sides_) side->input().OnMainMenuClickedActionInvoke();
    until([] { return false; }, kMenuPauseSeconds);
    held_ = 0;
}

// Text for the report of a hung match. It reads like "phone 1 seat 1 turn 2 stock 20 won 6:"
// followed by the cards in play, then the same for phone 2; a missing turn shows as 0.
std::string PeerSelfPlay::describe() const {
    std::string text;
    for (std::size_t i = 0; i < sides_.size(); ++i) {
        model::Contexts& contexts = sides_[i]->contexts();
        model::GameContext& game = contexts.game;
        text += (i == 0 ? "phone 1" : "; phone 2") + std::string(" seat ") +
                std::to_string(seatOf(contexts)) + " turn " +
                std::to_string(game.hasTurn() ? game.turn().turnID : 0) + " stock " +
                std::to_string(game.getGroup(model::GameMatcher::Deck).count()) + " won " +
                std::to_string(game.getGroup(model::GameMatcher::WonByPlayer).count()) +
                (game.isNoMoreMove() ? ", no move left" : "") +
                (game.isGameStart() ? "" : ", not started") + ":";
        for (model::GameEntity* card : game.getGroup(model::GameMatcher::Card).entities()) {
            // Won and stock cards are already counted above; the list keeps to hands and table.
            if (card->hasWonByPlayer() || card->isDeck()) continue;
            text += " " + cardName(card->card().cardNumber, card->card().type);
            if (card->hasPlayer()) text += "/seat" + std::to_string(card->player().playerID);
            if (card->hasMid()) text += "/table";
            if (card->isSelectedCard()) text += "/selected";
        }
    }
    return text;
}

// Plays one match and leaves the phones either at its result, ready for a rematch, or at the menu
// if it hung. Needs a successful waitForMenus() before it.
MatchOutcome PeerSelfPlay::play(std::uint64_t seed) {
    MatchOutcome outcome;
    const double cpuStart = processCpuSeconds();
    const double start = sides_[0]->now();
    // Seeding anew for each match makes the holds, the stray draws and the choice of asker depend
    // on this seed, not on the matches before.
    delivery_ = Dice(seed * 104729 + 3);
    held_ = 0;

    // One pass mode for both, as the title data gives it; the rest is each
    // player's own.
    PlayStyle styles[2] = {PlayStyle::forSeed(seed), PlayStyle::forSeed(seed + 1000003)};
    // Phone 2 takes over phone 1's pass mode and may press twice only under a manual one. If phone
    // 1 passes automatically, a double press drawn for phone 2 is dropped.
    styles[1].manualPass = styles[0].manualPass;
    styles[1].doublePass = styles[0].manualPass && styles[1].doublePass;
    for (std::size_t i = 0; i < sides_.size(); ++i) {
        Side& side = *sides_[i];
        model::Contexts& contexts = side.contexts();
        // The control flips the mode, so it is tapped only when the mode differs from the wanted
        // one.
        if (contexts.core.isAutoCollectMode() != styles[i].autoCollect) {
            side.input().OnAutoCollectModeClickedActionInvoke();
        }
        contexts.core.isManualChangeTurn(styles[i].manualPass);
        // Seed 10 gives 70 for the first phone and 141 for the second, so their generators differ.
        // The remainder keeps the value in the positive 32-bit range.
        side.phone.engine().random().setSeed(
            static_cast<std::int32_t>((seed * (i + 1) * 7 + i) % 0x7FFFFFFF));
        side.watcher->begin(seed);
        // Seed 10 gives the seats 20 and 21, so no two seats share a seed between neighbouring
        // matches.
        side.seat = std::make_unique<LocalSeat>(contexts, styles[i], seed * 2 + i);
        side.refusedBefore = side.refused();
    }

    // A rematch that does not start counts as a hung match; the next one
    // meets afresh.
    std::string why;
    bool started = false;
    // With 25 matches per meeting, the first one meets, the second to the 25th are rematches, and
    // the 26th goes back to the menu.
    if (met_ && matchesThisMeeting_ < options_.matchesPerMeeting) {
        started = rematch(why);
    } else {
        if (met_) backToMenu();
        // Cleared before meeting, so that a failed meeting leaves the two counted as apart.
        met_ = false;
        matchesThisMeeting_ = 0;
        // Going back to the menu ran frames that the watchers saw, so their records start again
        // here.
        for (auto& side : sides_) side->watcher->begin(seed);
        started = meet(seed, why);
    }
    if (started) {
        met_ = true;
        ++matchesThisMeeting_;
    }

    int frames = 0;
    // The stillness count starts now, so a slow meeting is not taken for a still table.
    for (auto& side : sides_) side->lastChange = side->now();
    while (started) {
        ++frames;
        // A hitchEvery of 0 means no slow frames and must be tested first, as it would otherwise
        // be a division by zero. With 7 and 23, both phones are slow together at frame 161.
        const std::array<bool, 2> hitches{
            styles[0].hitchEvery > 0 && frames % styles[0].hitchEvery == 0,
            styles[1].hitchEvery > 0 && frames % styles[1].hitchEvery == 0};
        frame(hitches);
        bool finished = true;
        bool still = false;
        // The match ends when both phones are finished, but one still table is enough to call it
        // hung. Finishing is tested first, so it wins if both hold in one frame.
        for (auto& side : sides_) {
            finished = finished && side->watcher->finished();
            if (side->watcher->framesSinceChange() == 0) side->lastChange = side->now();
            still = still || side->now() - side->lastChange > kStillSeconds;
        }
        if (finished) break;
        if (still || sides_[0]->now() - start > kLongestMatchSeconds) {
            why = "no change on the table";
            break;
        }
    }

    // Phone 1's record is the base, with its oddities already in it; the per-phone entries are
    // then rebuilt from both watchers.
    outcome.record = sides_[0]->watcher->record();
    outcome.record.phones.clear();
    for (std::size_t i = 0; i < sides_.size(); ++i) {
        const MatchRecord& seen = sides_[i]->watcher->record();
        PhoneResult result = seen.phones.empty() ? PhoneResult{} : seen.phones.front();
        // A watcher without a result adds no entry, so after a hung match `phones` can hold fewer
        // than two.
        if (!seen.phones.empty()) {
            result.seat = seatOf(sides_[i]->contexts());
            result.table = seen.table;
            result.deals = seen.deals;
            result.moves = seen.moves;
            outcome.record.phones.push_back(std::move(result));
        }
        if (i > 0) {
            for (const std::string& odd : seen.oddities) {
                outcome.record.oddities.push_back("phone 2: " + odd);
            }
        }
        // An honest phone never sends what the other refuses.
        const auto* online = sides_[i]->phone.sceneHost().find<online::OnlinePlay>();
        const std::size_t refused = sides_[i]->refused() - sides_[i]->refusedBefore;
        // The text names just the latest refused move beside the count; the empty test guards
        // back().
        if (refused > 0 && online != nullptr && !online->refusedMoves().empty()) {
            outcome.record.oddities.push_back("phone " + std::to_string(i + 1) + " refused " +
                                              std::to_string(refused) + ": " +
                                              online->refusedMoves().back());
        }
    }
    // A non-empty `why` is the one sign of failure, whether from the meeting or the loop. The
    // tables are described before backToMenu() clears them.
    if (!why.empty()) {
        outcome.hung = true;
        outcome.why = why + "; " + describe();
        // The two start afresh at the next match.
        backToMenu();
        met_ = false;
    }
    // Taken after any return to the menu, so a hung match includes that second. The processor time
    // covers both phones and all else in the process.
    outcome.gameSeconds = sides_[0]->now() - start;
    outcome.cpuSeconds = processCpuSeconds() - cpuStart;
    return outcome;
}

}  // namespace velmora::selfplay

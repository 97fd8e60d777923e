#pragma once

// A phone without a screen that plays against a person: the match rules, the
// bot and the online flow over a real relay client, on a stepped clock. Two of
// them and a relay server on loopback make a match; a link in memory stands in
// for the Bluetooth radio.

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bot/bot_members.h"
#include "core_state/core_components.h"
#include "headless_world.h"
#include "model/contexts.h"
#include "model/game_components.h"
#include "model/game_matcher.h"
#include "model/meta_components.h"
#include "online/online_members.h"
#include "online/online_play.h"
#include "platform/net/event_loop.h"
#include "random_seat.h"
#include "relay/client/tarnwick_mirror.h"
#include "relay/server/relay_server_app.h"
#include "rules/rule_members.h"
#include "shell/services/game_config_service.h"

namespace velmora::testing {

using model::GameEntity;
using model::GameMatcher;

// One end of a serial link in memory. A packet sent arrives at the other end,
// which reads one packet per 0.2 s of its own clock, as the link's reader does.
class MemoryBluetooth : public model::IBluetoothService {
  public:
    void TurnOnBluetooth() override { radioOn = true; }
    // The radio going off closes the link: what it had not read yet is gone.
    void TurnOffBluetooth() override {
        radioOn = false;
        inbox.clear();
    }
    void showDevices() override {}
    void SetPanelToDefaultState() override {}
    void connect() override {}
    void disconnect() override { OnPeersDisconnectedAction_.invoke(); }
    void send(const std::string& text) override {
        sent.push_back(text);
        if (peer != nullptr && linked) peer->inbox.push_back(text);
    }
    void initServer() override {}
    model::MulticastAction<>& OnPeersConnectedAction() override { return OnPeersConnectedAction_; }
    model::MulticastAction<>& OnPeersDisconnectedAction() override {
        return OnPeersDisconnectedAction_;
    }
    model::MulticastAction<>& OnConnectToServerAction() override {
        return OnConnectToServerAction_;
    }
    model::MulticastAction<>& OnConnectAsServerAction() override {
        return OnConnectAsServerAction_;
    }

    // The reader: one packet per 0.2 s.
    void tick(double seconds, const std::function<void(const std::string&)>& deliver) {
        sinceRead += seconds;
        if (sinceRead < 0.2 || inbox.empty()) return;
        sinceRead = 0;
        const std::string packet = inbox.front();
        inbox.pop_front();
        deliver(packet);
    }

    MemoryBluetooth* peer = nullptr;
    bool linked = false;
    bool radioOn = false;
    double sinceRead = 0;
    std::deque<std::string> inbox;
    std::vector<std::string> sent;
    model::MulticastAction<> OnPeersConnectedAction_, OnPeersDisconnectedAction_,
        OnConnectToServerAction_, OnConnectAsServerAction_;
};

class PeerPhone : public HeadlessWorld {
  public:
    PeerPhone(const std::string& name, net::EventLoop& loop, std::uint16_t relayPort,
              bool udp = false, const shell::GameConfigValues& values = {})
        : HeadlessWorld(TempFolder("peer-" + name)),
          relayLog_([](std::string_view, bool) {}),
          mirror_(loop, engine().random(), relayLog_),
          config_(engine().random(), values) {
        relay::AppSettings settings;
        settings.Server = "127.0.0.1";
        settings.PortRealtime = relayPort;
        settings.Protocol = udp ? relay::ConnectionProtocol::Udp : relay::ConnectionProtocol::Tcp;
        mirror_.OnDorranSelfHostedPhotonRealtimeServerSettings(settings);
        mirror_.Start();
        mirror_.OnPlayfabId(name);
        model::MetaContext& meta = contexts().meta;
        meta.SetGameConfigService(&config_);
        meta.SetMorrowViewService(&fakes().view);
        meta.SetSoundService(&fakes().sound);
        meta.SetSaveLoadService(&fakes().saveLoad);
        meta.SetBluetoothService(&bluetooth_);
        meta.SetChatService(&fakes().chat);
        meta.SetAvatarService(&fakes().avatar);
        services().GameConfigService = &config_;
        services().BluetoothService = &bluetooth_;
        online::OnlineHooks hooks;
        hooks.networkReachable = [this] { return networkReachable; };
        hooks.useLocalServerInstead = [this] { return useLocalServer; };
        play_ =
            std::make_shared<online::OnlinePlay>(contexts(), engine(), mirror_, std::move(hooks));
        start([this](model::AllFeature::Builders& builders) {
            rules::RulesEnv rules{engine(), manager(), {}, {}, {}};
            rules.leaveRoom = [this] { play_->matchMaking().LeaveRoom(); };
            rules.sendOnlineChangeTurn = [this](int turn) {
                play_->multiPlayer().SendOnlineChangeTurnMessage(turn);
            };
            rules::addRuleMembers(builders, std::move(rules));
            bot::addBotMembers(builders,
                               bot::BotEnv{engine(), [this] { play_->matchMaking().LeaveRoom(); }});
            online::addOnlineMembers(builders, online::OnlineEnv{play_});
        });
        contexts().core.ReplaceCredit(100);
        contexts().core.isInternetAvailable(true);
        contexts().core.ReplacePlayerName(name);
    }
    ~PeerPhone() override { stop(); }

    online::OnlinePlay& play() { return *play_; }
    relay::TarnwickMirror& mirror() { return mirror_; }
    MemoryBluetooth& bluetooth() { return bluetooth_; }

    int seat() { return contexts().core.hasSelf() ? contexts().core.self().playerID : 0; }

    // The local seat's part, as taps: a card, then one capture of it.
    void localMove(std::uint64_t& state) { seat_.move(contexts(), seat(), state); }

    std::string describe() {
        model::GameContext& game = contexts().game;
        std::string text = "seat " + std::to_string(seat()) + " turn " +
                           std::to_string(game.hasTurn() ? game.turn().turnID : 0) + " stock " +
                           std::to_string(game.getGroup(GameMatcher::Deck).count()) +
                           (game.isNoMoreMove() ? " nomoremove" : "") +
                           (game.isGameStart() ? " started" : " notstarted") + " pending " +
                           std::to_string(play_->pendingMoves().size()) + " [";
        for (const online::PeerMove& m : play_->pendingMoves()) {
            text += std::to_string(m.opcode) + ":" + std::to_string(m.number) + "/" +
                    std::to_string(static_cast<int>(m.type)) + " ";
        }
        text += "] capture " + std::to_string(play_->captureInProgress().size()) + " refused [";
        for (const std::string& r : play_->refusedMoves()) text += r + " ";
        text += "] |" + describeCards(game);
        if (failureCount() > 0) text += "\n" + failureText();
        return text;
    }

    // What each seat won, card by card, and the sweeps: both phones must agree.
    std::string tally() {
        std::string text;
        for (GameEntity* card : contexts().game.getGroup(GameMatcher::Card).entities()) {
            text += std::to_string(card->card().cardNumber) + "/" +
                    std::to_string(static_cast<int>(card->card().type)) + ":" +
                    (card->hasWonByPlayer() ? std::to_string(card->wonByPlayer().playerID) : "-") +
                    " ";
        }
        auto soors = [this](bool one) {
            if (one)
                return contexts().game.hasPlayer1Soors() ? contexts().game.player1Soors().value : 0;
            return contexts().game.hasPlayer2Soors() ? contexts().game.player2Soors().value : 0;
        };
        return text + "| soors " + std::to_string(soors(true)) + " " + std::to_string(soors(false));
    }

    // What the operating system says of the network when the reachability
    // check has failed.
    bool networkReachable = false;
    // The start-up object's switch to the local relay server.
    bool useLocalServer = false;
    std::string lastTally;  // at the last result
    int finished = 0;       // matches that reached their result

  private:
    void onFrameStart(double seconds) override {
        bluetooth_.tick(seconds, [this](const std::string& packet) {
            play_->multiPlayer().OnBlueToothMessageReceveid(packet);
        });
    }
    void onFrameEnd() override {
        // The result panel: it resets the table in the frame it shows the winner.
        core_state::CoreContext& core = contexts().core;
        if (contexts().game.hasWiner() && !core.isOnWinnerPanel()) {
            lastTally = tally();
            ++finished;
            core.isOnWinnerPanel(true);
            core.createEntity().isResetGameContext(true);
        }
        if (contexts().game.isGameStart() && core.isOnWinnerPanel()) core.isOnWinnerPanel(false);
        seat_.sawFrame(contexts().game);
    }

    relay::RelayLog relayLog_;
    relay::TarnwickMirror mirror_;
    shell::MorrowGameConfigServiceSystem config_;
    MemoryBluetooth bluetooth_;
    std::shared_ptr<online::OnlinePlay> play_;
    RandomSeat seat_;
};

// The game seconds a whole match of two tapping phones may take on the stepped
// clock: six deals of the slowest taps and passes, many times over.
inline constexpr double kWholeMatchSeconds = 900;

// Steps the frames of a test's phones until `done` holds, or false after
// `seconds` of game time.
using StepUntil = std::function<bool(const std::function<bool()>& done, double seconds)>;

// Both phones tap their own seats, with choices drawn from `seed`, until each
// has shown one more result; false when the match does not end in time.
inline bool playBothToTheEnd(PeerPhone& a, PeerPhone& b, std::uint64_t seed,
                             const StepUntil& until) {
    std::uint64_t stateA = seed * 2 + 1;
    std::uint64_t stateB = seed * 3 + 7;
    const int doneA = a.finished;
    const int doneB = b.finished;
    return until(
        [&] {
            a.localMove(stateA);
            b.localMove(stateB);
            return a.finished > doneA && b.finished > doneB;
        },
        kWholeMatchSeconds);
}

}  // namespace velmora::testing

#pragma once

// A phone without a screen that plays against a person: the match rules, the
// bot and the online flow over a real relay client, on a stepped clock. Two of
// them and a relay server on loopback make a match; a link in memory stands in
// for the Bluetooth radio.

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bot/bot_members.h"
#include "core_state/core_components.h"
#include "model/contexts.h"
#include "model/fake_services.h"
#include "model/game_components.h"
#include "model/game_manager.h"
#include "model/game_matcher.h"
#include "model/meta_components.h"
#include "online/online_members.h"
#include "online/online_play.h"
#include "platform/engine/engine.h"
#include "platform/net/event_loop.h"
#include "reactive/generated_members.h"
#include "relay/client/tarnwick_mirror.h"
#include "relay/server/relay_server_app.h"
#include "rules/logic/capture.h"
#include "rules/play_input.h"
#include "rules/rule_members.h"
#include "shell/services/game_config_service.h"

namespace velmora::testing {

using model::GameEntity;
using model::GameMatcher;

struct NoHost : model::IGameHost {
    void setFullScreen() override {}
    void setTargetFrameRate(int) override {}
    void keepScreenAwake() override {}
    void setLogViewerVisible(bool) override {}
    void setFrameCounterVisible(bool) override {}
    void showFrameCount(int) override {}
    void setTestWinButtonVisible(bool) override {}
    void openUrl(const std::string&) override {}
    void setAdTestMode(bool) override {}
};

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

class PeerPhone {
  public:
    static constexpr double kFrame = 1.0 / 60;

    PeerPhone(const std::string& name, net::EventLoop& loop, std::uint16_t relayPort,
              bool udp = false)
        : dir_(std::filesystem::temp_directory_path() /
               ("velmora-peer-" + name + "-" + std::to_string(::getpid()))),
          engine_(dir_),
          relayLog_([](std::string_view, bool) {}),
          mirror_(loop, engine_.random(), relayLog_),
          config_(engine_.random()),
          manager_(engine_, contexts_, host_, model::BuildSwitches{}) {
        engine_.log().setEnabled(false);
        engine_.log().setSink([this](engine::LogLevel, std::string_view text) {
            if (text.find(" failed: ") != std::string_view::npos) failures.emplace_back(text);
        });
        relay::AppSettings settings;
        settings.Server = "127.0.0.1";
        settings.PortRealtime = relayPort;
        settings.Protocol = udp ? relay::ConnectionProtocol::Udp : relay::ConnectionProtocol::Tcp;
        mirror_.OnDorranSelfHostedPhotonRealtimeServerSettings(settings);
        mirror_.Start();
        mirror_.OnPlayfabId(name);
        model::MetaContext& meta = contexts_.meta;
        meta.SetGameConfigService(&config_);
        meta.SetMorrowViewService(&fakes_.view);
        meta.SetSoundService(&fakes_.sound);
        meta.SetSaveLoadService(&fakes_.saveLoad);
        meta.SetBluetoothService(&bluetooth_);
        meta.SetChatService(&fakes_.chat);
        meta.SetAvatarService(&fakes_.avatar);
        online::OnlineHooks hooks;
        hooks.networkReachable = [this] { return networkReachable; };
        hooks.useLocalServerInstead = [this] { return useLocalServer; };
        play_ = std::make_shared<online::OnlinePlay>(contexts_, engine_, mirror_, std::move(hooks));
        model::AllFeature::Builders builders;
        reactive::addGeneratedMembers(builders);
        rules::RulesEnv rules{engine_, manager_, {}, {}, {}};
        rules.leaveRoom = [this] { play_->matchMaking().LeaveRoom(); };
        rules.sendOnlineChangeTurn = [this](int turn) {
            play_->multiPlayer().SendOnlineChangeTurnMessage(turn);
        };
        rules::addRuleMembers(builders, std::move(rules));
        bot::addBotMembers(builders,
                           bot::BotEnv{engine_, [this] { play_->matchMaking().LeaveRoom(); }});
        online::addOnlineMembers(builders, online::OnlineEnv{play_});
        manager_.Start(service_, builders);
        engine_.addFrameWork("game", [this] { manager_.Update(); });
        contexts_.core.ReplaceCredit(100);
        contexts_.core.isInternetAvailable(true);
        contexts_.core.ReplacePlayerName(name);
    }
    ~PeerPhone() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    model::Contexts& contexts() { return contexts_; }
    engine::Engine& engine() { return engine_; }
    online::OnlinePlay& play() { return *play_; }
    relay::TarnwickMirror& mirror() { return mirror_; }
    MemoryBluetooth& bluetooth() { return bluetooth_; }

    void frame(double seconds = kFrame) {
        bluetooth_.tick(seconds, [this](const std::string& packet) {
            play_->multiPlayer().OnBlueToothMessageReceveid(packet);
        });
        engine_.frame(seconds);
        // The result panel: it resets the table in the frame it shows the winner.
        if (contexts_.game.hasWiner() && !contexts_.core.isOnWinnerPanel()) {
            lastTally = tally();
            ++finished;
            contexts_.core.isOnWinnerPanel(true);
            contexts_.core.createEntity().isResetGameContext(true);
        }
        if (contexts_.game.isGameStart() && contexts_.core.isOnWinnerPanel()) {
            contexts_.core.isOnWinnerPanel(false);
        }
        const int turn = contexts_.game.hasTurn() ? contexts_.game.turn().turnID : 0;
        turnConfirmed_ = turn == lastTurn_;
        lastTurn_ = turn;
    }

    int seat() { return contexts_.core.hasSelf() ? contexts_.core.self().playerID : 0; }
    bool myTurn() {
        return contexts_.game.isGameStart() && contexts_.game.hasTurn() &&
               contexts_.game.turn().turnID == seat() && turnConfirmed_;
    }

    // The local seat's part, as taps: a card, then one capture of it, or the
    // pass button when the table takes nothing.
    void localMove(std::uint64_t& state) {
        model::GameContext& game = contexts_.game;
        if (!myTurn()) return;
        auto pick = [&state](std::size_t count) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            return static_cast<std::size_t>((state >> 33) % count);
        };
        GameEntity* selected = game.selectedCardEntity();
        if (selected == nullptr) {
            std::vector<GameEntity*> hand;
            for (GameEntity* card : game.getGroup(GameMatcher::Player).entities()) {
                if (card->player().playerID != seat() || card->hasMid() || card->hasWonByPlayer())
                    continue;
                if (game.isEmptyTable() && card->card().cardNumber == rules::kJack) continue;
                hand.push_back(card);
            }
            if (hand.empty()) return;
            GameEntity* card = hand[pick(hand.size())];
            rules::onCardClicked(contexts_, card->card().cardNumber, card->card().type);
            marked_ = nullptr;
            return;
        }
        if (!selected->hasMid() || selected->hasWonByPlayer() || marked_ == selected) return;
        const int number = selected->card().cardNumber;
        if (number == rules::kJack) return;
        std::vector<GameEntity*> table;
        for (GameEntity* card : game.getGroup(GameMatcher::Mid).entities()) {
            if (card != selected && !card->hasWonByPlayer()) table.push_back(card);
        }
        std::vector<int> numbers;
        for (GameEntity* card : table) numbers.push_back(card->card().cardNumber);
        std::vector<std::vector<std::size_t>> choices;
        if (rules::isPicture(number)) {
            for (std::size_t i = 0; i < numbers.size(); ++i) {
                if (numbers[i] == number) choices.push_back({i});
            }
        } else {
            choices = rules::subsetsSummingTo(numbers, rules::kCaptureSum - number);
        }
        marked_ = selected;
        if (choices.empty()) return;
        for (std::size_t i : choices[pick(choices.size())]) {
            rules::onMidCardClickedForFishing(contexts_, table[i]->card().cardNumber,
                                              table[i]->card().type);
        }
    }

    std::string describe() {
        model::GameContext& game = contexts_.game;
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
        text += "] |";
        for (GameEntity* card : game.getGroup(GameMatcher::Card).entities()) {
            if (card->hasWonByPlayer() || card->isDeck()) continue;
            text += " " + std::to_string(card->card().cardNumber) + "/" +
                    std::to_string(static_cast<int>(card->card().type)) +
                    (card->hasPlayer() ? "p" + std::to_string(card->player().playerID) : "") +
                    (card->hasMid() ? "m" : "") + (card->isSelectedCard() ? "s" : "");
        }
        for (const std::string& f : failures) text += "\n" + f;
        return text;
    }

    // What each seat won, card by card, and the sweeps: both phones must agree.
    std::string tally() {
        std::string text;
        for (GameEntity* card : contexts_.game.getGroup(GameMatcher::Card).entities()) {
            text += std::to_string(card->card().cardNumber) + "/" +
                    std::to_string(static_cast<int>(card->card().type)) + ":" +
                    (card->hasWonByPlayer() ? std::to_string(card->wonByPlayer().playerID) : "-") +
                    " ";
        }
        auto soors = [this](bool one) {
            if (one)
                return contexts_.game.hasPlayer1Soors() ? contexts_.game.player1Soors().value : 0;
            return contexts_.game.hasPlayer2Soors() ? contexts_.game.player2Soors().value : 0;
        };
        return text + "| soors " + std::to_string(soors(true)) + " " + std::to_string(soors(false));
    }

    std::vector<std::string> failures;
    // What the operating system says of the network when the reachability
    // check has failed.
    bool networkReachable = false;
    // The start-up object's switch to the local relay server.
    bool useLocalServer = false;
    std::string lastTally;  // at the last result
    int finished = 0;       // matches that reached their result

  private:
    std::filesystem::path dir_;
    engine::Engine engine_;
    relay::RelayLog relayLog_;
    relay::TarnwickMirror mirror_;
    model::Contexts contexts_;
    model::testing::FakeServices fakes_;
    shell::MorrowGameConfigServiceSystem config_;
    MemoryBluetooth bluetooth_;
    model::Service service_ =
        model::Service(config_, fakes_.view, fakes_.input, fakes_.saveLoad, fakes_.sound,
                       fakes_.lifeCycle, fakes_.notification, fakes_.chat, fakes_.avatar,
                       fakes_.cardBack, bluetooth_, fakes_.profile);
    NoHost host_;
    model::GameManager manager_;
    std::shared_ptr<online::OnlinePlay> play_;
    GameEntity* marked_ = nullptr;
    int lastTurn_ = 0;
    bool turnConfirmed_ = false;
};

}  // namespace velmora::testing

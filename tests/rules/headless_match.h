#pragma once

// One app with the match rules and the bot, run headless on a stepped clock: the
// local seat (2) plays random legal moves through the play input handlers, the
// bot through its brain. Shared by the match tests and the match benchmark.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bot/bot_members.h"
#include "core_state/core_components.h"
#include "model/contexts.h"
#include "model/fake_services.h"
#include "model/game_components.h"
#include "model/game_manager.h"
#include "model/game_matcher.h"
#include "model/meta_components.h"
#include "platform/engine/engine.h"
#include "reactive/generated_members.h"
#include "rules/logic/capture.h"
#include "rules/play_input.h"
#include "rules/rule_members.h"

namespace velmora::testing {

using model::GameEntity;
using model::GameMatcher;

class MatchConfig : public model::testing::FakeGameConfigService {
  public:
    int turnTime() const override { return 20; }
    int timeBeforeMatchVSBOt() const override { return 12; }
    float botPlayDelay() const override { return 1.0F; }
};

class MapPrefs : public model::testing::FakeSaveLoadService {
  public:
    using FakeSaveLoadService::PrefsGetString;
    void PrefsSetString(const std::string& key, const std::string& value) override {
        values[key] = value;
    }
    std::string PrefsGetString(const std::string& key) override { return values[key]; }
    std::string PrefsGetString(const std::string& key, const std::string& fallback) override {
        const auto found = values.find(key);
        return found == values.end() ? fallback : found->second;
    }
    bool PrefsHasKey(const std::string& key) override { return values.count(key) != 0; }
    // Numbers are kept as their text.
    void PrefsSetInt(const std::string& key, int value) override {
        values[key] = std::to_string(value);
    }
    int PrefsGetInt(const std::string& key, int fallback) override {
        const auto found = values.find(key);
        if (found == values.end()) return fallback;
        try {
            return std::stoi(found->second);
        } catch (const std::exception&) {
            return fallback;
        }
    }
    int PrefsGetInt(const std::string& key) override { return PrefsGetInt(key, 0); }
    std::map<std::string, std::string> values;
};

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

// How the local seat plays.
struct Tapper {
    std::uint64_t state;
    explicit Tapper(std::uint64_t seed) : state(seed * 2654435761ULL + 1) {}
    std::size_t pick(std::size_t count) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::size_t>((state >> 33) % count);
    }
};

class HeadlessMatch {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60;

    // `extra` may put further members in, such as the backend's.
    using Extra = std::function<void(model::AllFeature::Builders&, HeadlessMatch&)>;

    explicit HeadlessMatch(const std::string& name, bool smart = false, const Extra& extra = {})
        : dir_(std::filesystem::temp_directory_path() / ("velmora-match-" + name)),
          engine_(dir_),
          manager_(engine_, contexts_, host_, model::BuildSwitches{}) {
        engine_.log().setEnabled(false);
        engine_.log().setSink([this](engine::LogLevel, std::string_view text) {
            if (text.find(" failed: ") != std::string_view::npos) failures.emplace_back(text);
        });
        if (smart) prefs_.values["SmartBotMode"] = "True";
        model::MetaContext& meta = contexts_.meta;
        meta.SetGameConfigService(&config_);
        meta.SetMorrowViewService(&fakes_.view);
        meta.SetSoundService(&fakes_.sound);
        meta.SetSaveLoadService(&prefs_);
        model::AllFeature::Builders builders;
        reactive::addGeneratedMembers(builders);
        rules::addRuleMembers(builders, rules::RulesEnv{engine_, manager_, {}, {}, {}});
        bot::addBotMembers(builders, bot::BotEnv{engine_, {}});
        if (extra) extra(builders, *this);
        manager_.Start(service_, builders);
        engine_.addFrameWork("game", [this] { manager_.Update(); });
    }
    ~HeadlessMatch() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    model::Contexts& contexts() { return contexts_; }
    engine::Engine& engine() { return engine_; }
    model::GameManager& manager() { return manager_; }
    MapPrefs& prefs() { return prefs_; }

    // One frame, timed; the local seat acts first, as a tap would between frames.
    void frame(double seconds = kFrameSeconds) {
        const auto start = std::chrono::steady_clock::now();
        engine_.frame(seconds);
        const auto took = std::chrono::steady_clock::now() - start;
        passMicros.push_back(std::chrono::duration<double, std::micro>(took).count());
        const int turn = contexts_.game.hasTurn() ? contexts_.game.turn().turnID : 0;
        // Like the turn marker's confirmation: a turn is the local seat's to play
        // once a whole frame has seen it, so its clearing has run.
        turnConfirmed_ = turn == lastTurn_;
        lastTurn_ = turn;
        if (afterFrame) afterFrame();
    }

    // The menu's offline button, then frames until the match is on.
    void startOffline() {
        contexts_.core.isOfflineGameClicked(false);
        contexts_.core.isOfflineGameClicked(true);
        for (int i = 0; i < 10 && !contexts_.game.isGameStart(); ++i) frame();
        frame();  // the bot match names the local seat one frame later
    }

    // What the table looks like, for a failure message.
    std::string describe() {
        model::GameContext& game = contexts_.game;
        std::string text = "turn " + std::to_string(game.hasTurn() ? game.turn().turnID : 0) +
                           " stock " + std::to_string(game.getGroup(GameMatcher::Deck).count()) +
                           " won " +
                           std::to_string(game.getGroup(GameMatcher::WonByPlayer).count()) +
                           (game.isNoMoreMove() ? " nomoremove" : "") +
                           (game.isEmptyTable() ? " emptytable" : "") +
                           (game.isGameStart() ? " started" : " notstarted") + " |";
        for (GameEntity* card : game.getGroup(GameMatcher::Card).entities()) {
            if (card->hasWonByPlayer() || card->isDeck()) continue;
            text += " " + std::to_string(card->card().cardNumber) + "/" +
                    std::to_string(static_cast<int>(card->card().type)) +
                    (card->hasPlayer() ? "p" + std::to_string(card->player().playerID) : "") +
                    (card->hasMid() ? "m" : "") + (card->isSelectedCard() ? "s" : "") +
                    (card->hasWonByBot() ? "b" : "");
        }
        for (const std::string& f : failures) text += "\n" + f;
        return text;
    }

    // Plays until a winner is named or `maxSeconds` of game time pass. Returns
    // whether a winner was named.
    bool playToEnd(std::uint64_t seed, double maxSeconds = 600, double hitchEvery = 0) {
        Tapper tapper(seed);
        double time = 0;
        int frames = 0;
        while (!contexts_.game.hasWiner() && time < maxSeconds) {
            try {
                localMove(tapper);
            } catch (const std::exception& error) {
                failures.emplace_back(std::string("the local seat's move failed: ") + error.what());
                return false;
            }
            double step = kFrameSeconds;
            if (hitchEvery > 0 && ++frames % static_cast<int>(hitchEvery) == 0) step = 0.25;
            frame(step);
            time += step;
        }
        return contexts_.game.hasWiner();
    }

    // The local seat's part: pick a card, then mark one capture of it.
    void localMove(Tapper& tapper) {
        model::GameContext& game = contexts_.game;
        if (!game.hasTurn() || game.turn().turnID != 2 || !game.isGameStart() || !turnConfirmed_) {
            return;
        }
        GameEntity* selected = game.selectedCardEntity();
        if (selected == nullptr) {
            std::vector<GameEntity*> hand;
            for (GameEntity* card : game.getGroup(GameMatcher::Player).entities()) {
                if (card->player().playerID != 2 || card->hasMid() || card->hasWonByPlayer())
                    continue;
                // The card view refuses a jack while the table holds jacks back.
                if (game.isEmptyTable() && card->card().cardNumber == rules::kJack) continue;
                hand.push_back(card);
            }
            if (hand.empty()) return;
            GameEntity* card = hand[tapper.pick(hand.size())];
            rules::onCardClicked(contexts_, card->card().cardNumber, card->card().type);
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
        for (std::size_t i : choices[tapper.pick(choices.size())]) {
            rules::onMidCardClickedForFishing(contexts_, table[i]->card().cardNumber,
                                              table[i]->card().type);
        }
    }

    std::function<void()> afterFrame;
    std::vector<std::string> failures;
    std::vector<double> passMicros;

  private:
    std::filesystem::path dir_;
    engine::Engine engine_;
    model::Contexts contexts_;
    model::testing::FakeServices fakes_;
    MatchConfig config_;
    MapPrefs prefs_;
    model::Service service_ =
        model::Service(config_, fakes_.view, fakes_.input, prefs_, fakes_.sound, fakes_.lifeCycle,
                       fakes_.notification, fakes_.chat, fakes_.avatar, fakes_.cardBack,
                       fakes_.bluetooth, fakes_.profile);
    NoHost host_;
    model::GameManager manager_;
    GameEntity* marked_ = nullptr;
    int lastTurn_ = 0;
    bool turnConfirmed_ = false;
};

}  // namespace velmora::testing

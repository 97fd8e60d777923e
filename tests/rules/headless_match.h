#pragma once

// One app with the match rules and the bot, run headless on a stepped clock: the
// local seat (2) plays random legal moves through the play input handlers, the
// bot through its brain. Shared by the match tests and the match benchmark.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bot/bot_members.h"
#include "core_state/core_components.h"
#include "fake_services.h"
#include "headless_world.h"
#include "model/contexts.h"
#include "model/game_components.h"
#include "model/game_matcher.h"
#include "model/meta_components.h"
#include "random_seat.h"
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

class HeadlessMatch : public HeadlessWorld {
  public:
    // `extra` may put further members in, such as the backend's.
    using Extra = std::function<void(model::AllFeature::Builders&, HeadlessMatch&)>;

    explicit HeadlessMatch(const std::string& name, bool smart = false, const Extra& extra = {})
        : HeadlessWorld(TempFolder("match-" + name)) {
        if (smart) prefs_.values["SmartBotMode"] = "True";
        model::MetaContext& meta = contexts().meta;
        meta.SetGameConfigService(&config_);
        meta.SetMorrowViewService(&fakes().view);
        meta.SetSoundService(&fakes().sound);
        meta.SetSaveLoadService(&prefs_);
        services().GameConfigService = &config_;
        services().SaveLoadService = &prefs_;
        start([this, &extra](model::AllFeature::Builders& builders) {
            rules::addRuleMembers(builders, rules::RulesEnv{engine(), manager(), {}, {}, {}});
            bot::addBotMembers(builders, bot::BotEnv{engine(), {}});
            if (extra) extra(builders, *this);
        });
    }
    ~HeadlessMatch() override { stop(); }

    MapPrefs& prefs() { return prefs_; }

    // The menu's offline button, then frames until the match is on.
    void startOffline() {
        contexts().core.isOfflineGameClicked(false);
        contexts().core.isOfflineGameClicked(true);
        for (int i = 0; i < 10 && !contexts().game.isGameStart(); ++i) frame();
        frame();  // the bot match names the local seat one frame later
    }

    // What the table looks like, for a failure message.
    std::string describe() {
        model::GameContext& game = contexts().game;
        std::string text = "turn " + std::to_string(game.hasTurn() ? game.turn().turnID : 0) +
                           " stock " + std::to_string(game.getGroup(GameMatcher::Deck).count()) +
                           " won " +
                           std::to_string(game.getGroup(GameMatcher::WonByPlayer).count()) +
                           (game.isNoMoreMove() ? " nomoremove" : "") +
                           (game.isEmptyTable() ? " emptytable" : "") +
                           (game.isGameStart() ? " started" : " notstarted") + " |";
        text += describeCards(game);
        if (failureCount() > 0) text += "\n" + failureText();
        return text;
    }

    // Plays until a winner is named or `maxSeconds` of game time pass. Returns
    // whether a winner was named.
    bool playToEnd(std::uint64_t seed, double maxSeconds = 600, double hitchEvery = 0) {
        std::uint64_t state = movesFor(seed);
        double time = 0;
        int frames = 0;
        while (!contexts().game.hasWiner() && time < maxSeconds) {
            try {
                localMove(state);
            } catch (const std::exception& error) {
                engine().log().failure(std::string("the local seat's move failed: ") +
                                       error.what());
                return false;
            }
            double seconds = kFrame;
            if (hitchEvery > 0 && ++frames % static_cast<int>(hitchEvery) == 0) seconds = 0.25;
            step(seconds);
            time += seconds;
        }
        return contexts().game.hasWiner();
    }

    // The state of the local seat's choices for `seed`.
    static std::uint64_t movesFor(std::uint64_t seed) { return seed * 2654435761ULL + 1; }
    // The local seat's part in this frame, as taps would make it.
    void localMove(std::uint64_t& state) { seat_.move(contexts(), kLocalSeat, state); }

    std::function<void()> afterFrame;
    std::vector<double> passMicros;

  private:
    static constexpr int kLocalSeat = 2;

    void onFrameStart(double) override { frameStart_ = std::chrono::steady_clock::now(); }
    void onFrameEnd() override {
        const auto took = std::chrono::steady_clock::now() - frameStart_;
        passMicros.push_back(std::chrono::duration<double, std::micro>(took).count());
        seat_.sawFrame(contexts().game);
        if (afterFrame) afterFrame();
    }

    MatchConfig config_;
    MapPrefs prefs_;
    RandomSeat seat_;
    std::chrono::steady_clock::time_point frameStart_;
};

}  // namespace velmora::testing

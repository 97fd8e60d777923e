// The game as the kill test runs it: a real phone on the data folder it is
// given, earning progress until it is killed. It plays matches against the
// computer and, between them, takes coins, a card back and an avatar as a
// watched video gives them.
//
// It prints "start KEY=VALUE ..." with what it found stored when it started,
// "earned" after each match, and "failure: TEXT" for every failure of its log (a
// damaged store among them).

#include <QGuiApplication>
#include <QQuickWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/phone.h"
#include "app/selfplay/self_play.h"
#include "model/contexts.h"
#include "platform/engine/log.h"
#include "progression/systems/rewards.h"

#include "app/qml_modules.h"

namespace {

constexpr const char* kStoredKeys[] = {"Credit", "WinKey", "OwnedCardBack", "ownedAvatar",
                                       "ObtainedAvatarsFromVideo"};
constexpr auto kLongestLife = std::chrono::seconds(120);

std::string value(const velmora::engine::Preferences& prefs, const std::string& key) {
    if (!prefs.hasKey(key)) return "-";
    const std::string text = prefs.getString(key, "\x01");
    return text != "\x01" ? text : std::to_string(prefs.getInt(key));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: velmora-progress-child DATA_DIR SEED\n", stderr);
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("QT_QUICK_BACKEND", "software", 0);
    QGuiApplication app(argc, argv);
    velmora::engine::Settings settings;
    settings.dataDir = argv[1];
    settings.debug = true;
    const auto seed = std::strtoull(argv[2], nullptr, 10);
    velmora::app::Phone phone({.settings = settings, .driveFrames = false});
    phone.window()->resize(270, 480);

    const auto& prefs = phone.engine().preferences();
    std::string start = "start";
    for (const char* key : kStoredKeys) start += std::string(" ") + key + "=" + value(prefs, key);
    std::printf("%s\n", start.c_str());
    std::fflush(stdout);
    velmora::engine::Log& log = phone.engine().log();
    std::size_t failures = 0;
    auto reportFailures = [&] {
        if (log.failureCount() == failures) return;
        failures = log.failureCount();
        std::printf("failure: %s\n", log.lastFailure().c_str());
        std::fflush(stdout);
    };
    reportFailures();
    log.setSink([](velmora::engine::LogLevel, std::string_view) {});

    velmora::selfplay::SelfPlay selfPlay(phone, velmora::selfplay::Kind::Normal);
    if (!selfPlay.waitForMenu()) {
        std::puts("failure: the menu never showed");
        return 1;
    }
    velmora::model::Contexts& contexts = phone.contexts();
    const auto born = std::chrono::steady_clock::now();
    for (std::uint64_t match = seed * 1000; std::chrono::steady_clock::now() - born < kLongestLife;
         ++match) {
        velmora::progression::rewardCoins(contexts, 5);
        if (match % 2 == 0) {
            velmora::progression::rewardCardBack(contexts, phone.engine().random());
        } else {
            velmora::progression::rewardVideoAvatar(contexts, phone.engine().random());
        }
        selfPlay.play(match);
        std::puts("earned");
        std::fflush(stdout);
        reportFailures();
    }
    return 0;
}

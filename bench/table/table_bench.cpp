// What the game holds in memory while it plays: three whole matches against the
// computer on the real table, off screen on a stepped clock, the local seat
// playing its first capture each turn.
#include <sys/resource.h>

#include <unistd.h>
#include <QGuiApplication>
#include <QQuickItem>
#include <cstdio>
#include <fstream>
#include <vector>

#include "model/contexts.h"
#include "model/game_components.h"
#include "model/game_matcher.h"
#include "rules/logic/capture.h"
#include "rules/play_input.h"
#include "test_phone.h"

#include "app/qml_modules.h"

namespace {

using velmora::model::GameEntity;
using velmora::model::GameMatcher;

constexpr double kTargetMegabytes = 200;
constexpr int kMatches = 3;
constexpr double kFrame = 1.0 / 60;

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// The local seat's move, as its taps would make it: a hand card, then the
// table cards of its first capture.
void localMove(velmora::model::Contexts& world) {
    auto& game = world.game;
    if (!game.hasTurn() || game.turn().turnID != 2 || !game.isMyTurnConfirmed()) return;
    GameEntity* selected = game.selectedCardEntity();
    if (selected == nullptr) {
        for (GameEntity* card : game.getGroup(GameMatcher::Player).entities()) {
            if (card->player().playerID != 2 || card->hasMid() || card->hasWonByPlayer()) continue;
            if (game.isEmptyTable() && card->card().cardNumber == 11) continue;
            velmora::rules::onCardClicked(world, card->card().cardNumber, card->card().type);
            return;
        }
        return;
    }
    if (!selected->hasMid() || selected->card().cardNumber == 11) return;
    std::vector<GameEntity*> table;
    std::vector<int> numbers;
    for (GameEntity* card : game.getGroup(GameMatcher::Mid).entities()) {
        if (card->isSelectedCard() || card->hasWonByPlayer() || card->isSelectedForFishing())
            continue;
        table.push_back(card);
        numbers.push_back(card->card().cardNumber);
    }
    const auto sets = velmora::rules::captureChoices(selected->card().cardNumber, numbers);
    if (sets.empty()) return;
    for (std::size_t i : sets.front()) {
        velmora::rules::onMidCardClickedForFishing(world, table[i]->card().cardNumber,
                                                   table[i]->card().type);
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    velmora::testing::TestPhone phone("bench-table", false);
    phone.phone().window()->resize(540, 960);
    if (!phone.waitForMenu()) {
        std::fputs("velmora-bench-table: the menu did not come up\n", stderr);
        return 1;
    }
    if (!phone.closeStartPanels()) {
        std::fprintf(stderr, "velmora-bench-table: %s\n", phone.lastFailure().toUtf8().constData());
        return 1;
    }
    velmora::model::Contexts& world = phone.phone().contexts();
    const double atMenu = residentMegabytes();
    int failures = 0;
    for (int match = 1; match <= kMatches; ++match) {
        if (!phone.tap(QStringLiteral("playComputerButton"))) {
            std::fprintf(stderr, "velmora-bench-table: %s\n",
                         phone.lastFailure().toUtf8().constData());
            return 1;
        }
        const double until = phone.engine().clock().time() + 900;
        while (!phone.find(QStringLiteral("resultPanel"))->isVisible() &&
               phone.engine().clock().time() < until) {
            localMove(world);
            phone.step(1, kFrame);
        }
        if (!phone.find(QStringLiteral("resultPanel"))->isVisible()) {
            std::fputs("velmora-bench-table: a match did not end\n", stderr);
            return 1;
        }
        phone.wait(0.5);
        phone.tap(QStringLiteral("resultMenuButton"));
        phone.wait(1.0);
        phone.closeFullScreenAd();
        std::printf("match %d played: %.1f MB resident, %.1f MB at the peak\n", match,
                    residentMegabytes(), peakMegabytes());
    }
    const double peak = peakMegabytes();
    const bool met = peak < kTargetMegabytes;
    if (!met) ++failures;
    std::printf(
        "game memory at the peak of %d matches: %.1f MB (%.1f MB at the menu)   target: under %.0f "
        "MB   %s\n",
        kMatches, peak, atMenu, kTargetMegabytes, met ? "met" : "MISSED");
    return failures == 0 ? 0 : 1;
}

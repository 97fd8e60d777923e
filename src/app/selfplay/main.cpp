// velmora-selfplay KIND FIRST_SEED COUNT [OPTIONS]: whole matches on off-screen
// phones, one JSON line each on standard output; a summary and any hung match
// on standard error. Exits with 1 when a match hangs, 2 on bad arguments.

#include <QGuiApplication>
#include <QQuickWindow>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/phone.h"
#include "app/selfplay/peer_self_play.h"
#include "app/selfplay/relay_play.h"
#include "app/selfplay/self_play.h"
#include "relay/server/loopback_relay.h"

#include "app/qml_modules.h"
#include "app/scratch_run.h"

namespace {

using velmora::app::parseNumber;

constexpr const char* kUsage =
    "usage: velmora-selfplay KIND FIRST_SEED COUNT [--on-time] [--no-stray-draws]\n"
    "  KIND: normal or smart (one phone against the computer), tcp or udp (two phones\n"
    "  over a relay server on loopback), bluetooth (two phones over the Bluetooth\n"
    "  link's local socket). Between two phones, messages wait a few frames and come\n"
    "  in bunches unless --on-time, and the first phone draws from its generator at\n"
    "  random frames unless --no-stray-draws. relay: one phone that plays a person\n"
    "  through the relay its backend names (VELMORA_BACKEND_URL), once a line comes\n"
    "  on standard input.\n";

struct KindName {
    std::string_view name;
    velmora::selfplay::Kind kind;
};
// The command-line word has to match a name here exactly, capitals included. A new kind needs an
// entry here and a line in the usage text.
constexpr std::array<KindName, 6> kKinds{{{"normal", velmora::selfplay::Kind::Normal},
                                          {"smart", velmora::selfplay::Kind::Smart},
                                          {"tcp", velmora::selfplay::Kind::Tcp},
                                          {"udp", velmora::selfplay::Kind::Udp},
                                          {"bluetooth", velmora::selfplay::Kind::Bluetooth},
                                          {"relay", velmora::selfplay::Kind::Relay}}};

// One match after another; the summary counts hung ones and the CPU each took.
struct Tally {
    int hung = 0;
    double cpu = 0;
    double worstCpu = 0;

    // Hung matches are printed and counted in the CPU figures like the others, so the mean covers
    // them too.
    void add(std::uint64_t seed, const velmora::selfplay::MatchOutcome& outcome) {
        std::printf("%s\n", velmora::selfplay::toJson(outcome.record).c_str());
        // Standard output is buffered in blocks when it goes to a pipe or file; flushing gets each
        // finished match out even if a later one ends the program.
        std::fflush(stdout);
        cpu += outcome.cpuSeconds;
        worstCpu = std::max(worstCpu, outcome.cpuSeconds);
        if (outcome.hung) {
            ++hung;
            std::fprintf(stderr, "velmora-selfplay: seed %llu hangs after %.0f s: %s\n",
                         static_cast<unsigned long long>(seed), outcome.gameSeconds,
                         outcome.why.c_str());
        }
    }
};

// A null `relay` leaves the relay settings as the environment gave them; otherwise the loopback
// server's port and transport replace them.
velmora::engine::Settings phoneSettings(const std::filesystem::path& dir,
                                        const velmora::relay::LoopbackRelay* relay) {
    // The environment may name a backend (and so its relay), as for the game.
    velmora::engine::Settings settings =
        velmora::engine::Settings::fromEnvironment("velmora-selfplay");
    settings.dataDir = dir;
    // Creates the subfolders used for two phones. The run's own folder exists already, and then
    // this call changes nothing.
    std::filesystem::create_directories(dir);
    if (relay != nullptr) {
        settings.relayPort = relay->port();
        settings.relayTransport = relay->transport() == velmora::net::Transport::Udp
                                      ? velmora::engine::RelayTransport::Udp
                                      : velmora::engine::RelayTransport::Tcp;
    }
    return settings;
}

std::unique_ptr<velmora::app::Phone> makePhone(velmora::engine::Settings settings) {
    // The phone is told not to drive its own frames, so constructing it here does not yet set a
    // match going.
    auto phone = std::make_unique<velmora::app::Phone>(
        velmora::app::PhoneOptions{.settings = std::move(settings), .driveFrames = false});
    phone->engine().log().setEnabled(false);
    // The window stays unshown: the scene, its views and tweens run every
    // frame as on screen, but nothing is drawn, which would cost ten times the
    // match itself.
    phone->window()->resize(540, 960);
    return phone;
}

}  // namespace

int main(int argc, char** argv) {
    using velmora::selfplay::Kind;
    std::uint64_t first = 0;
    std::uint64_t count = 0;
    // The count is tested first, so the later arguments are read only when they exist. A sign, a
    // space or trailing text fails the parse: "-1" and "5 " both lead to the usage text.
    if (argc < 4 || !parseNumber(argv[2], first) || !parseNumber(argv[3], count)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string_view kindName = argv[1];
    const auto* known = std::find_if(kKinds.begin(), kKinds.end(),
                                     [kindName](const KindName& k) { return k.name == kindName; });
    if (known == kKinds.end()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const Kind kind = known->kind;
    // The relay kind counts as one phone, because its opponent is not run by this program.
    const bool twoPhones = kind == Kind::Tcp || kind == Kind::Udp || kind == Kind::Bluetooth;
    velmora::selfplay::PeerOptions options;
    for (int i = 4; i < argc; ++i) {
        const std::string_view option = argv[i];
        // The options apply to two phones only: "normal 1 5 --on-time" falls through to the usage
        // text instead of being ignored.
        if (twoPhones && option == "--on-time") {
            options.holdDelivery = false;
        } else if (twoPhones && option == "--no-stray-draws") {
            options.strayDraws = false;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }

    // Off screen, with no sound device: the phone plays all the same.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Both variables have to be in place before QGuiApplication is constructed, as it chooses its
    // platform plugin then. A non-empty value from the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    // Declared outside the try block that holds the phones, so the folder is removed only after
    // they are destroyed, on an early return or exception as well.
    velmora::app::ScratchFolder data("selfplay");
    Tally tally;
    try {
        if (!twoPhones) {
            // One phone keeps its data directly in the run's folder and gets no loopback relay.
            auto phone = makePhone(phoneSettings(data.path, nullptr));
            velmora::selfplay::SelfPlay selfPlay(*phone, kind);
            if (!selfPlay.waitForMenu()) {
                std::fputs("velmora-selfplay: the phone never showed its menu\n", stderr);
                return 1;
            }
            // The relay kind waits a second time, after the menu, and no seed is played until that
            // wait succeeds.
            if (kind == Kind::Relay && !velmora::selfplay::awaitRelayStart(*phone)) {
                std::fputs("velmora-selfplay: the phone never signed in to its backend\n", stderr);
                return 1;
            }
            // One phone plays all the matches in turn, without being rebuilt. First seed 100 and
            // count 3 give seeds 100, 101 and 102; a count of 0 plays none.
            for (std::uint64_t seed = first; seed < first + count; ++seed) {
                tally.add(seed, selfPlay.play(seed));
            }
        } else {
            // Stays null for Bluetooth. Being declared before the phones, the server is destroyed
            // after them and so outlives their use of it.
            std::unique_ptr<velmora::relay::LoopbackRelay> relay;
            if (kind != Kind::Bluetooth) {
                relay = std::make_unique<velmora::relay::LoopbackRelay>(
                    kind == Kind::Udp ? velmora::net::Transport::Udp : velmora::net::Transport::Tcp,
                    data.path / "relay");
            }
            // The relay has to exist by now, since its port is copied into the settings here.
            // Separate folders keep the two phones' data from mixing.
            auto one = makePhone(phoneSettings(data.path / "one", relay.get()));
            auto two = makePhone(phoneSettings(data.path / "two", relay.get()));
            velmora::selfplay::PeerSelfPlay selfPlay(*one, *two, kind, relay.get(), options);
            if (!selfPlay.waitForMenus()) {
                std::fputs("velmora-selfplay: the phones never showed their menus and signed in\n",
                           stderr);
                return 1;
            }
            for (std::uint64_t seed = first; seed < first + count; ++seed) {
                tally.add(seed, selfPlay.play(seed));
            }
        }
    } catch (const std::exception& failure) {
        // An exception ends the whole run without a summary, but the lines of the matches already
        // finished have been written.
        std::fprintf(stderr, "velmora-selfplay: %s\n", failure.what());
        return 1;
    }
    // With a count of 0 the mean is given as 0 rather than divided by zero; 4 matches taking 2.0 s
    // in all give 0.500.
    std::fprintf(stderr,
                 "velmora-selfplay: %llu %s matches, %d hung; CPU per match: mean %.3f s, "
                 "worst %.3f s\n",
                 static_cast<unsigned long long>(count), argv[1], tally.hung,
                 count > 0 ? tally.cpu / static_cast<double>(count) : 0.0, tally.worstCpu);
    // A hung match does not stop the run: the remaining seeds are still played, and only the exit
    // code tells of it here.
    return tally.hung > 0 ? 1 : 0;
}

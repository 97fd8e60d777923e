// velmora-backend: the backend stand-in over HTTP, for phones that share
// accounts and boards. Settings come from the environment only.
#include <pthread.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>

#include "platform/backend/backend_service.h"
#include "platform/backend/http_backend_server.h"
#include "platform/engine/frame_clock.h"
#include "platform/engine/settings.h"

namespace {
constexpr const char* kProgram = "velmora-backend";
}  // namespace

int main() {
    using velmora::backend::BackendService;
    using velmora::backend::HttpBackendServer;

    velmora::engine::Settings settings;
    try {
        settings = velmora::engine::Settings::fromEnvironment(kProgram);
    } catch (const velmora::engine::SettingsError& error) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.what());
        return 2;
    }

    // SIGTERM and SIGINT are taken by one thread of our own that waits for
    // them, so the stop runs as ordinary code, not inside a signal handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        const velmora::engine::CalendarClock calendar;
        BackendService service(settings.dataDir / BackendService::kFileName,
                               velmora::backend::defaultTitleData(settings), calendar);
        HttpBackendServer::Limits limits;
        if (settings.backendConnectionsPerAddress) {
            limits.connectionsPerAddress = *settings.backendConnectionsPerAddress;
        }
        if (settings.backendRequestsPerAddress) {
            limits.requestsPerAddress = *settings.backendRequestsPerAddress;
        }
        if (settings.backendNewPlayersPerAddress) {
            limits.newPlayersPerAddress = *settings.backendNewPlayersPerAddress;
        }
        HttpBackendServer server(service, limits, [](const std::string& line) {
            std::fprintf(stderr, "%s: %s\n", kProgram, line.c_str());
        });
        if (const auto failure = server.bind(settings.listenAddress, settings.backendPort)) {
            std::fprintf(stderr, "%s: %s\n", kProgram, failure->c_str());
            return 1;
        }
        std::atomic<bool> signalled = false;
        std::thread waiter([&] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            signalled = true;
            server.stop();
        });
        std::fprintf(stderr, "%s: serving http://%s:%u, data in %s\n", kProgram,
                     settings.listenAddress.c_str(), unsigned{server.port()},
                     settings.dataDir.c_str());
        server.run();
        // run() may also end by itself; then the waiter still waits for a signal.
        // The waiter blocks SIGTERM and takes it with sigwait, so this only wakes it.
        if (!signalled) {
            // NOLINTNEXTLINE(bugprone-bad-signal-to-kill-thread)
            pthread_kill(waiter.native_handle(), SIGTERM);
        }
        waiter.join();
        std::fprintf(stderr, "%s: stopped\n", kProgram);
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: %s\n", kProgram, failure.what());
        return 1;
    }
}

// velmora-relay: the master server and the chat server. It listens as soon as
// it starts; with a display it also shows the admin screen. Settings come from
// the environment only.

#include <sys/resource.h>

#include <csignal>
#include <cstdio>

#include "platform/engine/settings.h"
#include "platform/net/event_loop.h"
#include "relay/server/relay_server_app.h"
#include "relay/server/views/admin_screen.h"

namespace {

// Every player is a socket: take as many as the system allows us.
void raiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

const char* transportName(velmora::net::Transport transport) {
    return transport == velmora::net::Transport::Udp ? "UDP" : "TCP";
}

}  // namespace

int main(int argc, char** argv) {
    using namespace velmora;
    relay::RelayServerConfig config;
    try {
        config = relay::readRelayConfig(engine::Settings::fromEnvironment("velmora-relay"));
    } catch (const engine::SettingsError& error) {
        std::fprintf(stderr, "velmora-relay: %s\n", error.what());
        return 2;
    }
    if (auto error = relay::prepareDataDir(config.dataDir)) {
        std::fprintf(stderr, "velmora-relay: %s\n", error->c_str());
        return 2;
    }
    raiseDescriptorLimit();

    net::EventLoop loop;
    relay::RelayServerApp app(loop, config);
    if (auto error = app.StartServer()) {
        std::fprintf(stderr, "velmora-relay: %s\n", error->c_str());
        return 1;
    }
    std::fprintf(stderr, "velmora-relay: listening on %s %s:%u\n", transportName(config.transport),
                 config.address.c_str(), static_cast<unsigned>(config.port));

    if (!config.headless) return relay::runAdminScreen(argc, argv, loop, app);

    // Headless: the same server, asleep in the loop until a socket, a timer or
    // a signal wakes it.
    loop.onSignals({SIGINT, SIGTERM}, [&](int) { loop.stop(); });
    loop.run();
    app.StopServer();
    std::fprintf(stderr, "velmora-relay: stopped\n");
    return 0;
}

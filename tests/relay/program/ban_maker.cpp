// velmora-ban-maker DATA_DIR ID: bans ID with the relay's own server code over
// the preferences in DATA_DIR, says "banned" on its standard output once the
// ban is on the disk, then waits in its loop to be killed. The process test
// kills it to show that a ban survives kill -9; being a program of its own, it
// starts in a fresh process instead of in a fork of the test's.

#include <cstdio>

#include "platform/net/event_loop.h"
#include "relay/server/relay_server_app.h"

int main(int argc, char** argv) {
    using namespace velmora;
    if (argc != 3) {
        std::fprintf(stderr, "usage: velmora-ban-maker DATA_DIR ID\n");
        return 2;
    }
    net::EventLoop loop;
    relay::RelayServerConfig config;
    config.port = 0;
    config.dataDir = argv[1];
    relay::RelayServerApp app(loop, config, [](std::string_view, bool) {});
    app.bans().AddOrRemoveBan(true, argv[2]);
    std::fputs("banned\n", stdout);
    std::fflush(stdout);
    loop.run();
    return 0;
}

#pragma once

#include "platform/net/event_loop.h"
#include "relay/server/relay_server_app.h"

namespace velmora::relay {

// Shows the admin screen over a running relay server until the window closes
// or SIGTERM or SIGINT arrives; returns the program's exit code.
int runAdminScreen(int argc, char** argv, net::EventLoop& loop, RelayServerApp& app);

}  // namespace velmora::relay

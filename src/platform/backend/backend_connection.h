#pragma once

#include <memory>

#include "platform/backend/backend_client.h"

namespace velmora::engine {
class CalendarClock;
struct Settings;
}  // namespace velmora::engine

namespace velmora::backend {

// The client a game uses: over HTTP to `settings.backendUrl` when that is set,
// otherwise to a backend running inside the game, stored in its data folder.
// `calendar` must outlive the client.
std::unique_ptr<BackendClient> connectBackend(const engine::Settings& settings,
                                              const engine::CalendarClock& calendar, Post post);

}  // namespace velmora::backend

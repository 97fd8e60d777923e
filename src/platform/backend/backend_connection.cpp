#include "platform/backend/backend_connection.h"

#include "platform/backend/backend_service.h"
#include "platform/backend/http_backend_client.h"
#include "platform/backend/local_backend_client.h"
#include "platform/engine/settings.h"

namespace velmora::backend {

std::unique_ptr<BackendClient> connectBackend(const engine::Settings& settings,
                                              const engine::CalendarClock& calendar, Post post) {
    if (settings.backendUrl) {
        return std::make_unique<HttpBackendClient>(*settings.backendUrl, std::move(post));
    }
    auto service = std::make_shared<BackendService>(settings.dataDir / BackendService::kFileName,
                                                    defaultTitleData(settings), calendar);
    return std::make_unique<LocalBackendClient>(std::move(service), std::move(post));
}

}  // namespace velmora::backend

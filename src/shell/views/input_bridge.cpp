/*
 * Defines the bridge methods that need the concrete InputService. Each one looks the service up
 * anew, so nothing is kept between taps, and does nothing when the lookup gives null.
 */
#include "shell/views/input_bridge.h"

#include "shell/services/input_service.h"

namespace velmora::shell {

namespace {
// The operations that write components without an action belong to the input
// service itself, not to its interface.
InputService* service(model::Contexts& contexts) {
    if (!contexts.meta.hasInputService()) return nullptr;
    // The context holds the service by its interface. If the instance is of another class the cast
    // gives null, and the callers treat that like a missing service.
    return dynamic_cast<InputService*>(contexts.meta.inputService().instance);
}
}  // namespace

void InputBridge::language() {
    // hasWorld() is asked first because the conditional then skips contexts() altogether when
    // there is no world. The methods below follow the same pattern.
    if (auto* s = hasWorld() ? service(contexts()) : nullptr) s->OnLanguageClickedActionInvoke();
}

void InputBridge::smartBotMode(bool isOnSmart) {
    if (auto* s = hasWorld() ? service(contexts()) : nullptr)
        s->OnSmartBotModeClickedActionInvoke(isOnSmart);
}

void InputBridge::autoCollectMode() {
    if (auto* s = hasWorld() ? service(contexts()) : nullptr)
        s->OnAutoCollectModeClickedActionInvoke();
}

void InputBridge::localNotification() {
    if (auto* s = hasWorld() ? service(contexts()) : nullptr)
        s->OnLocalNotificationClickedActionInvoke();
}

void InputBridge::collectorNotification() {
    if (auto* s = hasWorld() ? service(contexts()) : nullptr)
        s->OnCollectorNotificationClickedActionInvoke();
}

void InputBridge::ingameStatistics() {
    if (auto* s = hasWorld() ? service(contexts()) : nullptr)
        s->OnIngameStatisticsClickedActionInvoke();
}

void InputBridge::playerEmail(const QString& address) {
    // toStdString() encodes the address as UTF-8.
    if (auto* s = hasWorld() ? service(contexts()) : nullptr)
        s->OnPlayerEmailInputClickedActionInvoke(address.toStdString());
}

void InputBridge::leaderboardRefresh() {
    if (auto* s = hasWorld() ? service(contexts()) : nullptr)
        s->OnLeaderboardRefreshClickedActionInvoke();
}

void InputBridge::quitCurrentGame() {
    if (auto* s = hasWorld() ? service(contexts()) : nullptr)
        s->OnQuitCurrentGameClickedActionInvoke();
}

}  // namespace velmora::shell

#include "shell/views/input_bridge.h"

#include "core_state/core_context.h"
#include "core_state/core_entity.h"
#include "core_state/core_shell_components.h"

namespace velmora::shell {

void InputBridge::language() {
    if (!hasWorld()) return;
    auto& core = contexts().core;
    const bool persian = !core.hasCurrentLanguage() ||
                         core.currentLanguage().value == core_state::GameLanguages::Persian;
    core.ReplaceCurrentLanguage(persian ? core_state::GameLanguages::English
                                        : core_state::GameLanguages::Persian);
}

void InputBridge::smartBotMode(bool isOnSmart) {
    if (!hasWorld()) return;
    auto& core = contexts().core;
    core.isSmartBotMode(true);
    if (isOnSmart) {
        if (core.hasCurrentMarket() &&
            core.currentMarket().Market == core_state::CurrentMarketEnum::Bazaar)
            offlineMatch();
    } else {
        core.isSmartBotMode(false);
    }
}

void InputBridge::autoCollectMode() {
    if (hasWorld()) contexts().core.isAutoCollectMode(!contexts().core.isAutoCollectMode());
}

void InputBridge::localNotification() {
    if (hasWorld())
        contexts().core.isLocalNotificationAllowed(!contexts().core.isLocalNotificationAllowed());
}

void InputBridge::collectorNotification() {
    if (hasWorld())
        contexts().core.isCollectorNotificationAllowed(
            !contexts().core.isCollectorNotificationAllowed());
}

void InputBridge::quitCurrentGame() {
    if (hasWorld()) contexts().core.createEntity().isOnCurrentGameQuitClicked(true);
}

}  // namespace velmora::shell

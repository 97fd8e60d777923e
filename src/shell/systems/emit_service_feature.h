#pragma once

#include <optional>
#include <string_view>

#include "platform/ecs/systems.h"
#include "shell/systems/shell_hooks.h"

namespace velmora::model {
class Contexts;
}

namespace velmora::shell {

// One received emoji message: opcode, pack index, emoji index and kind, each
// followed by '|'.
struct ReceivedEmoji {
    int packIndex = 0;
    int emojiIndex = 0;
    int kind = 0;  // 1 a text emoji, 0 a face emoji, any other neither
};
std::optional<ReceivedEmoji> parseEmojiMessage(std::string_view text);

// The bridge from the services' events to components, in its fixed order: the
// input emitter, reachability (every frame), received emoji, avatar unlocks, the
// turn confirmation, card backs (nothing) and Bluetooth connections.
ecs::SystemPtr EmitServiceFeature(model::Contexts& contexts, const ShellHooks& hooks);

ecs::SystemPtr EmitLifeCycleServiceSystem(model::Contexts& contexts);
ecs::SystemPtr EmitChatServiceSystem(model::Contexts& contexts);
ecs::SystemPtr EmitAvatarSystem(model::Contexts& contexts);
ecs::SystemPtr EmitMorrowViewServiceSystem(model::Contexts& contexts);
ecs::SystemPtr EmitCardBackServiceSystem(model::Contexts& contexts);
ecs::SystemPtr EmitBluetoothService(model::Contexts& contexts);

}  // namespace velmora::shell

/*
 * Turns service events into components for other systems to react to. One system polls
 * reachability on every execute; the others that do any work subscribe during initialize and then
 * act when their service raises an action. Those subscriptions look their services up in Meta, so
 * service registration must initialize before this feature. Handlers capture the contexts by
 * reference and write to Core or Game, so the contexts must live as long as these actions can be
 * raised.
 */
#include "shell/systems/emit_service_feature.h"

#include <charconv>
#include <memory>
#include <vector>

#include "core_state/core_components.h"
#include "model/contexts.h"
#include "model/game_components.h"
#include "model/meta_components.h"
#include "model/opponent_profile.h"
#include "model/services/avatar_service.h"
#include "model/services/bluetooth_service.h"
#include "model/services/chat_service.h"
#include "model/services/life_cycle_service.h"
#include "model/services/view_service.h"
#include "shell/systems/emit_input_service_system.h"

namespace velmora::shell {

namespace {

constexpr int kTextEmoji = 1;
constexpr int kFaceEmoji = 0;
// A closing '|' yields a fifth, empty field, which is why this count is a minimum.
constexpr std::size_t kEmojiFields = 4;
constexpr int kHostSeat = 1;
constexpr int kClientSeat = 2;

// from_chars skips no spaces and accepts no '+', and the whole text must be consumed: "12" gives
// 12 and "-3" gives -3, while "12a", " 12", an empty text and a number too large for int give
// none.
std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || rest != end || text.empty()) return std::nullopt;
    return value;
}

// The old self entity is destroyed rather than changed, so whatever else it carried goes with it
// before the new seat is set.
void seatSelf(model::Contexts& contexts, int seat) {
    if (core_state::CoreEntity* self = contexts.core.selfEntity()) self->destroy();
    contexts.core.ReplaceSelf(seat);
}

}  // namespace

// Splits at every bar and reads the fields by position; the opcode in front is not checked.
// "9|2|5|1|" splits into 9, 2, 5, 1 and an empty field and gives pack 2, emoji 5, kind 1; "9|2|5"
// has three fields and gives none.
std::optional<ReceivedEmoji> parseEmojiMessage(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = text.find('|', start);
        fields.push_back(text.substr(start, bar == std::string_view::npos ? bar : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    if (fields.size() < kEmojiFields) return std::nullopt;
    const auto pack = wholeNumber(fields[1]);
    const auto emoji = wholeNumber(fields[2]);
    const auto kind = wholeNumber(fields[3]);
    if (!pack || !emoji || !kind) return std::nullopt;
    return ReceivedEmoji{*pack, *emoji, *kind};
}

ecs::SystemPtr EmitLifeCycleServiceSystem(model::Contexts& contexts) {
    // The flag and its events change only when reachability does.
    return ecs::executeSystem("EmitLifeCycleServiceSystem", [&contexts] {
        contexts.core.isInternetAvailable(
            contexts.meta.lifeCycleService().Service->isInternetConnected());
    });
}

ecs::SystemPtr EmitChatServiceSystem(model::Contexts& contexts) {
    return ecs::initializeSystem("EmitChatServiceSystem", [&contexts] {
        contexts.meta.chatService().instance->OnEmojiRecievedAction() +=
            [&contexts](const std::string& text) {
                // A message that arrives while muted is dropped, not kept for later, so unmuting
                // does not bring it up.
                if (contexts.core.isMuteChat()) return;
                const std::optional<ReceivedEmoji> emoji = parseEmojiMessage(text);
                if (!emoji) return;
                model::GameEntity& message = contexts.game.createEntity();
                message.AddEmojiChat(emoji->packIndex, emoji->emojiIndex);
                message.isRecieved(true);
                // A kind other than these two, say 2, leaves the entity with its emoji and
                // received mark but no kind flag.
                if (emoji->kind == kTextEmoji) message.isTextEmoji(true);
                if (emoji->kind == kFaceEmoji) message.isFaceEmoji(true);
            };
    });
}

ecs::SystemPtr EmitAvatarSystem(model::Contexts& contexts) {
    return ecs::initializeSystem("EmitAvatarSystem", [&contexts] {
        // Writes the same Core component as the buy-accept handler of the input emitter, so a
        // reaction sees both routes alike.
        contexts.meta.avatarService().instance->AvatarPurchaseSuccessfulAction() +=
            [&contexts](int id) { contexts.core.ReplaceBuyAvatarSuccessful(id); };
    });
}

ecs::SystemPtr EmitMorrowViewServiceSystem(model::Contexts& contexts) {
    return ecs::initializeSystem("EmitMorrowViewServiceSystem", [&contexts] {
        contexts.meta.morrowViewService().instance->MyTurnConfirmedAction() +=
            [&contexts](bool isMyTurn) { contexts.game.isMyTurnConfirmed(isMyTurn); };
    });
}

ecs::SystemPtr EmitCardBackServiceSystem(model::Contexts& /*contexts*/) {
    // A chosen card back reaches Core through the input emitter.
    return ecs::initializeSystem("EmitCardBackServiceSystem", [] {});
}

ecs::SystemPtr EmitBluetoothService(model::Contexts& contexts) {
    return ecs::initializeSystem("EmitBluetoothService", [&contexts] {
        model::IBluetoothService& bluetooth = *contexts.meta.bluetoothService().instance;
        bluetooth.OnPeersConnectedAction() += [&contexts] {
            model::forgetOpponentProfile(contexts.core);  // a new opponent
            contexts.core.isBluetoothGame(true);
        };
        // Joining a server takes seat 2 and acting as the server takes seat 1.
        bluetooth.OnConnectToServerAction() += [&contexts] { seatSelf(contexts, kClientSeat); };
        bluetooth.OnConnectAsServerAction() += [&contexts] { seatSelf(contexts, kHostSeat); };
    });
}

ecs::SystemPtr EmitServiceFeature(model::Contexts& contexts, const ShellHooks& hooks) {
    auto feature = std::make_unique<ecs::Feature>("EmitServiceFeature");
    feature->add(EmitInputServiceSystem(contexts, hooks));
    feature->add(EmitLifeCycleServiceSystem(contexts));
    feature->add(EmitChatServiceSystem(contexts));
    feature->add(EmitAvatarSystem(contexts));
    feature->add(EmitMorrowViewServiceSystem(contexts));
    feature->add(EmitCardBackServiceSystem(contexts));
    feature->add(EmitBluetoothService(contexts));
    return feature;
}

}  // namespace velmora::shell

// The friend room, the Bluetooth match, the emoji chat and the relay endpoint.

#include "core_state/core_components.h"
#include "core_state/core_matcher.h"
#include "model/game_components.h"
#include "model/game_matcher.h"
#include "model/meta_components.h"
#include "model/services/bluetooth_service.h"
#include "model/services/chat_service.h"
#include "model/services/sound_service.h"
#include "online/online_features.h"
#include "online/online_play.h"
#include "online/peer_protocol.h"
#include "online/relay_endpoint.h"
#include "platform/ecs/reactive_builder.h"
#include "platform/engine/engine.h"

namespace velmora::online {
namespace {

using core_state::CoreEntity;
using core_state::CoreMatcher;
using model::GameEntity;
using model::GameMatcher;
using Play = PlayRef;

// Time between telling the other phone of a leave and ending the match here.
constexpr float kLeaveBluetoothSeconds = 2.0F;
// In seconds left on the bot's delay, not a probability: the answer comes once less than this
// remains.
constexpr float kBotAnswerBelow = 0.5F;
// The phrases of text pack 500 that the bot's table names.
constexpr int kTextPack = 500;
// Both are phrase indices within text pack 500. The bot answers the first with the second.
constexpr int kCompliment = 4;
constexpr int kThanks = 6;

// -- friend room -------------------------------------------------------------

ecs::SystemPtr SendMyAvatarWithBothFriendsInRoomSystem(model::Contexts& contexts,
                                                       const Play& play) {
    return contexts.core.onAdded(CoreMatcher::BothFriendsInRoom)
        .named("SendMyAvatarWithBothFriendsInRoomSystem")
        .where([](CoreEntity& e) { return e.isBothFriendsInRoom(); })
        .all([&contexts, play](std::span<CoreEntity* const>) {
            // Without a chosen avatar, 0 is sent, the same id the receiving phone falls back to
            // for an avatar it does not hold.
            const int id = contexts.core.hasCurrentAvatar() ? contexts.core.currentAvatar().id : 0;
            play->multiPlayer().SendAvatarMessage(id);
        });
}

ecs::SystemPtr SendMyNameWithBothFriendsInRoomSystem(model::Contexts& contexts, const Play& play) {
    return contexts.core.onAdded(CoreMatcher::BothFriendsInRoom)
        .named("SendMyNameWithBothFriendsInRoomSystem")
        .where([](CoreEntity& e) { return e.isBothFriendsInRoom(); })
        .all([play](std::span<CoreEntity* const>) {
            // This sends the friend form of the name, which the other phone stores as the friend
            // name and not as the opponent name. Nothing goes out while no player name is set.
            play->multiPlayer().SendPlayerNameForPlayWithFriendMessage();
        });
}

ecs::SystemPtr CreateRoomWithFriendRoomNotFoundSystem(model::Contexts& contexts, const Play& play) {
    return contexts.core.onAdded(CoreMatcher::FriendRoomNotFound)
        .named("CreateRoomWithFriendRoomNotFoundSystem")
        .where([](CoreEntity& e) { return e.isFriendRoomNotFound(); })
        .all([&contexts, play](std::span<CoreEntity* const>) {
            // A missing room matters only while a friend game is being formed. The phone that
            // finds no room then opens it, and the friend can join.
            if (contexts.core.isFormingOnlineGameUsingFriendsSection())
                play->friends().CreateRoom();
        });
}

ecs::SystemPtr RemoveFormingOnlineGameWithOnFriendsPanelRemovedSystem(model::Contexts& contexts,
                                                                      const Play& play) {
    return contexts.core.onRemoved(CoreMatcher::OnFriendsPanel)
        .named("RemoveFormingOnlineGameWithOnFriendsPanelRemovedSystem")
        .all([&contexts, play](std::span<CoreEntity* const>) {
            auto& core = contexts.core;
            // Closing the panel at any other time needs no clean-up, so the room is left alone.
            if (!core.isFormingOnlineGameUsingFriendsSection()) return;
            // Closed before the match began: the room is left, so the friend
            // is told and nobody waits in it.
            if (!core.isOnFriendGame()) {
                play->matchMaking().LeaveRoom();
                return;
            }
            // The match has begun, so the room must stay. Only the forming flag goes down; left
            // up, it would make a later seed restart the game as a friend game in receive.
            core.isFormingOnlineGameUsingFriendsSection(false);
        });
}

// -- Bluetooth ------------------------------------------------------------------

ecs::SystemPtr NoticeLostLinkOnInitializeSystem(model::Contexts& contexts) {
    return ecs::initializeSystem("NoticeLostLinkOnInitializeSystem", [&contexts] {
        // The subscription is made once, at initialization. If the service is not there by then,
        // lost links go unnoticed for the whole run. The handler holds contexts by reference, so
        // contexts must outlive the service's action.
        if (!contexts.meta.hasBluetoothService()) return;
        contexts.meta.bluetoothService().instance->OnPeersDisconnectedAction() += [&contexts] {
            // A link lost during a game ends it as a leave of the other phone.
            if (contexts.core.isBluetoothGame() && !contexts.core.isILeftBluetoothGame()) {
                contexts.core.createEntity().isOpponentLeftBluetoothGame(true);
            }
        };
    });
}

ecs::SystemPtr SendILeftBluetoothMatchMessageSystem(model::Contexts& contexts, const Play& play) {
    return contexts.core.onAdded(CoreMatcher::ILeftBluetoothGame)
        .named("SendILeftBluetoothMatchMessageSystem")
        .where([](CoreEntity& e) { return e.isILeftBluetoothGame(); })
        .all([&contexts, play](std::span<CoreEntity* const>) {
            // The message must go first, while the Bluetooth game flag is still up, or
            // SendILeftBluetooghGameMessage returns without sending. The moves still queued are
            // dropped next, so none is played on a table that is about to be reset.
            play->multiPlayer().SendILeftBluetooghGameMessage();
            play->clearMoves();
            engine::Task task;
            // The match is ended two seconds after the message rather than at once, so the link is
            // not ended right behind it. Until then the Bluetooth game flag is not lowered here,
            // and isILeftBluetoothGame tells other systems that the leave was made on this phone.
            task.wait(kLeaveBluetoothSeconds).call([&contexts, play] {
                contexts.core.createEntity().isResetGameContext(true);
                play->endBluetoothGame();
            });
            // The task is bound to the lifetime of play, because its closure uses both play and
            // contexts after this handler has returned.
            play->engine().tasks().start(play->lifetime(), std::move(task));
        });
}

ecs::SystemPtr EndBluetoothGameWithOpponentLeftSystem(model::Contexts& contexts, const Play& play) {
    return contexts.core.onAdded(CoreMatcher::OpponentLeftBluetoothGame)
        .named("EndBluetoothGameWithOpponentLeftSystem")
        .where([](CoreEntity& e) { return e.isOpponentLeftBluetoothGame(); })
        .all([&contexts, play](std::span<CoreEntity* const>) {
            // A leave can be signalled twice, by the peer's message and then by the lost link.
            // Once the first has ended the game, the second stops here.
            if (!contexts.core.isBluetoothGame()) return;
            play->clearMoves();
            // With a winner decided or the winner panel open, the score stays on screen: the leave
            // is flagged for that screen, and neither the reset nor the end of the Bluetooth game
            // happens here. In mid-match both follow at once.
            if (contexts.game.hasWiner() || contexts.core.isOnWinnerPanel()) {
                contexts.core.createEntity().isOpponentLeftScoreScreen(true);
                return;
            }
            contexts.core.createEntity().isResetGameContext(true);
            play->endBluetoothGame();
        });
}

ecs::SystemPtr CreatePhotonOnlineGameWithBluetoothGameSystem(model::Contexts& contexts) {
    return contexts.core.onAdded(CoreMatcher::BluetoothGame)
        .named("CreatePhotonOnlineGameWithBluetoothGameSystem")
        .where([](CoreEntity& e) { return e.isBluetoothGame(); })
        .all([&contexts](std::span<CoreEntity* const>) {
            auto& core = contexts.core;
            // This system runs on both phones, but only seat 1 asks for a seed to be sent, so two
            // seeds do not cross. The own seat must be known before the Bluetooth game flag goes
            // up; without it no seed is asked for here.
            if (core.hasSelf() && core.self().playerID == 1) {
                core.createEntity().isPhotonSendOnlineRandomSeed(true);
            }
            // Lowered and raised again, so the start registers as a change even when the flag was
            // left up by an earlier game.
            core.isPhotonOnlineGameStarting(false);
            core.isPhotonOnlineGameStarting(true);
        });
}

ecs::SystemPtr HideBluetoothPanelWithBluetoothGameSystem(model::Contexts& contexts,
                                                         const Play& play) {
    return contexts.core.onAdded(CoreMatcher::BluetoothGame)
        .named("HideBluetoothPanelWithBluetoothGameSystem")
        .where([](CoreEntity& e) { return e.isBluetoothGame(); })
        .all([play](std::span<CoreEntity* const>) {
            // The hook is optional; without one there is no panel to close.
            if (play->hooks().closeBluetoothPanel) play->hooks().closeBluetoothPanel();
        });
}

ecs::SystemPtr RemoveBluetoothGameSystem(model::Contexts& contexts, const Play& play) {
    return contexts.game.onAdded(GameMatcher::MainMenuClicked)
        .named("RemoveBluetoothGameSystem")
        .where([](GameEntity& e) { return e.isMainMenuClicked(); })
        .all([&contexts, play](std::span<GameEntity* const>) {
            if (!contexts.core.isBluetoothGame()) return;
            // The other phone is told, or it would wait for a move that never comes.
            if (!contexts.core.isILeftBluetoothGame()) {
                play->multiPlayer().SendILeftBluetooghGameMessage();
            }
            // Unlike a leave through isILeftBluetoothGame, this path ends the game at once,
            // without the two-second wait and without raising a reset itself.
            play->clearMoves();
            play->endBluetoothGame();
        });
}

ecs::SystemPtr RemoveILeftBluetoothGameWithOnMainMenuSystem(model::Contexts& contexts) {
    return contexts.core.onAdded(CoreMatcher::OnMainMenu)
        .named("RemoveILeftBluetoothGameWithOnMainMenuSystem")
        .where([](CoreEntity& e) { return e.isOnMainMenu(); })
        .all([&contexts](std::span<CoreEntity* const>) {
            // The flag must not outlive the match. Left up, it would make the next Bluetooth game
            // ignore a lost link and let the player go to the main menu without telling the other
            // phone.
            if (contexts.core.isILeftBluetoothGame()) contexts.core.isILeftBluetoothGame(false);
        });
}

// -- emoji chat ------------------------------------------------------------------

ecs::SystemPtr CreateBotChatDelayTimerWithSendEmojiSystem(model::Contexts& contexts,
                                                          const Play& play) {
    return contexts.game.onAdded(GameMatcher::EmojiChat)
        .named("CreateBotChatDelayTimerWithSendEmojiSystem")
        .where([](GameEntity& e) { return e.hasEmojiChat() && e.isSend(); })
        .each([&contexts, play](GameEntity& emoji) {
            // Only a bot match needs a made-up answer; against a person the reply comes from the
            // peer.
            if (!contexts.game.isVsBotGame()) return;
            engine::Random& random = play->engine().random();
            // Not each emoji gets an answer: a draw of 8 or more leaves this one without a reply.
            if (random.range(0, 10) > 7) return;
            const int seconds = random.range(3, 7);
            // The delay remembers which emoji was sent, since the answer depends on it. It is
            // replaced on the context, so a second emoji sent during the wait takes over the
            // countdown and the first one gets no answer of its own.
            contexts.game.ReplaceBotChatDelay(static_cast<float>(seconds),
                                              emoji.emojiChat().packIndex,
                                              emoji.emojiChat().emojiIndex);
        });
}

ecs::SystemPtr DecreaseBotChatDelayTimerWithDeltatimeSystem(model::Contexts& contexts,
                                                            const Play& play) {
    return contexts.game.onAdded(GameMatcher::BotChatDelay)
        .named("DecreaseBotChatDelayTimerWithDeltatimeSystem")
        .where([](GameEntity& e) { return e.hasBotChatDelay(); })
        .each([&contexts, play](GameEntity& e) {
            const auto& delay = e.botChatDelay();
            // Replacing the delay is also what wakes this system for its next step, so the
            // countdown keeps itself going. With a frame of 0.02 seconds, 3.0 becomes 2.98, then
            // 2.96. It stops when AnswerEmojiInBotMatchSystem destroys the entity. The pack and
            // emoji must be carried along, or the answer would lose what it refers to.
            contexts.game.ReplaceBotChatDelay(delay.value - play->engine().clock().deltaTime(),
                                              delay.packIndex, delay.EmojiIndex);
        });
}

ecs::SystemPtr SendChatEmojiCommandSystem(model::Contexts& contexts, const Play& play) {
    return contexts.game.onAdded(GameMatcher::Send)
        .named("SendChatEmojiCommandSystem")
        .where([](GameEntity& e) { return e.isSend() && e.hasEmojiChat(); })
        .each([play](GameEntity& e) {
            // The final argument tells the peer the kind of emoji, 0 for a face and 1 for a text
            // phrase. An entity with neither flag is not sent. The system does not ask whether the
            // opponent is a bot; outside a Bluetooth game and a room, the message is dropped
            // further down.
            if (e.isFaceEmoji()) {
                play->multiPlayer().SendEmojiToOnlineService(e.emojiChat().packIndex,
                                                             e.emojiChat().emojiIndex, 0);
            } else if (e.isTextEmoji()) {
                play->multiPlayer().SendEmojiToOnlineService(e.emojiChat().packIndex,
                                                             e.emojiChat().emojiIndex, 1);
            }
        });
}

// Counts the first face pack only, the one the bot draws from. No chat service and no packs both
// give 0, which callers must check before drawing an index.
int faceCount(model::Contexts& contexts) {
    if (!contexts.meta.hasChatService()) return 0;
    const auto& packs = contexts.meta.chatService().instance->faceEmojiPackList();
    return packs.empty() ? 0 : static_cast<int>(packs.front().packSpriteList.size());
}

ecs::SystemPtr AnswerEmojiInBotMatchSystem(model::Contexts& contexts, const Play& play) {
    return contexts.game.onAdded(GameMatcher::BotChatDelay)
        .named("AnswerEmojiInBotMatchSystem")
        .where([](GameEntity& e) {
            // Runs on each change of the delay but passes only near its end. A delay of 3 seconds
            // is answered just after 2.5 seconds, as exactly 0.5 left is not yet enough.
            return e.hasBotChatDelay() && e.botChatDelay().value < kBotAnswerBelow;
        })
        .each([&contexts, play](GameEntity& e) {
            const int pack = e.botChatDelay().packIndex;
            const int emoji = e.botChatDelay().EmojiIndex;
            engine::Random& random = play->engine().random();
            // Builds the reply as a received emoji. It carries no send flag, so it is neither sent
            // to a peer nor taken by CreateBotChatDelayTimerWithSendEmojiSystem as a new emoji to
            // answer, which would have the bot chatting with itself.
            auto answer = [&contexts](int p, int i, bool face) {
                GameEntity& reply = contexts.game.createEntity();
                reply.AddEmojiChat(p, i);
                reply.isRecieved(true);
                if (face) {
                    reply.isFaceEmoji(true);
                } else {
                    reply.isTextEmoji(true);
                }
            };
            auto randomFace = [&] {
                const int faces = faceCount(contexts);
                // With no faces to choose from, the bot stays silent instead of drawing from an
                // empty range.
                if (faces > 0) answer(0, random.range(0, faces), true);
            };
            if (!contexts.core.isMuteChat()) {
                const bool textPack = pack == kTextPack;
                // A face, or a text phrase other than 0 and 4, is answered with a random face.
                // Phrase 2 of pack 500 lands here, while phrase 4 goes on to its fixed reply
                // below. An emoji from a pack that is neither 0 nor 500 matches no branch and gets
                // no reply.
                if (pack == 0 || (textPack && emoji != 0 && emoji != kCompliment)) {
                    randomFace();
                } else if (textPack && emoji == 0) {
                    // Phrase 0 has a mixed answer: draws 0 to 2 return the same phrase, 3 gives
                    // phrase 1, and anything higher gives a random face.
                    const int draw = random.range(0, 5);
                    if (draw <= 2) {
                        answer(kTextPack, 0, false);
                    } else if (draw == 3) {
                        answer(kTextPack, 1, false);
                    } else {
                        randomFace();
                    }
                } else if (textPack && emoji == kCompliment) {
                    answer(kTextPack, kThanks, false);
                }
            }
            if (contexts.meta.hasSoundService()) {
                contexts.meta.soundService().Service->PlaySound(model::SoundClip::chat);
            }
            // Removing the entity ends the countdown. If it stayed, the delay would go on falling
            // below the limit and the bot would answer again on each step.
            e.destroy();
        });
}

ecs::SystemPtr SetMuteChatInitializeSystem(model::Contexts& contexts) {
    return ecs::initializeSystem("SetMuteChatInitializeSystem", [&contexts] {
        // The chat ends up unmuted. Setting the flag before clearing it makes the clearing a real
        // change, so anything that watches for its removal is triggered at startup.
        contexts.core.isMuteChat(true);
        contexts.core.isMuteChat(false);
    });
}

// -- relay endpoint ------------------------------------------------------------

ecs::SystemPtr CreateDorranSelfHostedPhotonRealtimeServerSettingsWithTitleDataSystem(
    model::Contexts& contexts) {
    return contexts.core.onAdded(CoreMatcher::PlayfabTitleData)
        .named("CreateDorranSelfHostedPhotonRealtimeServerSettingsWithTitleDataSystem")
        .all([](std::span<CoreEntity* const>) {});
}

ecs::SystemPtr CreateUseSelfHostedServerInsteadSystem(model::Contexts& contexts) {
    return contexts.core.onAdded(CoreMatcher::PlayfabTitleData)
        .named("CreateUseSelfHostedServerInsteadSystem")
        .where([](CoreEntity& e) { return e.hasPlayfabTitleData(); })
        .each([&contexts](CoreEntity& e) {
            // Only the presence of the key counts, not its value. The flag is raised here but not
            // lowered when later title data lacks the key.
            if (e.playfabTitleData().value.count("Dorran_Photon_Realtime") != 0) {
                contexts.core.isUseSelfHostedServerInstead(true);
            }
        });
}

ecs::SystemPtr EditPhotonSettingsWithUseSelfHostedServerInsteadSystem(model::Contexts& contexts) {
    return contexts.core.onAdded(CoreMatcher::UseSelfHostedServerInstead)
        .named("EditPhotonSettingsWithUseSelfHostedServerInsteadSystem")
        .where([](CoreEntity& e) { return e.isUseSelfHostedServerInstead(); })
        .all([](std::span<CoreEntity* const>) {});
}

ecs::SystemPtr HandRelaySettingsToClientSystem(model::Contexts& contexts, const Play& play) {
    return contexts.core.onAdded(CoreMatcher::DorranSelfHostedPhotonRealtimeServerSettings)
        .named("HandRelaySettingsToClientSystem")
        .where([](CoreEntity& e) { return e.hasDorranSelfHostedPhotonRealtimeServerSettings(); })
        .each([play](CoreEntity& e) {
            // The settings arrive through the core context, where CreateTransferToMirrorSystem
            // puts them, so this system needs no knowledge of the title data.
            applyEndpoint(play->mirror(),
                          e.dorranSelfHostedPhotonRealtimeServerSettings().Settings);
        });
}

ecs::SystemPtr SetRelayIdWithPlayfabIdSystem(model::Contexts& contexts, const Play& play) {
    return contexts.core.onAdded(CoreMatcher::PlayfabId)
        .named("SetRelayIdWithPlayfabIdSystem")
        .where([](CoreEntity& e) { return e.hasPlayfabId() && !e.playfabId().value.empty(); })
        .each([play](CoreEntity& e) { play->mirror().OnPlayfabId(e.playfabId().value); });
}

// -- the endpoint from the title data and its cache --------------------------------

constexpr const char* kEndpointKeys[] = {"TransferToMirror", "TransferToMirror_Tcp"};

bool localServer(const Play& play) {
    // The hook is optional, and a missing one counts as no. It is asked again at each use, so its
    // answer may change between startup and the arrival of the title data.
    return play->hooks().useLocalServerInstead && play->hooks().useLocalServerInstead();
}

void replaceWithLocalServer(model::Contexts& contexts, const Play& play) {
    contexts.core.ReplaceTransferToMirror(play->hooks().localServer, play->hooks().localServerPort,
                                          play->hooks().localServerUdp);
}

ecs::SystemPtr LoadTransferToMirrorSystem(model::Contexts& contexts, const Play& play) {
    return ecs::initializeSystem("LoadTransferToMirrorSystem", [&contexts, play] {
        engine::Preferences& prefs = play->engine().preferences();
        // At startup only the first key is looked up. Without it no endpoint is set yet, not even
        // the local one, and the title data has to bring it.
        if (!prefs.hasKey(kEndpointKeys[0])) return;
        if (localServer(play)) {
            replaceWithLocalServer(contexts, play);
            return;
        }
        // The cached endpoint lets the relay client be set up before the title data arrives. A
        // cached text that does not parse is passed over and left in the preferences.
        if (auto endpoint = parseEndpoint(prefs.getString(kEndpointKeys[0]))) {
            contexts.core.ReplaceTransferToMirror(endpoint->address, endpoint->port,
                                                  endpoint->isUdp);
        }
    });
}

ecs::SystemPtr CreateTransferToMirrorSystem(model::Contexts& contexts, const Play& play) {
    return contexts.core.onAdded(CoreMatcher::PlayfabTitleData)
        .named("CreateTransferToMirrorSystem")
        .where([](CoreEntity& e) { return e.hasPlayfabTitleData(); })
        .each([&contexts, play](CoreEntity& e) {
            const auto& data = e.playfabTitleData().value;
            engine::Preferences& prefs = play->engine().preferences();
            // Both keys are handled in array order, so if both can be read the later one wins.
            // With "a_5055_Udp" under the first and "b_4530_Tcp" under the second, the endpoint
            // ends as b, 4530, TCP, and each text is cached under its own key.
            for (const char* key : kEndpointKeys) {
                const auto found = data.find(key);
                if (found != data.end()) {
                    if (localServer(play)) {
                        replaceWithLocalServer(contexts, play);
                        // The local server replaces the endpoint but leaves the cache as it is, so
                        // a run against it does not overwrite the stored value.
                        continue;
                    }
                    // A value that does not read changes neither the endpoint nor its cache.
                    if (auto endpoint = parseEndpoint(found->second)) {
                        contexts.core.ReplaceTransferToMirror(endpoint->address, endpoint->port,
                                                              endpoint->isUdp);
                        prefs.setString(key, found->second);
                    }
                } else if (prefs.hasKey(key)) {
                    // A key gone from the title data is also dropped from the cache, or the next
                    // start would load an endpoint that is no longer given out. An endpoint
                    // already in the context stays in use for this run.
                    prefs.deleteKey(key);
                }
            }
            // The endpoint may come from this title data or from the cache read at startup, so
            // settings can be built even when neither key was present. With no endpoint from
            // either, the relay settings stay untouched.
            if (!contexts.core.hasTransferToMirror()) return;
            const auto& endpoint = contexts.core.transferToMirror();
            core_state::AppSettings settings;
            settings.Server = endpoint.address;
            settings.PortRealtime = endpoint.port;
            settings.Protocol =
                endpoint.isUdp ? core_state::RelayProtocol::Udp : core_state::RelayProtocol::Tcp;
            settings.AppVersion = play->hooks().gameVariant;
            // This replacement triggers HandRelaySettingsToClientSystem, so the settings must be
            // complete before it.
            contexts.core.ReplaceDorranSelfHostedPhotonRealtimeServerSettings(settings);
        });
}

ecs::SystemPtr EditServerSettingsWithTransferToMirrorSystem(model::Contexts& contexts,
                                                            const Play& play) {
    return contexts.core.onAdded(CoreMatcher::TransferToMirror)
        .named("EditServerSettingsWithTransferToMirrorSystem")
        .where([](CoreEntity& e) { return e.hasTransferToMirror(); })
        .each([play](CoreEntity& e) {
            // A reference into the client, so the assignments below change its own settings
            // directly. Realtime, chat and voice all get the same port, since an endpoint holds
            // only one. This runs for the cached endpoint as well as for the one from the title
            // data.
            relay::AppSettings& settings = play->mirror().appSettings();
            settings.Server = e.transferToMirror().address;
            settings.PortRealtime = settings.PortChat = settings.PortVoice =
                e.transferToMirror().port;
            settings.Protocol = e.transferToMirror().isUdp ? relay::ConnectionProtocol::Udp
                                                           : relay::ConnectionProtocol::Tcp;
        });
}

}  // namespace

// The systems are added along the path of the data: the cached endpoint, the one from the title
// data, then the relay client's settings. The last reacts to the component that the first two
// write.
std::unique_ptr<ecs::Feature> TransferToMirrorFeature(model::Contexts& contexts, const Play& play) {
    auto feature = std::make_unique<ecs::Feature>("TransferToMirrorFeature");
    feature->add(LoadTransferToMirrorSystem(contexts, play));
    feature->add(CreateTransferToMirrorSystem(contexts, play));
    feature->add(EditServerSettingsWithTransferToMirrorSystem(contexts, play));
    return feature;
}

std::unique_ptr<ecs::Feature> PlayWithFriendFeature(model::Contexts& contexts, const Play& play) {
    auto feature = std::make_unique<ecs::Feature>("PlayWithFriendFeature");
    feature->add(SendMyAvatarWithBothFriendsInRoomSystem(contexts, play));
    feature->add(SendMyNameWithBothFriendsInRoomSystem(contexts, play));
    feature->add(CreateRoomWithFriendRoomNotFoundSystem(contexts, play));
    feature->add(RemoveFormingOnlineGameWithOnFriendsPanelRemovedSystem(contexts, play));
    return feature;
}

// The ways a match can end meet here: a leave on this phone, a leave or lost link on the other,
// and the main menu. They share the Bluetooth game and own-leave flags, so a change to when one
// system sets or clears a flag affects the others.
std::unique_ptr<ecs::Feature> BluetoothFeature(model::Contexts& contexts, const Play& play) {
    auto feature = std::make_unique<ecs::Feature>("BluetoothFeature");
    feature->add(NoticeLostLinkOnInitializeSystem(contexts));
    feature->add(SendILeftBluetoothMatchMessageSystem(contexts, play));
    feature->add(EndBluetoothGameWithOpponentLeftSystem(contexts, play));
    feature->add(CreatePhotonOnlineGameWithBluetoothGameSystem(contexts));
    feature->add(HideBluetoothPanelWithBluetoothGameSystem(contexts, play));
    feature->add(RemoveBluetoothGameSystem(contexts, play));
    feature->add(RemoveILeftBluetoothGameWithOnMainMenuSystem(contexts));
    return feature;
}

// The bot's side of the chat is a chain: a sent emoji starts the delay, the delay counts itself
// down, and the answer removes it. SendChatEmojiCommandSystem works from the same sent entity but
// feeds the peer instead.
std::unique_ptr<ecs::Feature> ChatFeature(model::Contexts& contexts, const Play& play) {
    auto feature = std::make_unique<ecs::Feature>("ChatFeature");
    feature->add(CreateBotChatDelayTimerWithSendEmojiSystem(contexts, play));
    feature->add(DecreaseBotChatDelayTimerWithDeltatimeSystem(contexts, play));
    feature->add(SendChatEmojiCommandSystem(contexts, play));
    feature->add(AnswerEmojiInBotMatchSystem(contexts, play));
    feature->add(SetMuteChatInitializeSystem(contexts));
    return feature;
}

std::unique_ptr<ecs::Feature> PhotonSelfHostedServerMiniFeature(model::Contexts& contexts,
                                                                const Play& play) {
    auto feature = std::make_unique<ecs::Feature>("PhotonSelfHostedServerMiniFeature");
    feature->add(CreateDorranSelfHostedPhotonRealtimeServerSettingsWithTitleDataSystem(contexts));
    feature->add(CreateUseSelfHostedServerInsteadSystem(contexts));
    feature->add(EditPhotonSettingsWithUseSelfHostedServerInsteadSystem(contexts));
    // Relies on settings that CreateTransferToMirrorSystem writes, and that system belongs to
    // TransferToMirrorFeature; with this feature alone, none of the systems here would produce
    // them.
    feature->add(HandRelaySettingsToClientSystem(contexts, play));
    feature->add(SetRelayIdWithPlayfabIdSystem(contexts, play));
    return feature;
}

}  // namespace velmora::online
